#pragma once

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {
class GameDriver;
}

namespace x11_testing {

void Pause(int milliseconds);

// The game's files in the test's folder, where it keeps its players and its
// settings.
inline const std::string kProfilesFile = "data/Kovatro/Plenova/profiles.xml";
inline const std::string kSettingsFile = "config/Kovatro/Plenova/settings.txt";
// Settings for a window, not the full screen, as most players have it: the
// window is then the size of the game's screen, where the driver's points lie.
inline const std::string kWindowedSettings = "[SOFTWARE\\Kovatro\\Plenova]\nScreenMode=dword:0\n";

// The game started in the test's folder, on the test program's X server
// unless the settings name another display, in its own process group (with
// the crash reporter's helper, should it start one), its home and user
// folders in the test's folder as RunProgram lays them out, the
// "NAME=value" settings given on top, and its output in "output.txt" there
// or into a pipe whose reader has gone. A program named without a folder is
// looked for on the PATH. Whatever still runs of it at the end is killed.
class RunningGame {
public:
    enum class OutputTo {
        File,
        // As after a pager that quit, or a launcher that stopped reading:
        // the game's every write to it fails. Output() is then empty.
        ClosedPipe,
    };

    RunningGame(const std::string& program, const std::vector<std::string>& arguments,
                const testing_support::TempFolder& folder, std::vector<std::string> settings = {},
                OutputTo output = OutputTo::File);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Started() const { return mPid != 0; }
    pid_t Process() const { return mPid; }
    void Signal(int number) const;

    bool HasEnded();
    bool WaitForEnd(std::chrono::seconds limit = testing_support::kProgramPatience);

    // The title shows, loading has ended and the intro's screens (the logo
    // and the splashes) have been clicked away by the driver on the game's
    // display, which holds the keyboard focus from then on.
    bool ReachTitle(testing_support::GameDriver& driver);

    // Its close signals are in place from then on.
    bool RunsItsOwnCode() const;
    // A signal sent is in the program's hands, not only on its way.
    bool HasBeenHanded(int signal) const;

    int Status() const { return mStatus; }
    std::vector<pid_t> LiveProcesses() const;
    std::string Output() const { return testing_support::TempFolder::ReadFile(mOutput); }

private:
    std::filesystem::path mOutput;
    pid_t mPid = 0;
    int mStatus = 0;
    bool mEnded = false;
};

} // namespace x11_testing
