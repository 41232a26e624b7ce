#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// What the program must not take from the tester's session.
constexpr const char* kDropped[] = {"DISPLAY", "WAYLAND_DISPLAY"};

std::string NameOf(const std::string& setting)
{
    return setting.substr(0, setting.find('='));
}

// Reads until every writer has closed the pipe (the program and whatever it
// started, such as the crash reporter's helper) or the time is up; asks the
// program to close once the awaited text shows. True when the pipe closed.
bool ReadOutput(int pipe, pid_t child, const ProgramOptions& options, Clock::time_point end, std::string& output)
{
    bool askedToClose = false;
    pollfd entry = {pipe, POLLIN, 0};
    while (Clock::now() < end) {
        if (poll(&entry, 1, 100) <= 0)
            continue;
        char chunk[4096];
        const ssize_t count = read(pipe, chunk, sizeof(chunk));
        if (count <= 0)
            return true;
        output.append(chunk, static_cast<std::size_t>(count));
        if (!askedToClose && !options.closeWhenOutputHas.empty() &&
            output.find(options.closeWhenOutputHas) != std::string::npos) {
            kill(child, SIGTERM);
            if (options.closeGroupToo && AwaitSignalDelivered(child, SIGTERM, end))
                kill(-child, SIGTERM);
            askedToClose = true;
        }
    }
    return false;
}

// One field of /proc/<process>/status ("SigCgt", "State"...); empty when the
// process is gone.
std::string StatusField(pid_t process, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    const std::string prefix = name + ":";
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return {};
}

// Polls a signal mask of the process's status until it holds the signal's
// bit, or no longer does; false when the process ended or the time ran out
// first. Polled often: what it waits for is short.
bool AwaitSignalBit(pid_t process, const std::string& mask, int signal, bool set, Clock::time_point end)
{
    const unsigned long long bit = 1ull << (signal - 1);
    while (Clock::now() < end) {
        const std::string signals = StatusField(process, mask);
        if (signals.empty() || StatusField(process, "State").find('Z') != std::string::npos)
            return false;
        if (((std::stoull(signals, nullptr, 16) & bit) != 0) == set)
            return true;
        usleep(100);
    }
    return false;
}

// Waits for the program to end until the time is up; true when it did.
bool AwaitEnd(pid_t child, Clock::time_point end, int& status)
{
    while (true) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 || Clock::now() >= end)
            return false;
        usleep(10000);
    }
}

} // namespace

// Not SIGSEGV: a sanitizer's run-time catches that before main.
bool AwaitOwnCode(pid_t program, Clock::time_point end)
{
    return AwaitSignalBit(program, "SigCgt", SIGILL, true, end);
}

// A signal sent to the process, not to one of its threads, waits in the
// shared set.
bool AwaitSignalDelivered(pid_t program, int signal, Clock::time_point end)
{
    return AwaitSignalBit(program, "ShdPnd", signal, false, end);
}

void InitTestSpawnAttributes(posix_spawnattr_t& attributes)
{
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
}

std::vector<char*> NullEndedPointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> PrivateEnvironment(const std::filesystem::path& userFolder,
                                            const std::vector<std::string>& settings)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    for (const char* name : kDropped)
        std::erase_if(environment, [name](const std::string& old) { return NameOf(old) == name; });
    const std::vector<std::pair<const char*, std::filesystem::path>> folders = {
        {"HOME", userFolder / "home"},         {"XDG_CONFIG_HOME", userFolder / "config"},
        {"XDG_DATA_HOME", userFolder / "data"}, {"XDG_CACHE_HOME", userFolder / "cache"},
        {"XDG_STATE_HOME", userFolder / "state"}, {"XDG_DESKTOP_DIR", userFolder / "desktop"},
        {"XDG_RUNTIME_DIR", userFolder},
    };
    std::vector<std::string> added;
    for (const auto& [name, path] : folders) {
        std::filesystem::create_directories(path);
        added.push_back(std::string(name) + "=" + path.string());
    }
    // Leak reports of a program that ends from inside would only be noise. A
    // library a test preloads comes before the sanitizer's run-time.
    added.emplace_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
    added.insert(added.end(), settings.begin(), settings.end());
    for (const std::string& setting : added) {
        const std::string name = NameOf(setting);
        std::erase_if(environment, [&name](const std::string& old) { return NameOf(old) == name; });
        if (name != setting)
            environment.push_back(setting);
    }
    return environment;
}

ProgramResult RunProgram(const std::string& program, const std::filesystem::path& userFolder,
                         const ProgramOptions& options)
{
    ProgramResult result;
    std::vector<std::string> environment = PrivateEnvironment(userFolder, options.environment);
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    const std::filesystem::path workingFolder = options.workingFolder.empty() ? userFolder : options.workingFolder;

    int output[2];
    if (pipe(output) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawnattr_t attributes;
    InitTestSpawnAttributes(attributes);
    std::vector<char*> argv = NullEndedPointers(arguments);
    std::vector<char*> envp = NullEndedPointers(environment);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (!started) {
        close(output[0]);
        result.output = "could not start " + program;
        return result;
    }

    const Clock::time_point end = Clock::now() + options.timeLimit;
    if (options.signalAtStart != 0 && AwaitOwnCode(child, end))
        kill(child, options.signalAtStart);
    const bool closed = ReadOutput(output[0], child, options, end, result.output);
    int status = 0;
    if (!AwaitEnd(child, end, status)) {
        result.timedOut = true;
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (!closed) {
        // The program ended, but something it started still holds the output.
        kill(-child, SIGKILL);
    }
    close(output[0]);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (result.timedOut)
        result.exitCode = -1;
    return result;
}

ProgramResult RunProgram(const std::string& program, const std::filesystem::path& userFolder,
                         std::vector<std::string> arguments, std::vector<std::string> environment)
{
    ProgramOptions options;
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    return RunProgram(program, userFolder, options);
}

std::filesystem::path InstallGLDriver(const std::filesystem::path& folder, const std::string& driver)
{
    const std::filesystem::path drivers = folder / "dri";
    std::filesystem::create_directories(drivers);
    std::filesystem::copy_file(driver, drivers / "swrast_dri.so");
    return drivers;
}

std::filesystem::path LinkedCopy(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::filesystem::path copy = folder / file.filename();
    std::error_code linked;
    std::filesystem::create_hard_link(file, copy, linked);
    if (linked)
        std::filesystem::copy_file(file, copy);
    return copy;
}

std::string CopyOfTheGame(const std::string& program, const std::filesystem::path& folder)
{
    const std::filesystem::path from = std::filesystem::path(program).parent_path();
    std::filesystem::create_directories(folder);
    for (const char* name : {"plenova", "main.pak", "bass.so"})
        LinkedCopy(from / name, folder);
    return (folder / "plenova").string();
}

} // namespace testing_support
