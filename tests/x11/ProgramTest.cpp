// The game itself on the test's X server: a screen-saver preview drawn inside
// a window the test made, a start-up box ended with the game, and the
// desktop's pointer once the game was killed.
#include "platform/SettingsStore.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/driving/GameDriver.h"
#include "tests/x11/RunningGame.h"
#include "tests/x11/XServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace x11_testing {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// The host's window, in a colour the game never shows.
constexpr uint32_t kHostColour = 0xFF00FF;
constexpr int kHostX = 100;
constexpr int kHostY = 80;
constexpr int kHostWidth = 400;
constexpr int kHostHeight = 300;

// The game and its data in a folder of the test's, so what it writes beside
// itself (a crash report, the screen saver's error file) stays there.
std::string CopyOfTheGame(const TempFolder& folder)
{
    return testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, folder.Path() / "game");
}

std::string WindowNumber(WindowId window)
{
    char number[32];
    std::snprintf(number, sizeof(number), "0x%lx", window);
    return number;
}

// Whether the rectangle of the screen shows the game's picture: nothing of
// the host's colour left, and a picture rather than a plain colour.
bool ShowsAPicture(Connection& display, int x, int y, int width, int height)
{
    const std::vector<uint32_t> pixels = display.Capture(display.Root(), x, y, width, height);
    const std::set<uint32_t> colours(pixels.begin(), pixels.end());
    return !pixels.empty() && !colours.contains(kHostColour) && colours.size() >= 16;
}

// The preview started and covered its host's window with the game's picture.
::testing::AssertionResult CoversTheHost(RunningGame& game, Connection& display)
{
    if (!game.Started())
        return ::testing::AssertionFailure() << "not started";
    const auto drawn = [&] { return ShowsAPicture(display, kHostX, kHostY, kHostWidth, kHostHeight); };
    if (!StepUntil([&] { return game.HasEnded() || drawn(); }, [] { Pause(50); }) || game.HasEnded())
        return ::testing::AssertionFailure() << "no picture in the host's window\n" << game.Output();
    return ::testing::AssertionSuccess();
}

// A screen-saver host passes the window to draw in with "/p", as X11's tools
// print window numbers; the preview ends when that window goes.
TEST(ProgramTest, APreviewDrawsInsideTheHostsWindowAndEndsWithIt)
{
    TempFolder folder;
    Connection display;
    const WindowId host = display.CreateWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
    RunningGame game(PLENOVA_EXECUTABLE, {"-screensaver", "/p", WindowNumber(host)}, folder);
    ASSERT_TRUE(CoversTheHost(game, display));

    display.DestroyWindow(host);
    ASSERT_TRUE(game.WaitForEnd()) << "still drawing into a window that is gone";
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Output();
    EXPECT_EQ(WEXITSTATUS(game.Status()), 0) << game.Output();
}

// A host may resize its window while the preview runs, as a settings
// dialog does: the preview covers it whole at its new size.
TEST(ProgramTest, APreviewFollowsItsHostsSize)
{
    TempFolder folder;
    Connection display;
    const WindowId host = display.CreateWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
    RunningGame game(PLENOVA_EXECUTABLE, {"-screensaver", "/p", WindowNumber(host)}, folder);
    ASSERT_TRUE(CoversTheHost(game, display));

    constexpr int kLargerWidth = 640;
    constexpr int kLargerHeight = 480;
    display.ResizeWindow(host, kLargerWidth, kLargerHeight);
    const auto covered = [&] { return ShowsAPicture(display, kHostX, kHostY, kLargerWidth, kLargerHeight); };
    EXPECT_TRUE(StepUntil([&] { return game.HasEnded() || covered(); }, [] { Pause(50); }))
        << "the host's window is not covered at its new size";
    EXPECT_FALSE(game.HasEnded()) << game.Output();
}

