// Start-up time of the program with the framework's full content: from the
// start of the process to the first frame presented and to the end of
// loading, and the peak memory by then. Each run is a fresh process (this
// program started again as a child) in an X window, reading the built
// "main.pak". Beside it, alternated run by run, the anchor: a bare SDL
// program opening an OpenGL window of the same size on the same display and
// presenting once (bench/peers/gl_window_peer), the floor that a window and
// a GL context cost on this machine. The display is a desktop the window
// fits, as a player's: SDL's off-screen driver has a fixed 1,024 x 768
// desktop, where the game would go full screen and scale its frame while
// the anchor opened a plain window.
//
// Usage: bench_startup [runs, default 7], on an X display (bench/run_startup
// starts a virtual one when none is set)
// Goals: first frame <= 1.25 x the anchor's, loading complete <= 1000 ms,
// peak <= 200 MB; figures count with the load average under 2.
#include "app/GameApp.h"
#include "bench/LoadAverage.h"
#include "bench/ShortRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--child";

// Milliseconds on the clock that parent and child share.
double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Notes the first presented frame and the end of loading, then ends the run.
template <typename Base>
class TimedApp : public Base {
public:
    using Base::Base;

    bool ChangeDirHook(const char*) override
    {
        std::filesystem::current_path(PLENOVA_RUNTIME_DIR);
        return true;
    }
    // A window's first repaint can draw the whole frame inside a present,
    // before the loop's first draw: that frame is the first one shown.
    bool RedrawFrame() override
    {
        const bool drew = Base::RedrawFrame();
        mFrameRedrawn = mFrameRedrawn || drew;
        return drew;
    }
    void PresentScreen() override
    {
        Base::PresentScreen();
        if (mFirstFrame == 0 && (this->mDrawCount > 0 || mFrameRedrawn))
            mFirstFrame = NowMs();
    }
    void LoadingCompleted() override
    {
        Base::LoadingCompleted();
        mLoaded = NowMs();
        mPeak = PeakMegabytes();
    }
    void UpdateTick() override
    {
        Base::UpdateTick();
        if (mFirstFrame != 0 && mLoaded != 0)
            this->Shutdown();
    }

    bool mFrameRedrawn = false;
    double mFirstFrame = 0;
    double mLoaded = 0;
    double mPeak = 0;
};

template <typename App, typename... Arguments>
int RunChild(Arguments... arguments)
{
    App app(arguments...);
    app.mHeadless = true;
    app.mCommandLineParsed = true;
    app.mWindowed = true;
    app.Init();
    app.Start();
    std::printf("%.3f %.3f %.3f\n", app.mFirstFrame, app.mLoaded, app.mPeak);
    return app.mFirstFrame != 0 && app.mLoaded != 0 ? 0 : 1;
}

struct Run {
    double firstFrame;
    double loaded;
    double peak;
};

// Starts the program and reads what it measured: the monotonic times of its
// first frame and (for the game) of the end of loading, and its peak memory.
bool RunOnce(std::vector<std::string> command, Run& run)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // The children's own reports (display, statistics) are not the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const double start = NowMs();
    const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    double firstFrame = 0;
    double loaded = 0;
    const bool game = std::sscanf(text.c_str(), "%lf %lf %lf", &firstFrame, &loaded, &run.peak) == 3;
    if (!game && std::sscanf(text.c_str(), "first_frame_ms %lf peak_mb %lf", &firstFrame, &run.peak) != 2)
        return false;
    run.firstFrame = firstFrame - start;
    run.loaded = game ? loaded - start : 0;
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A folder of its own for the settings and data the runs write.
std::string MakeScratchFolder()
{
    char pattern[] = "/tmp/bench_startup_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild<TimedApp<GameApp>>("Plenova", "v1.0", 1280, 720);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string scratch = MakeScratchFolder();
    if (scratch.empty())
        return 1;
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        std::fprintf(stderr, "startup: no X display; bench/run_startup starts a virtual one\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", scratch.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        setenv(name, scratch.c_str(), 1);

    std::printf("display %s, load average before: %.2f\n", std::getenv("DISPLAY"), LoadAverage());
    std::vector<double> gameFirst, gameLoaded, gamePeak, anchorFirst, anchorPeak;
    std::printf("%-4s %-8s %14s %12s %9s\n", "run", "program", "first_frame_ms", "loaded_ms", "peak_mb");
    for (int i = 0; i < runs; ++i) {
        Run game{}, anchor{};
        // The order alternates, so neither side always starts on a warmer cache.
        const bool anchorFirstThisRun = i % 2 == 0;
        bool anchorRan = false;
        const auto runAnchor = [&] {
            anchorRan = RunOnce({GL_WINDOW_PEER, "0"}, anchor);
            return anchorRan || !PeerWithoutFigureFails("the anchor");
        };
        const auto runGame = [&] { return RunOnce({argv[0], kChildFlag}, game); };
        const bool ran = anchorFirstThisRun ? runAnchor() && runGame() : runGame() && runAnchor();
        if (!ran) {
            std::fprintf(stderr, "startup: a run did not complete\n");
            std::filesystem::remove_all(scratch);
            return 1;
        }
        if (anchorRan) {
            std::printf("%-4d %-8s %14.1f %12s %9.1f\n", i + 1, "anchor", anchor.firstFrame, "-", anchor.peak);
            anchorFirst.push_back(anchor.firstFrame);
            anchorPeak.push_back(anchor.peak);
        }
        std::printf("%-4d %-8s %14.1f %12.1f %9.1f\n", i + 1, "game", game.firstFrame, game.loaded, game.peak);
        gameFirst.push_back(game.firstFrame);
        gameLoaded.push_back(game.loaded);
        gamePeak.push_back(game.peak);
    }
    std::filesystem::remove_all(scratch);
    const double first = Median(gameFirst);
    const double anchorFirstFrame = Median(anchorFirst);
    std::printf("anchor (bare SDL + OpenGL window): first_frame_ms=%.0f peak_mb=%.0f\n", anchorFirstFrame,
                Median(anchorPeak));
    std::printf("goals: first_frame_ratio<=1.25 loaded_ms<=1000 peak_mb<=200, load average under 2\n");
    std::printf("startup: first_frame_ms=%.0f loaded_ms=%.0f peak_mb=%.0f anchor_first_frame_ms=%.0f "
                "anchor_peak_mb=%.0f first_frame_ratio=%.2f load=%.2f\n",
                first, Median(gameLoaded), Median(gamePeak), anchorFirstFrame, Median(anchorPeak),
                anchorFirstFrame > 0 ? first / anchorFirstFrame : 0.0, LoadAverage());
    return 0;
}
