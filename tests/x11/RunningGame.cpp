/*
 * Starts the game with posix_spawnp and follows it until it ends. It writes the game's standard
 * output and error to one file or to a pipe whose reader is already gone, runs it from the test's
 * folder, and passes it the private environment. The game's pid is also used as its process group:
 * the destructor kills that whole group, and LiveProcesses lists it through /proc. HasEnded reaps
 * the game at most once and records that it did, so the destructor and later calls never wait on a
 * pid that is already gone.
 */
#include "tests/x11/RunningGame.h"

#include "tests/support/driving/GameDriver.h"
#include "tests/x11/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace x11_testing {
namespace {

using testing_support::NullEndedPointers;

// The same span of real time for every AwaitOwnCode and AwaitSignalDelivered call, counted from
// the moment of the call.
std::chrono::steady_clock::time_point Deadline()
{
    return std::chrono::steady_clock::now() + testing_support::kProgramPatience;
}

// A setting counts only when "DISPLAY=" starts it, because rfind from position 0 matches only a
// prefix.
bool NamesADisplay(const std::vector<std::string>& settings)
{
    return std::any_of(settings.begin(), settings.end(),
                       [](const std::string& setting) { return setting.rfind("DISPLAY=", 0) == 0; });
}

// The processes of the group that still run (a zombie has ended): the game
// and all it starts are of one group.
std::vector<pid_t> LiveProcessesOfGroup(pid_t group)
{
    std::vector<pid_t> live;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state parent group ...", where the name may hold anything.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        // The text after the last ')' is used, because the name can itself hold ')' or spaces:
        // "1234 (a) b) S 1 1234 ..." leaves " S 1 1234 ...", so state 'S', parent 1, group 1234.
        if (fields >> state >> parent >> processGroup && processGroup == group && state != 'Z')
            live.push_back(static_cast<pid_t>(std::stoi(entry.path().filename().string())));
    }
    return live;
}

} // namespace

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

RunningGame::RunningGame(const std::string& program, const std::vector<std::string>& arguments,
                         const testing_support::TempFolder& folder, std::vector<std::string> settings, OutputTo output)
    : mOutput(folder.Path() / "output.txt")
{
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (!NamesADisplay(settings))
        settings.push_back(std::string("DISPLAY=") + std::getenv("DISPLAY"));
    std::vector<std::string> environment = testing_support::PrivateEnvironment(folder.Path(), settings);
    const std::vector<char*> argv = NullEndedPointers(command);
    const std::vector<char*> envp = NullEndedPointers(environment);
    int closedPipe[2] = {-1, -1};
    // Closing the read end at once makes every write through the write end fail. O_CLOEXEC keeps
    // the original descriptor out of the game, which gets only the copy placed on its standard
    // output.
    if (output == OutputTo::ClosedPipe) {
        if (pipe2(closedPipe, O_CLOEXEC) != 0)
            return;
        close(closedPipe[0]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == OutputTo::ClosedPipe)
        posix_spawn_file_actions_adddup2(&actions, closedPipe[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, mOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in order, so standard error copies standard output only after that has
    // become the file or the pipe. The open also runs before the chdir, so mOutput is resolved
    // from the test program's own directory.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
    posix_spawnattr_t attributes;
    testing_support::InitTestSpawnAttributes(attributes);
    // On failure mPid is 0, so Started() is false and the destructor does nothing. The same holds
    // when pipe2 fails above.
    if (posix_spawnp(&mPid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        mPid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (output == OutputTo::ClosedPipe)
        close(closedPipe[1]);
}

// The negative pid sends SIGKILL to the whole group, helpers included. The leader is then reaped
// with a blocking wait, unless HasEnded already did so.
RunningGame::~RunningGame()
{
    if (mPid == 0)
        return;
    kill(-mPid, SIGKILL);
    if (!mEnded)
        waitpid(mPid, &mStatus, 0);
}

// Only the leader receives this signal, not the rest of its group.
void RunningGame::Signal(int number) const
{
    kill(mPid, number);
}

bool RunningGame::HasEnded()
{
    // A non-blocking wait that, once it succeeds, is never repeated; mStatus then keeps the exit
    // status.
    if (!mEnded && mPid != 0)
        mEnded = waitpid(mPid, &mStatus, WNOHANG) == mPid;
    return mEnded;
}

bool RunningGame::WaitForEnd(std::chrono::seconds limit)
{
    return StepUntil([this] { return HasEnded(); }, [] { Pause(10); }, limit);
}

bool RunningGame::ReachTitle(testing_support::GameDriver& driver)
{
    const auto loaded = [this] { return Output().find("Resource Loading Time") != std::string::npos; };
    // Polls the output file every 50 ms. HasEnded is asked again afterwards because the loop also
    // stops when the game has ended without loading.
    if (!StepUntil([&] { return HasEnded() || loaded(); }, [] { Pause(50); }) || HasEnded())
        return false;
    return driver.ReachTitle(mPid);
}

bool RunningGame::RunsItsOwnCode() const
{
    return testing_support::AwaitOwnCode(mPid, Deadline());
}

bool RunningGame::HasBeenHanded(int signal) const
{
    return testing_support::AwaitSignalDelivered(mPid, signal, Deadline());
}

std::vector<pid_t> RunningGame::LiveProcesses() const
{
    return LiveProcessesOfGroup(mPid);
}

} // namespace x11_testing