struct RefusedHostCase {
    const char* name;
    // The host's window; the root window when false.
    bool madeAndDestroyed;
    const char* reason;
};

void PrintTo(const RefusedHostCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedHostTest : public ::testing::TestWithParam<RefusedHostCase> {};

// A preview needs another program's window to draw in: it ends at once, and
// its error file names what was wrong with the one it was given. The file
// lies in the folder the host started it in, as for a wrong window number,
// not in the program's own folder, which may be read-only.
TEST_P(RefusedHostTest, EndsThePreviewWithTheReason)
{
    TempFolder folder;
    Connection display;
    WindowId host = display.Root();
    if (GetParam().madeAndDestroyed) {
        host = display.CreateWindow(kHostX, kHostY, kHostWidth, kHostHeight, kHostColour);
        display.DestroyWindow(host);
    }
    const std::string program = CopyOfTheGame(folder);
    RunningGame game(program, {"-screensaver", "/p", WindowNumber(host)}, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded(); }, [] { Pause(20); }))
        << "the preview runs";
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Output();
    EXPECT_NE(WEXITSTATUS(game.Status()), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(program).parent_path() / "ScrError.txt"));
    const std::string errors = TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    EXPECT_NE(errors.find("Can't show the preview: the window " + WindowNumber(host) + " " + GetParam().reason),
              std::string::npos)
        << errors;
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, RefusedHostTest,
                         ::testing::Values(RefusedHostCase{"MissingWindow", true, "does not exist."},
                                           RefusedHostCase{"RootWindow", false, "is the desktop's root window."}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartupBoxCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* title;
    int signal;
};

