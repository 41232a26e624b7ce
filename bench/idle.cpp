// The processor time the shipped program spends while nothing happens, in
// four states, beside a bare SDL + OpenGL window presenting once a second
// (bench/peers/gl_window_peer), as percent of one core (all threads).
//
// The program runs over the built pack in a window of an X display (a
// virtual one is started when DISPLAY is not set), with home and XDG folders
// of its own, and its sound on SDL's dummy device unless SDL_AUDIODRIVER
// says otherwise: the music is still decoded and mixed, only not heard. It
// is driven as a player drives it, through xdotool, each button clicked once
// it shows (it lights up under the pointer, read back from the window):
//   title      the title screen once loading has ended and the intro's
//              screens (the logo and the two splashes) have been clicked
//              away, its music playing;
//   menu       Play, a name typed and Enter: the main menu;
//   paused     Play, the timed mode, the first level on the map and its
//              intro's play: the level runs; then the keyboard focus goes to
//              the root window and the game pauses (beside these, the level
//              paused under its options dialog is measured and listed too);
//   minimised  the window unmapped, as a window manager iconifies it.
// Each state settles for two seconds and is then measured for the time
// given. The anchor runs for as long, alternating with the program, round
// after round; the medians of the rounds are printed.
//
// Usage: bench_idle [seconds per state, default 10] [rounds, default 3]
// Goals: title and menu <= 2 %, paused and minimised <= 1 %, on a quiet
// machine (load average under 2).
#include "bench/LoadAverage.h"
#include "bench/ShortRun.h"
#include "tests/support/driving/GameDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kSettle = 2s;

using testing_support::GameDriver;
using testing_support::kIntroSkip;
using testing_support::kLevelIntroPlay;
using testing_support::kLevelOptions;
using testing_support::kLevelSelectPlay;
using testing_support::kMainMenuPlay;
using testing_support::kNameOk;
using testing_support::kOptionsDone;
using testing_support::kTimedMode;
using testing_support::kTitlePlay;

