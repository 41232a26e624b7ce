#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// How long a program that a test started, or what it shows, is waited for
// before it is taken to hang: on a busy machine a sanitized build's start
// takes many times what it takes on a quiet one.
constexpr std::chrono::seconds kProgramPatience{180};

// How a program that a test started ended.
struct ProgramResult {
    int exitCode = -1;     // -1 when it did not end by itself with a code
    int signal = 0;        // the signal that ended it; 0 when it exited
    bool timedOut = false; // still running at the time limit, and stopped then
    std::string output;    // its standard output and error, as they came
};

struct ProgramOptions {
    std::vector<std::string> arguments;
    // "NAME=value" settings on top of the private folders, e.g. the video
    // driver; a "NAME" alone unsets it.
    std::vector<std::string> environment;
    // Where it starts; the user folder when empty.
    std::filesystem::path workingFolder;
    std::chrono::seconds timeLimit = kProgramPatience;
    // Asked to close (SIGTERM) once its output holds this text: for runs that
    // would otherwise go on playing.
    std::string closeWhenOutputHas;
    // That close signal goes to its process group as well, once the program
    // has been handed it: a launcher that signals both the program and its
    // group, as coreutils' timeout does, delivers it twice within moments.
    bool closeGroupToo = false;
    // Sent as soon as the program runs its own code, which is when it has
    // put its crash handlers in place (it catches SIGILL): for runs that
    // are ended at the very start.
    int signalAtStart = 0;
};

// The texts as the null-ended list of pointers that spawn and exec take; it
// points into them, so they must outlive it.
std::vector<char*> NullEndedPointers(std::vector<std::string>& texts);

// Spawn attributes for a program that a test starts: a process group of its
// own, so that a run that has to be stopped goes with all it started, and
// every signal at its default, as a terminal's shell starts a program,
// whatever the tester itself was started to ignore (nohup, a background
// job's SIGINT). The caller destroys them.
void InitTestSpawnAttributes(posix_spawnattr_t& attributes);

// Waits until the started program runs its own code: it has put its close
// signals and its crash handlers in place (it catches SIGILL). False when it
// ended or the time ran out first.
bool AwaitOwnCode(pid_t program, std::chrono::steady_clock::time_point end);

// Waits until a signal sent to the program is no longer pending: it has been
// handed to one of its threads. False when it ended or the time ran out first.
bool AwaitSignalDelivered(pid_t program, int signal, std::chrono::steady_clock::time_point end);

// The environment of a program run apart from the tester's own session: the
// tester's, without its display, with HOME, the XDG folders and the runtime
// folder inside `userFolder` (as RunProgram lays them out) and the given
// "NAME=value" settings on top, a "NAME" alone unsetting it; a display among
// them is kept.
std::vector<std::string> PrivateEnvironment(const std::filesystem::path& userFolder,
                                            const std::vector<std::string>& settings);

// Runs a program apart from the tester's own session: no display, and HOME,
// the XDG folders and the runtime folder (the single-instance lock) all
// inside the given folder, so it neither meets a game that is running nor
// writes where the tester keeps anything. The runtime folder is the folder
// itself, as for the in-process application tests; the others are its
// sub-folders "home", "config", "data", "cache", "state" and "desktop". A
// program still running at the time limit is stopped with everything it
// started. A program named without a folder is looked for on the PATH.
ProgramResult RunProgram(const std::string& program, const std::filesystem::path& userFolder,
                         const ProgramOptions& options = {});
// The same with arguments and "NAME=value" settings alone.
ProgramResult RunProgram(const std::string& program, const std::filesystem::path& userFolder,
                         std::vector<std::string> arguments, std::vector<std::string> environment = {});

// A GL driver folder, "dri" in `folder`, holding `driver` as the software
// driver that the program loads from its start; LIBGL_DRIVERS_PATH is to name it.
std::filesystem::path InstallGLDriver(const std::filesystem::path& folder, const std::string& driver);

// The file linked into the folder where the file system allows, copied
// otherwise; gives the new path.
std::filesystem::path LinkedCopy(const std::filesystem::path& file, const std::filesystem::path& folder);

// The built game (the program with the pack and the music module beside it)
// in the folder, linked where the file system allows, so that what it writes
// beside itself stays there. Gives the copy's program path.
std::string CopyOfTheGame(const std::string& program, const std::filesystem::path& folder);

} // namespace testing_support