void PrintTo(const StartupBoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupBoxTest : public ::testing::TestWithParam<StartupBoxCase> {};

// A box at start-up waits for its OK. A close signal ends the run there and
// then, the box with it, and the box's text, which nobody read, is written to
// standard error; the box's process never outlives the game, not even a game
// killed outright.
TEST_P(StartupBoxTest, GoesWithTheGame)
{
    const StartupBoxCase& box = GetParam();
    TempFolder folder;
    Connection display;
    RunningGame game(PLENOVA_EXECUTABLE, box.arguments, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded() || display.ShowsWindowTitled(box.title); }, [] { Pause(20); }))
        << "no box titled " << box.title;
    ASSERT_FALSE(game.HasEnded()) << game.Output();

    game.Signal(box.signal);
    ASSERT_TRUE(game.WaitForEnd()) << "the game still waits for the box";
    if (box.signal != SIGKILL) {
        EXPECT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Output();
        EXPECT_NE(game.Output().find(std::string(box.title) + ": "), std::string::npos) << game.Output();
    }
    EXPECT_TRUE(StepUntil([&] { return game.LiveProcesses().empty(); }, [] { Pause(20); }))
        << "the box's process outlives the game";
    EXPECT_TRUE(StepUntil([&] { return !display.ShowsWindowTitled(box.title); }, [] { Pause(20); }))
        << "the box is still on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, StartupBoxTest,
    ::testing::Values(StartupBoxCase{"InvalidParameterInterrupted", {"-bogus"}, "FATAL ERROR", SIGINT},
                      StartupBoxCase{"InvalidParameterTerminated", {"-bogus"}, "FATAL ERROR", SIGTERM},
                      StartupBoxCase{"InvalidParameterHungUp", {"-bogus"}, "FATAL ERROR", SIGHUP},
                      StartupBoxCase{"InvalidParameterKilled", {"-bogus"}, "FATAL ERROR", SIGKILL},
                      StartupBoxCase{"SaverOptionsInterrupted", {"-screensaver", "/c"}, "No Options", SIGINT},
                      StartupBoxCase{"SaverOptionsKilled", {"-screensaver", "/c"}, "No Options", SIGKILL}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest screen the game is played on: its own width.
constexpr int kSmallScreenWidth = 1280;

// A folder named as a player's may be: "Загрузки", a localized download
// folder, holding a versioned copy of the game.
const std::string kLongFolderName = "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8/"
                                    "plenova-1.0.3-linux-x86_64-complete-edition-with-every-level-and-its-music";

// A versioned copy unpacked deep in a home folder: 233 characters, no space.
const std::string kDeepFolderName = "Dokumente/Spiele/Kovatro/Plenova/Versionen/"
                                    "plenova-1.0.3-linux-x86_64-complete-edition-with-every-level-and-its-music/"
                                    "unpacked-from-the-archive-downloaded-on-2026-12-17-by-hand/"
                                    "plenova-1.0.3-linux-x86_64-complete-edition-final-backup";

struct MissingDataCase {
    const char* name;
    // The game's folder in the test's, as the system names it.
    std::string folder;
    enum class Pack { Missing, Damaged } pack;
    std::vector<std::string> arguments = {};
};

void PrintTo(const MissingDataCase& c, std::ostream* out)
{
    *out << c.name;
}

class MissingDataBoxTest : public ::testing::TestWithParam<MissingDataCase> {};

// A start-up box that names what the game lacks stays within a small screen,
// however many files it names and however long the folder it names.
TEST_P(MissingDataBoxTest, FitsASmallScreen)
{
    TempFolder folder;
    const std::string game = testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, folder.Path() / GetParam().folder);
    const std::filesystem::path pack = std::filesystem::path(game).parent_path() / "main.pak";
    std::filesystem::remove(pack);
    if (GetParam().pack == MissingDataCase::Pack::Damaged)
        std::ofstream(pack, std::ios::binary) << "PLNV";
    Connection display;
    RunningGame run(game, GetParam().arguments, folder);
    ASSERT_TRUE(run.Started());
    WindowId box = 0;
    ASSERT_TRUE(StepUntil([&] { return run.HasEnded() || (box = display.WindowTitled("FATAL ERROR")) != 0; },
                          [] { Pause(20); }))
        << "no box titled FATAL ERROR";
    ASSERT_NE(box, 0u) << run.Output();
    const int width = display.WidthOf(box);
    ASSERT_GT(width, 0) << "the box went before it was measured\n" << run.Output();
    EXPECT_LE(width, kSmallScreenWidth);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, MissingDataBoxTest,
    ::testing::Values(
        MissingDataCase{"EveryDataFile", "game", MissingDataCase::Pack::Missing},
        MissingDataCase{"ADamagedPackInAFolderOfALongName", kLongFolderName, MissingDataCase::Pack::Damaged},
        MissingDataCase{"ADamagedPackInADeepFolderWithNoSpace", kDeepFolderName, MissingDataCase::Pack::Damaged},
        MissingDataCase{"AFolderOfALongNameThatIsNotThere", "game", MissingDataCase::Pack::Missing,
                        {"-changedir=/" + kLongFolderName + "/" + kLongFolderName}}),
    [](const auto& info) { return std::string(info.param.name); });

// A start-up box is shown by a process forked from the game, which takes
// every lock as it stands, so the GL driver, loading on a thread of its own
// from the start, has loaded first: a fork in the middle of the load could
// leave the box's process waiting forever on a lock the loading thread held.
// The stand-in driver sleeps through its load for a second, less than a box
// waits for a load that stands still, and then marks that it has.
TEST(ProgramTest, AStartupBoxWaitsForTheGLDriverToLoad)
{
    TempFolder folder;
    const std::filesystem::path drivers = testing_support::InstallGLDriver(folder.Path(), SLOW_GL_DRIVER);
    ScopedEnvironment driver("LIBGL_DRIVERS_PATH", drivers.c_str());
    ScopedEnvironment load("SLOW_GL_DRIVER_LOAD", "1");
    Connection display;
    RunningGame game(PLENOVA_EXECUTABLE, {"-bogus"}, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded() || display.ShowsWindowTitled("FATAL ERROR"); },
                          [] { Pause(20); }))
        << "no box titled FATAL ERROR";
    ASSERT_FALSE(game.HasEnded()) << game.Output();
    EXPECT_TRUE(std::filesystem::exists(drivers / "GLDriverLoaded")) << "the box came while the driver loaded";
}