std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a program; its standard output and error go to the file (or
// nowhere), it runs in the folder given (or this one).
pid_t Spawn(std::vector<std::string> command, const std::string& output = "/dev/null", const std::string& folder = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> arguments = ArgumentPointers(command);
    pid_t child = 0;
    const int result = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? child : -1;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Processor time of every thread of the process, living or ended, in seconds.
double ProcessorSeconds(pid_t process)
{
    std::string text = ReadFile("/proc/" + std::to_string(process) + "/stat");
    // The name in parentheses may hold spaces: count fields after it.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        if (index == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// Percent of one core the process used over the time, measured from now.
double MeasurePercent(pid_t process, std::chrono::seconds duration)
{
    const double before = ProcessorSeconds(process);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(duration);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (ProcessorSeconds(process) - before) / elapsed;
}

bool IsRunning(pid_t process)
{
    return waitpid(process, nullptr, WNOHANG) == 0;
}

void Stop(pid_t process)
{
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    for (int i = 0; i < 50 && IsRunning(process); ++i)
        std::this_thread::sleep_for(100ms);
    if (IsRunning(process))
        kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

// A fresh folder for one run: home, settings, data, cache and runtime.
class Scratch {
public:
    Scratch()
    {
        char pattern[] = "/tmp/bench_idle_XXXXXX";
        if (const char* made = mkdtemp(pattern))
            mPath = made;
        for (const char* folder : {"home", "config", "data", "cache", "runtime"})
            fs::create_directories(mPath / folder);
        fs::permissions(mPath / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        setenv("HOME", (mPath / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (mPath / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mPath / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (mPath / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (mPath / "runtime").c_str(), 1);
    }
    ~Scratch() { fs::remove_all(mPath); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// The X display the runs use: the one set, or a virtual one for this run.
class RunDisplay {
public:
    RunDisplay()
    {
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0')
            return;
        int ready[2];
        if (pipe(ready) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> command = {"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten",
                                            "tcp"};
        std::vector<char*> arguments = ArgumentPointers(command);
        // -displayfd reports the display number once the server is up.
        if (posix_spawnp(&mServer, "Xvfb", &actions, nullptr, arguments.data(), environ) != 0)
            mServer = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        char number[32] = {};
        const ssize_t got = read(ready[0], number, sizeof number - 1);
        close(ready[0]);
        if (mServer > 0 && got > 0)
            setenv("DISPLAY", (":" + std::to_string(std::atoi(number))).c_str(), 1);
    }
    ~RunDisplay() { Stop(mServer); }
    RunDisplay(const RunDisplay&) = delete;
    RunDisplay& operator=(const RunDisplay&) = delete;

    bool Ready() const { return std::getenv("DISPLAY") != nullptr; }

private:
    pid_t mServer = -1;
};

struct GameFigures {
    double title = -1;
    double menu = -1;
    double paused = -1;
    double minimised = -1;
    double options = -1;
};

bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadFile(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

double MeasureState(const char* name, pid_t game, std::chrono::seconds duration)
{
    std::this_thread::sleep_for(kSettle);
    const double percent = IsRunning(game) ? MeasurePercent(game, duration) : -1;
    std::fprintf(stderr, "idle: %s %.2f %%\n", name, percent);
    return percent;
}

// One run of the program through the four states; false when it could not
// be brought to one of them.
bool RunGame(std::chrono::seconds duration, GameFigures& figures)
{
    const Scratch scratch;
    // The prepared settings: a window, not the full screen, so that the
    // window is the size of the playing area wherever the display is larger.
    const fs::path settings = scratch.Path() / "config" / "Kovatro" / "Plenova";
    fs::create_directories(settings);
    std::ofstream(settings / "settings.txt") << "[SOFTWARE\\Kovatro\\Plenova]\nScreenMode=dword:0\n";
    const fs::path program = PLENOVA_PROGRAM;
    const fs::path output = scratch.Path() / "plenova_output";
    const pid_t game = Spawn({program.string()}, output.string(), program.parent_path().string());
    if (game <= 0)
        return false;
    GameDriver driver(std::getenv("DISPLAY"), scratch.Path());
    // The loading thread reports its end on the debugger output.
    bool reached = WaitForText(output, "Resource Loading Time", 60s) && driver.ReachTitle(game);
    if (reached) {
        figures.title = MeasureState("title", game, duration);
        reached = driver.ClickButton(kTitlePlay, "the title's play") && driver.WaitForButton(kNameOk);
    }
    if (reached) {
        driver.Type("Bench");
        reached = driver.WaitForButton(kMainMenuPlay);
    }
    if (reached) {
        figures.menu = MeasureState("menu", game, duration);
        // The intro offers its play once the level's routes and pictures are ready.
        reached = driver.ClickButton(kMainMenuPlay, "the main menu's play") &&
                  driver.ClickButton(kTimedMode, "the timed mode") &&
                  driver.ClickButton(kLevelSelectPlay, "the map's play") &&
                  driver.ClickButton(kLevelIntroPlay, "the intro's play") &&
                  // Beside the four: the level paused under its options dialog.
                  driver.ClickButton(kLevelOptions, "the level's options") && driver.WaitForButton(kOptionsDone);
    }
    if (reached) {
        figures.options = MeasureState("options", game, duration);
        reached = driver.ClickButton(kOptionsDone, "the options' done");
    }
    if (reached) {
        driver.FocusElsewhere();
        figures.paused = MeasureState("paused", game, duration);
        driver.Minimise();
        figures.minimised = MeasureState("minimised", game, duration);
    }
    reached = reached && IsRunning(game);
    Stop(game);
    if (!reached)
        std::fprintf(stderr, "idle: the program did not reach every state; its output:\n%s\n",
                     ReadFile(output).c_str());
    return reached;
}

double RunAnchor(std::chrono::seconds duration)
{
    const Scratch scratch;
    const auto lifetime = kSettle + duration + 2s;
    const pid_t anchor = Spawn({GL_WINDOW_PEER, std::to_string(lifetime.count())});
    if (anchor <= 0)
        return -1;
    const double percent = MeasureState("anchor", anchor, duration);
    Stop(anchor);
    return percent;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, std::atoi(argv[1])) : 10);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const RunDisplay display;
    if (!display.Ready()) {
        std::fprintf(stderr, "idle: no X display and no virtual one (Xvfb)\n");
        return 1;
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("display %s, load average before: %.2f\n", std::getenv("DISPLAY"), LoadAverage());
    std::printf("%-5s %-6s %9s %8s %10s %13s %11s\n", "round", "side", "title %", "menu %", "paused %", "minimised %",
                "options %");
    std::vector<double> title, menu, paused, minimised, options, anchor;
    for (int round = 1; round <= rounds; ++round) {
        GameFigures game;
        double anchorPercent = -1;
        const std::function<bool()> sides[] = {
            [&] { return RunGame(duration, game); },
            [&] {
                anchorPercent = RunAnchor(duration);
                return anchorPercent >= 0 || !PeerWithoutFigureFails("the anchor");
            },
        };
        // The order alternates from round to round.
        if (!sides[round % 2]() || !sides[(round + 1) % 2]())
            return 1;
        std::printf("%-5d %-6s %9.2f %8.2f %10.2f %13.2f %11.2f\n", round, "game", game.title, game.menu,
                    game.paused, game.minimised, game.options);
        std::printf("%-5d %-6s %9.2f\n", round, "anchor", anchorPercent);
        std::fflush(stdout);
        title.push_back(game.title);
        menu.push_back(game.menu);
        paused.push_back(game.paused);
        minimised.push_back(game.minimised);
        options.push_back(game.options);
        anchor.push_back(anchorPercent);
    }
    std::printf("goals: title and menu <= 2, paused and minimised <= 1 (percent of one core), load under 2\n");
    std::printf("level paused under its options dialog: %.2f %%\n", Median(options));
    std::printf("load average after: %.2f\n", LoadAverage());
    std::printf("idle: title_pct=%.2f menu_pct=%.2f paused_pct=%.2f minimised_pct=%.2f anchor_pct=%.2f\n",
                Median(title), Median(menu), Median(paused), Median(minimised), Median(anchor));
    return 0;
}