// The stand-in GL driver, made to stand still in its load as one that hangs
// does, for the game started while it lives: asleep for good, or for the
// seconds given, as SLOW_GL_DRIVER_LOAD reads them. The driver marks in its
// folder that its load has begun.
class HangingGLDriver {
public:
    explicit HangingGLDriver(const TempFolder& folder, const char* load = "forever")
        : mFolder(testing_support::InstallGLDriver(folder.Path(), SLOW_GL_DRIVER)),
          mDriverPath("LIBGL_DRIVERS_PATH", mFolder.c_str()), mLoad("SLOW_GL_DRIVER_LOAD", load)
    {
    }

    bool IsLoading() const { return std::filesystem::exists(mFolder / "GLDriverLoading"); }

private:
    std::filesystem::path mFolder;
    ScopedEnvironment mDriverPath;
    ScopedEnvironment mLoad;
};

// The run ends soon after, as the signal would have ended it.
::testing::AssertionResult EndsAsSignalled(RunningGame& game, int signal)
{
    if (!game.WaitForEnd(std::chrono::seconds(30)))
        return ::testing::AssertionFailure() << "the run goes on";
    if (!WIFSIGNALED(game.Status()))
        return ::testing::AssertionFailure() << "ended with code " << WEXITSTATUS(game.Status()) << "\n"
                                             << game.Output();
    if (WTERMSIG(game.Status()) != signal)
        return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Output();
    return ::testing::AssertionSuccess();
}

// A probe library preloaded into a run. The loader splits LD_PRELOAD at
// spaces and colons, so the probe is linked into a fresh temporary folder,
// whose path has neither wherever the build is; the probe marks beside
// itself that it was loaded.
class PreloadedProbe {
public:
    explicit PreloadedProbe(const char* library)
        : mPath(testing_support::LinkedCopy(library, mFolder.Path()))
    {
    }

    std::string Setting() const { return "LD_PRELOAD=" + mPath.string(); }

    // A run that the probe was not loaded into tests nothing of what it names.
    ::testing::AssertionResult WasLoaded() const
    {
        if (std::filesystem::exists(mPath.string() + ".loaded"))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mPath << " was not preloaded";
    }

private:
    TempFolder mFolder;
    std::filesystem::path mPath;
};

struct HungLoadCase {
    const char* name;
    std::vector<std::string> arguments;
    int signal;
    // A probe library to preload, and "NAME=value" settings for the run.
    const char* preload = nullptr;
    std::vector<std::string> settings = {};
};

void PrintTo(const HungLoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseDuringAHungLoadTest : public ::testing::TestWithParam<HungLoadCase> {};

// A run waits for the GL driver's load before a box, before an early exit,
// and before its first window, and the process cannot end in order while
// the load goes on. Asked to close during a load that never ends, the run
// ends as the signal itself would have ended it, soon after.
TEST_P(CloseDuringAHungLoadTest, EndsAsTheSignalWould)
{
    TempFolder folder;
    const HangingGLDriver driver(folder);
    std::vector<std::string> settings = GetParam().settings;
    std::optional<PreloadedProbe> probe;
    if (GetParam().preload != nullptr)
        settings.push_back(probe.emplace(GetParam().preload).Setting());
    RunningGame game(PLENOVA_EXECUTABLE, GetParam().arguments, folder, settings);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded() || driver.IsLoading(); }, [] { Pause(10); }))
        << "the driver's load never began";
    ASSERT_FALSE(game.HasEnded()) << game.Output();

    game.Signal(GetParam().signal);
    EXPECT_TRUE(EndsAsSignalled(game, GetParam().signal));
    if (probe) {
        EXPECT_TRUE(probe->WasLoaded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, CloseDuringAHungLoadTest,
    ::testing::Values(HungLoadCase{"InvalidParameterInterrupted", {"-bogus"}, SIGINT},
                      HungLoadCase{"InvalidParameterTerminated", {"-bogus"}, SIGTERM},
                      HungLoadCase{"InvalidParameterHungUp", {"-bogus"}, SIGHUP},
                      HungLoadCase{"SaverOptionsInterrupted", {"-screensaver", "/c"}, SIGINT},
                      HungLoadCase{"RefusedPreviewTerminated", {"-screensaver", "/p", "-5"}, SIGTERM},
                      HungLoadCase{"RefusedPreviewHungUp", {"-screensaver", "/p", "-5"}, SIGHUP},
                      HungLoadCase{"PlainStartInterrupted", {}, SIGINT},
                      HungLoadCase{"PlainStartTerminated", {}, SIGTERM},
                      HungLoadCase{"PlainStartHungUp", {}, SIGHUP},
                      // The thread that watches for close signals is the
                      // program's first; put off, it must still be in place
                      // before the driver's load can keep it from starting.
                      HungLoadCase{"PlainStartWatcherHeldBackInterrupted", {}, SIGINT, HOLD_FIRST_THREAD,
                                   {"HOLD_FIRST_THREAD=500"}},
                      HungLoadCase{"PlainStartWatcherHeldBackTerminated", {}, SIGTERM, HOLD_FIRST_THREAD,
                                   {"HOLD_FIRST_THREAD=500"}},
                      HungLoadCase{"PlainStartWatcherHeldBackHungUp", {}, SIGHUP, HOLD_FIRST_THREAD,
                                   {"HOLD_FIRST_THREAD=500"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EarlyCloseCase {
    const char* name;
    int signal;
    // As the stand-in GL driver reads it.
    const char* load;
};

void PrintTo(const EarlyCloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class EarlyCloseDuringAStillLoadTest : public ::testing::TestWithParam<EarlyCloseCase> {};

// A close signal may come in the first moments of a start, before the GL
// driver has begun to load: here it comes as soon as the game's handler for
// it is in place, and the game goes on once whatever the signal woke has
// seen it. The game cannot take the request before that load has ended,
// and a load that stands still, for good or for long, is taken to hang all
// the same: the run ends as the signal would have ended it, soon after.
TEST_P(EarlyCloseDuringAStillLoadTest, EndsAsTheSignalWould)
{
    TempFolder folder;
    const HangingGLDriver driver(folder, GetParam().load);
    const PreloadedProbe probe(SIGNAL_ON_HANDLER);
    RunningGame game(PLENOVA_EXECUTABLE, {}, folder,
                     {probe.Setting(), "SIGNAL_ON_HANDLER=" + std::to_string(GetParam().signal)});
    ASSERT_TRUE(game.Started());

    EXPECT_TRUE(EndsAsSignalled(game, GetParam().signal));
    EXPECT_TRUE(driver.IsLoading()) << "the load that was to stand still never began";
    EXPECT_TRUE(probe.WasLoaded());
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, EarlyCloseDuringAStillLoadTest,
                         ::testing::Values(EarlyCloseCase{"InterruptedDuringAHang", SIGINT, "forever"},
                                           EarlyCloseCase{"TerminatedDuringAHang", SIGTERM, "forever"},
                                           EarlyCloseCase{"HungUpDuringAHang", SIGHUP, "forever"},
                                           EarlyCloseCase{"InterruptedDuringALongLoad", SIGINT, "10"},
                                           EarlyCloseCase{"TerminatedDuringALongLoad", SIGTERM, "10"},
                                           EarlyCloseCase{"HungUpDuringALongLoad", SIGHUP, "10"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EarlyEndCase {
    const char* name;
    std::vector<std::string> arguments;
    // What the run tells, and where: its output, or a file in its folder.
    const char* told;
    const char* toldIn;
    int exitCode;
};

void PrintTo(const EarlyEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class EarlyEndDuringAHungLoadTest : public ::testing::TestWithParam<EarlyEndCase> {};

// A start-up box waits for the GL driver's load, but not for one that stands
// still for a few seconds, as one that hangs does: its text goes to standard
// error instead, and the run ends with the code it ends with after the box.
// So does an early exit without a box. The folders named are relative to
// the test's.
TEST_P(EarlyEndDuringAHungLoadTest, TellsWhyAndEndsWithItsOwnCode)
{
    const EarlyEndCase& end = GetParam();
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "empty");
    const HangingGLDriver driver(folder);
    Connection display;
    RunningGame game(PLENOVA_EXECUTABLE, end.arguments, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForEnd()) << "the run waits for the load";
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n" << game.Output();
    EXPECT_EQ(WEXITSTATUS(game.Status()), end.exitCode) << game.Output();
    const std::string told = end.toldIn ? TempFolder::ReadFile(folder.Path() / end.toldIn) : game.Output();
    EXPECT_NE(told.find(end.told), std::string::npos) << told;
    EXPECT_TRUE(driver.IsLoading()) << "the load that was to hang never began";
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, EarlyEndDuringAHungLoadTest,
    ::testing::Values(
        EarlyEndCase{"InvalidParameter", {"-bogus"}, "FATAL ERROR: Invalid command line parameter: -bogus\n",
                     nullptr, 0},
        EarlyEndCase{"MissingFolder", {"-changedir=missing"}, "FATAL ERROR: Can't find the folder missing.\n",
                     nullptr, 0},
        EarlyEndCase{"MissingData", {"-changedir=empty"}, "FATAL ERROR: Can't open the pack ", nullptr, 1},
        EarlyEndCase{"SaverOptions", {"-screensaver", "/c"},
                     "No Options: This screen saver has no options that you can set.\n", nullptr, 0},
        EarlyEndCase{"RefusedPreview", {"-screensaver", "/p", "-5"}, "Can't show the preview: ", "ScrError.txt", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that has not taken a close request (here its open of the pack
// stands still, as on a network share that no longer answers, before its
// event pump is up) ends at a
// later request once the first has gone untaken for a while, as that signal
// would have ended it: asked again and again, as a player asks a program
// that does not answer, it ends. No GL driver loads.
TEST(ProgramTest, ASecondCloseSignalEndsARunThatHasNotAnsweredTheFirst)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "stuck");
    std::filesystem::create_directory(folder.Path() / "no-drivers");
    ScopedEnvironment noDriver("LIBGL_DRIVERS_PATH", (folder.Path() / "no-drivers").c_str());
    const PreloadedProbe probe(HOLD_OPEN);
    RunningGame game(PLENOVA_EXECUTABLE, {"-changedir=stuck"}, folder, {probe.Setting(), "HOLD_OPEN=main.pak"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.RunsItsOwnCode()) << game.Output();

    game.Signal(SIGINT);
    ASSERT_TRUE(game.HasBeenHanded(SIGINT)) << game.Output();
    StepUntil([&] { return game.HasEnded(); }, [&] {
        game.Signal(SIGINT);
        Pause(50);
    });
    EXPECT_TRUE(EndsAsSignalled(game, SIGINT));
    EXPECT_TRUE(probe.WasLoaded());
}

// Its window shows, and it has not ended first.
::testing::AssertionResult ShowsItsWindow(RunningGame& game, Connection& display)
{
    if (!StepUntil([&] { return game.HasEnded() || display.ShowsWindowTitled("Plenova"); }, [] { Pause(20); }))
        return ::testing::AssertionFailure() << "no window";
    if (!game.HasEnded())
        return ::testing::AssertionSuccess();
    if (WIFSIGNALED(game.Status()))
        return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(game.Status());
    return ::testing::AssertionFailure() << "ended with code " << WEXITSTATUS(game.Status()) << "\n" << game.Output();
}

// Started with its output into a pipe whose reader has gone, as
// "plenova 2>&1 | head -1" leaves it once head has its line, or a launcher
// that stopped reading, the game goes on without its output: it reaches the
// title, and a close signal then ends the run in order, with code 0 and its
// settings written as a clean exit writes them.
TEST(ProgramTest, AReaderOfItsOutputThatHasGoneEndsNothing)
{
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    const std::filesystem::path settings = folder.WriteFile(kSettingsFile, kWindowedSettings);
    Connection display;
    RunningGame game(PLENOVA_EXECUTABLE, {}, folder, {}, RunningGame::OutputTo::ClosedPipe);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(ShowsItsWindow(game, display));
    testing_support::GameDriver driver(std::getenv("DISPLAY"), folder.Path());
    ASSERT_TRUE(driver.ReachTitle(game.Process())) << "the title never showed";

    game.Signal(SIGTERM);
    ASSERT_TRUE(game.WaitForEnd());
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status());
    EXPECT_EQ(WEXITSTATUS(game.Status()), 0);
    const std::string written = TempFolder::ReadFile(settings);
    EXPECT_NE(written.find("InProgress=dword:0"), std::string::npos) << written;
}

// Started to outlive its terminal, as nohup starts it, the game is not
// closed by the terminal's hang-up: it plays on.
TEST(ProgramTest, ARunStartedWithHangUpsIgnoredPlaysOnAfterOne)
{
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    folder.WriteFile(kSettingsFile, kWindowedSettings);
    Connection display;
    RunningGame game("nohup", {PLENOVA_EXECUTABLE}, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(ShowsItsWindow(game, display));
    testing_support::GameDriver driver(std::getenv("DISPLAY"), folder.Path());
    ASSERT_TRUE(driver.ReachTitle(game.Process())) << game.Output();

    game.Signal(SIGHUP);
    EXPECT_TRUE(driver.ClickButton(testing_support::kTitlePlay, "the title's play") &&
                driver.WaitForButton(testing_support::kNameOk))
        << "the player's name is not asked for\n" << game.Output();
    EXPECT_FALSE(game.HasEnded()) << game.Output();
}

struct KillCase {
    const char* name;
    int signal;
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.name;
}

class KilledGameTest : public ::testing::TestWithParam<KillCase> {};

// The game's mouse speed is its own scaling of the pointer's motion: however
// the game ends, the desktop's pointer is free and its settings unchanged.
TEST_P(KilledGameTest, LeavesTheDesktopsPointerAsItWas)
{
    TempFolder folder;
    Connection display;
    const PointerControl desktopControl = display.ReadPointerControl();
    platform::SettingsStore settings(folder.Path() / "config" / "Kovatro" / "Plenova");
    ASSERT_TRUE(settings.WriteDWord("SOFTWARE\\Kovatro\\Plenova", "MouseSpeed", 20));

    RunningGame game(CopyOfTheGame(folder), {}, folder);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded() || display.PointerIsHeld(); }, [] { Pause(50); }))
        << "the game never held the pointer\n" << game.Output();
    ASSERT_FALSE(game.HasEnded()) << game.Output();

    game.Signal(GetParam().signal);
    ASSERT_TRUE(game.WaitForEnd());
    // The server lets a grab go when it has read the closed connection, which
    // on a busy machine comes a moment after the process has ended.
    EXPECT_TRUE(StepUntil([&] { return !display.PointerIsHeld(); }, [] { Pause(50); }));
    EXPECT_EQ(display.ReadPointerControl(), desktopControl);
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, KilledGameTest,
                         ::testing::Values(KillCase{"Crash", SIGSEGV}, KillCase{"KillNine", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace x11_testing
