#include "app/PathUtils.h"
#include "app/WindowPlacement.h"
#include "app/ZanduAppBase.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "audio/DSoundManager.h"
#include "platform/AudioDevice.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/SoundTables.h"
#include "text/SysFont.h"
#include "tests/app/HeadlessApp.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"
#include "widgets/WidgetManager.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace platform;

using testing_support::kHeadlessHeight;
using testing_support::kHeadlessWidth;

// Covers the playing area, takes the focus and writes down what reaches it.
class RecordingWidget : public Widget {
public:
    RecordingWidget()
    {
        mWidth = kHeadlessWidth;
        mHeight = kHeadlessHeight;
        mAcceptsFocus = true;
    }
    void KeyDown(int key) override { mCalls.push_back("KeyDown " + std::to_string(key)); }
    void KeyUp(int key) override { mCalls.push_back("KeyUp " + std::to_string(key)); }
    void CharInput(char c) override { mCalls.push_back("Char " + std::to_string(static_cast<unsigned char>(c))); }
    void MouseDown(int x, int y, int signedCount) override
    {
        mCalls.push_back("MouseDown " + Point(x, y) + " " + std::to_string(signedCount));
    }
    void MouseUp(int x, int y, int signedCount) override
    {
        mCalls.push_back("MouseUp " + Point(x, y) + " " + std::to_string(signedCount));
    }
    void MouseWheel(int delta) override { mCalls.push_back("Wheel " + std::to_string(delta)); }
    void GotFocus() override { mCalls.push_back("GotFocus"); }
    void LostFocus() override { mCalls.push_back("LostFocus"); }

    std::vector<std::string> mCalls;

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

using testing_support::HeadlessApp;
using testing_support::HeadlessAppTest;
using testing_support::ScopedEnvironment;

TEST_F(HeadlessAppTest, WindowIsCreatedAtTheComputedPlace)
{
    HeadlessApp app;
    app.Init();
    ASSERT_TRUE(app.mMainWindow);
    ASSERT_TRUE(app.mRenderer && app.mRenderer->IsInitialized());

    DisplayInfo display;
    ASSERT_TRUE(GetDisplayInfo(&display));
    const FrameExtents frame = app.mMainWindow->Frame();
    const WindowPosition outer = ComputeWindowPosition(display.workArea, kHeadlessWidth + frame.left + frame.right,
                                                       kHeadlessHeight + frame.top + frame.bottom, -1, -1);
    const ScreenRect client = app.mMainWindow->ClientRect();
    EXPECT_EQ(client.x, outer.mX + frame.left);
    EXPECT_EQ(client.y, outer.mY + frame.top);
    EXPECT_EQ(client.width, kHeadlessWidth);
    EXPECT_EQ(client.height, kHeadlessHeight);
    EXPECT_TRUE(app.mIsWindowedNow);
    EXPECT_GE(app.mUpdateRate, 60);
    EXPECT_LE(app.mUpdateRate, 100);
}

// Ends the run a number of ticks after loading has completed, as the game's
// own quit does. Counting from the load keeps the run whole however slowly
// the loading thread gets the processor.
class QuittingWidget : public Widget {
public:
    explicit QuittingWidget(int ticks) : mTicksLeft(ticks) {}
    void UpdateStep() override
    {
        MarkDirty();
        if (gAppBase->mLoaded && --mTicksLeft == 0)
            gAppBase->Shutdown();
    }

private:
    int mTicksLeft;
};

// Fake time that moves on by itself as the program works: a millisecond
// every few readings, as a busy loop would see on a real clock.
class WorkingClock : public testing_support::InstalledFakeClock {
public:
    uint32_t TickCount() override
    {
        if (++mReadings % 8 == 0)
            Advance(1);
        return FakeClock::TickCount();
    }

private:
    std::atomic<uint32_t> mReadings{0};
};

TEST(HeadlessRunTest, RunsStepsAndShutsDownInOrder)
{
    // A lock of its own: another instance running would end this one.
    testing_support::TempFolder runtimeFolder;
    testing_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", runtimeFolder.Path().c_str());
    WorkingClock clock;
    clock.SetTickCount(1000);
    std::string statistics;
    int updateCount = 0;
    SetDebugOutputSink([&](std::string_view text) { statistics += text; });
    {
        HeadlessApp app;
        app.Init();
        app.mWidgetManager->AddChild(new QuittingWidget(50));
        app.Start();
        EXPECT_TRUE(app.mShutdown);
        EXPECT_TRUE(app.mLoaded);
        EXPECT_FALSE(app.mCursorThreadRunning);
        EXPECT_GE(app.mUpdateCount, 50);
        updateCount = app.mUpdateCount;
    }
    SetDebugOutputSink({});

    EXPECT_NE(statistics.find("Resource Loading Time: "), std::string::npos);
    EXPECT_NE(statistics.find("Update Count  = " + std::to_string(updateCount) + "\r\n"), std::string::npos);
    EXPECT_NE(statistics.find("Sleep Count   = "), std::string::npos);
    EXPECT_LT(statistics.find("Seconds       = "), statistics.find("Screen Blt    = "));
}

// A loading thread that draws into an image of its own.
class DrawingLoaderApp : public HeadlessApp {
public:
    void LoadingThreadProc() override
    {
        const uint32_t pixel = kLoadedColor;
        Image source(*mRenderer);
        source.SetBits(&pixel, 1, 1, true);
        source.DropBitsKeepTexture();
        Image copy(*mRenderer);
        copy.Create(1, 1);
        copy.DrawImage(&source, 0, 0, FloatRect(0, 0, 1, 1), gColorWhite, DrawState{});
        mLoadedPixel = copy.GetBits() ? copy.GetBits()[0] : 0;
    }

    static constexpr uint32_t kLoadedColor = 0xFF336699;
    uint32_t mLoadedPixel = 0;
};

// The main thread keeps the device after presenting; waiting for the loading
// thread, it must let the loader have it.
TEST_F(HeadlessAppTest, WaitingForTheLoadingThreadLetsItDraw)
{
    DrawingLoaderApp app;
    app.Init();
    ASSERT_TRUE(app.mRenderer && app.mRenderer->PresentWithCursor());
    {
        testing_support::Watchdog watchdog(std::chrono::seconds(60), "the loading thread, kept from the device");
        app.StartLoadingThread();
        app.WaitForLoadingThread();
    }
    EXPECT_EQ(app.mLoadedPixel, DrawingLoaderApp::kLoadedColor);
}

TEST_F(HeadlessAppTest, ShutdownFromAnotherThreadWaitsForTheMainLoop)
{
    HeadlessApp app;
    app.Init();
    std::thread([&app] { app.Shutdown(); }).join();
    EXPECT_TRUE(app.mShutdownRequested);
    EXPECT_FALSE(app.mShutdown);

    app.mStepPhase = 1;
    app.Process(false);
    EXPECT_TRUE(app.mShutdown);
}

struct InputCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<uint32_t> queued; // message ids, in order
    std::vector<std::string> calls;
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class InputTableTest : public HeadlessAppTest, public ::testing::WithParamInterface<InputCase> {};

SDL_Event Key(bool down, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Button(bool down, uint8_t button, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Wheel(int notches, int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

TEST_P(InputTableTest, EventsReachTheWidgetsThroughTheQueue)
{
    const InputCase& c = GetParam();
    HeadlessApp app;
    app.Init();
    auto* widget = new RecordingWidget;
    app.mWidgetManager->AddChild(widget);
    app.mWidgetManager->SetFocusWidget(widget);
    widget->mCalls.clear();
    app.PumpMessages();
    app.mMessageQueue.clear();

    // Each event is handled before the next arrives, as a user's input is.
    std::vector<uint32_t> queued;
    for (SDL_Event event : c.events) {
        if (event.type == SDL_WINDOWEVENT)
            event.window.windowID = app.mMainWindow->Id();
        else
            event.key.windowID = app.mMainWindow->Id(); // the same place in every event record
        SDL_PushEvent(&event);
        app.PumpMessages();
        for (const auto& message : app.mMessageQueue) {
            if (message.message != WM_MOUSEMOVE)
                queued.push_back(message.message);
        }
        while (app.ProcessDeferredMessages()) {
        }
    }
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(widget->mCalls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputTableTest,
    ::testing::Values(
        InputCase{"KeyAndCharacter",
                  {Key(true, SDLK_a), Text("a"), Key(false, SDLK_a)},
                  {WM_KEYDOWN, WM_CHAR, WM_KEYUP},
                  {"KeyDown 65", "Char 97", "KeyUp 65"}},
        InputCase{"ControlCharacters",
                  {Key(true, SDLK_BACKSPACE), Key(true, SDLK_TAB), Key(true, SDLK_RETURN), Key(true, SDLK_ESCAPE)},
                  {WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR},
                  {"KeyDown 8", "Char 8", "KeyDown 9", "Char 9", "KeyDown 13", "Char 13", "KeyDown 27", "Char 27"}},
        InputCase{"EightBitCharacter", {Text("\xC3\xA9")}, {WM_CHAR}, {"Char 233"}},
        InputCase{"LeftClick",
                  {Button(true, SDL_BUTTON_LEFT, 10, 20), Button(false, SDL_BUTTON_LEFT, 10, 20)},
                  {WM_LBUTTONDOWN, WM_LBUTTONUP},
                  {"MouseDown 10,20 1", "MouseUp 10,20 1"}},
        InputCase{"LeftDoubleClick",
                  {Button(true, SDL_BUTTON_LEFT, 5, 5), Button(false, SDL_BUTTON_LEFT, 5, 5),
                   Button(true, SDL_BUTTON_LEFT, 5, 5), Button(false, SDL_BUTTON_LEFT, 5, 5)},
                  {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
                  {"MouseDown 5,5 1", "MouseUp 5,5 1", "MouseDown 5,5 2", "MouseUp 5,5 1"}},
        InputCase{"RightDoubleClick",
                  {Button(true, SDL_BUTTON_RIGHT, 7, 8), Button(false, SDL_BUTTON_RIGHT, 7, 8),
                   Button(true, SDL_BUTTON_RIGHT, 7, 8), Button(false, SDL_BUTTON_RIGHT, 7, 8)},
                  {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
                  {"MouseDown 7,8 -1", "MouseUp 7,8 -1", "MouseDown 7,8 -2", "MouseUp 7,8 -1"}},
        InputCase{"MiddleClick",
                  {Button(true, SDL_BUTTON_MIDDLE, 3, 4), Button(false, SDL_BUTTON_MIDDLE, 3, 4)},
                  {WM_MBUTTONDOWN, WM_MBUTTONUP},
                  {"MouseDown 3,4 0", "MouseUp 3,4 0"}},
        InputCase{"WheelNotches",
                  {Button(true, SDL_BUTTON_LEFT, 9, 9), Button(false, SDL_BUTTON_LEFT, 9, 9), Wheel(1, 9, 9),
                   Wheel(-2, 9, 9)},
                  {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_MOUSEWHEEL},
                  {"MouseDown 9,9 1", "MouseUp 9,9 1", "Wheel 1", "Wheel -2"}},
        InputCase{"FocusLossAndGain",
                  {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {WM_ACTIVATEAPP, WM_ACTIVATEAPP},
                  {"LostFocus", "GotFocus"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HeadlessAppTest, AltF4AsksToCloseAndTheQueueThenTakesNothingMore)
{
    HeadlessApp app;
    app.Init();
    app.PumpMessages();
    app.mMessageQueue.clear();
    SDL_Event altF4 = Key(true, SDLK_F4);
    altF4.key.keysym.mod = KMOD_LALT;
    altF4.key.windowID = app.mMainWindow->Id();
    SDL_Event late = Key(true, SDLK_b);
    late.key.windowID = app.mMainWindow->Id();
    SDL_PushEvent(&altF4);
    app.PumpMessages();
    SDL_PushEvent(&late);
    app.PumpMessages();

    ASSERT_EQ(app.mMessageQueue.size(), 2u);
    EXPECT_EQ(app.mMessageQueue.back().message, WM_CLOSE);
    while (app.ProcessDeferredMessages()) {
    }
    EXPECT_TRUE(app.mShutdown);
}

// Loads slowly and says when it is done.
class SlowLoadingApp : public HeadlessApp {
public:
    void LoadingThreadProc() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::fputs("loading finished\n", stderr);
    }
};

// Runs as the process's own clean-up would, which the exit leaves out.
void ReportExitHandlers()
{
    std::fputs("exit handlers ran\n", stderr);
}

// An image in the program's table, as a run that ends mid-game holds them.
void HoldAnImage(ZanduAppBase& app)
{
    auto image = std::make_shared<Image>(*app.mRenderer);
    image->Create(8, 8);
    ImageTable().Set("held at the exit", image);
}

// With an image held and the loader still at work.
void ExitWhileThreadsRun()
{
    SlowLoadingApp app;
    app.Init();
    HoldAnImage(app);
    app.StartCursorThread();
    app.StartLoadingThread();
    std::atexit(ReportExitHandlers);
    app.DoExit(3);
}

// The loader is let finish what it writes; then the process ends with the
// code and without its clean-up, which would end the table's images after
// what they need.
TEST_F(HeadlessAppTest, ExitAfterStartUpLetsTheLoaderFinishAndLeavesOutTheCleanUp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileThreadsRun(), ::testing::ExitedWithCode(3),
                "loading finished\nResource Loading Time: [0-9]+\r?\n$");
}

// A library's exit (Xlib's default error handlers end the process so) while
// the tables hold images, fonts and sounds, the renderer is up, a sound
// plays and the loader is at work: the process's own clean-up runs, and must
// not reach what it has already ended.
void LibraryExitWhileEverythingIsHeld()
{
    SlowLoadingApp app;
    app.Init();
    HoldAnImage(app);
    FontTable().Set("held at the exit", std::make_shared<SysFont>(*app.mRenderer, "DejaVu Sans", 12));
    // Held, as the application holds its output, for as long as the process.
    auto* output = new platform::AudioDevice(platform::kEffectsFramesPerPull);
    app.mSoundManager = std::make_unique<DSoundManager>(&output->Mixer());
    constexpr SoundId kHeldSound = 7;
    if (!app.mSoundManager->LoadSound(kHeldSound, testing_support::FixtureProgramPath("sounds/beep")))
        std::_Exit(90);
    SoundTable().Set("held at the exit", kHeldSound);
    app.mSoundManager->GetSoundInstance(kHeldSound)->Play(true, false);
    app.StartCursorThread();
    app.StartLoadingThread();
    std::exit(4);
}

TEST_F(HeadlessAppTest, LibraryExitEndsWithItsCodeWhateverTheTablesHold)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LibraryExitWhileEverythingIsHeld(), ::testing::ExitedWithCode(4),
                ::testing::Not(::testing::AnyOf(::testing::HasSubstr("Sanitizer"),
                                                ::testing::HasSubstr("runtime error"))));
}

TEST_F(HeadlessAppTest, DesktopScreenSaverIsAllowedInAWindowOnceLoaded)
{
    HeadlessApp app;
    app.Init();
    EXPECT_FALSE(IsScreenSaverAllowed());

    app.mLoadingThreadCompleted = true;
    ASSERT_TRUE(app.UpdateFrame());
    EXPECT_TRUE(IsScreenSaverAllowed());

    app.SwitchScreenMode(false, false);
    ASSERT_FALSE(app.mIsWindowedNow);
    EXPECT_FALSE(IsScreenSaverAllowed());

    app.SwitchScreenMode(true, false);
    EXPECT_TRUE(IsScreenSaverAllowed());
}

TEST_F(HeadlessAppTest, CursorThreadMovesTheCursorWhereTheInputPutsThePointer)
{
    HeadlessApp app;
    app.Init();
    app.StartCursorThread();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = app.mMainWindow->Id();
    motion.motion.x = 37;
    motion.motion.y = 21;
    SDL_PushEvent(&motion);
    app.PumpMessages();

    // Give the thread ample time rather than a deadline to meet. It sets the
    // cursor's x before its y, so both are waited for.
    const auto movedThere = [&app] { return app.mRenderer->GetMouseX() == 37 && app.mRenderer->GetMouseY() == 21; };
    for (int i = 0; i < 2000 && !movedThere(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(app.mRenderer->GetMouseX(), 37);
    EXPECT_EQ(app.mRenderer->GetMouseY(), 21);
    app.Shutdown();
    EXPECT_FALSE(app.mCursorThreadRunning);
}

// The user's data folder as the application sets it up at its start: kept in
// the program's 8-bit form; where it cannot be had the player is told, as of
// a save that failed, and nothing goes anywhere else in its place.
class DataFolderTest : public HeadlessAppTest {
protected:
    DataFolderTest()
    {
        platform::SetDebugOutputSink([this](std::string_view text) {
            if (text.starts_with("Cannot save in "))
                mToldLines.emplace_back(text);
        });
    }
    ~DataFolderTest() override
    {
        platform::SetDebugOutputSink({});
        SetAppDataFolder(mOldDataFolder);
    }

    std::string mOldDataFolder = GetAppDataFolder();
    std::vector<std::string> mToldLines;
};

struct DataFolderCase {
    const char* what;
    const char* title;
    // Under the test's folder; unset when null, so the folder is under HOME.
    const char* dataHome;
    // The application's data folder afterwards, 8-bit.
    std::string folder;
    // The folder that the failure names on standard error (empty when none
    // is told) and in the game, and why.
    std::string toldFolder;
    std::string shownFolder;
    std::errc reason;
};

TEST_F(DataFolderTest, AFolderThatCannotBeHadIsToldAndNothingTakesItsPlace)
{
    const std::string user = mUserFolders.Slashed();
    mUserFolders.WriteFile("blocker", "a file where a folder should be");
    mUserFolders.WriteFile("home/.local", "a file where a folder should be");
    ScopedEnvironment home("HOME", (mUserFolders.Path() / "home").c_str());
    const std::string blocked = user + "blocker/Kovatro/Plenova/";
    const std::string underHome = user + "home/.local/share/Kovatro/Plenova/";
    const std::vector<DataFolderCase> cases = {
        {"UsableFolderOfALatinName", "Plenova", "h\xC3\xB6m\xC3\xA9", user + "h\xF6m\xE9/Kovatro/Plenova/", "", "", {}},
        {"DataHomeNamesAFile", "Plenova", "blocker", "", blocked, blocked, std::errc::not_a_directory},
        {"LocalShareCannotBeMade", "Plenova", nullptr, "", underHome, underHome, std::errc::not_a_directory},
        // Named outside Latin-1 ("日本") or not in UTF-8 at all: the bytes
        // the 8-bit text cannot spell are escaped.
        {"NameOutsideLatin1", "Plenova", "\xE6\x97\xA5\xE6\x9C\xAC",
         user + "\x1A" "E6\x1A" "97\x1A" "A5\x1A" "E6\x1A" "9C\x1A" "AC/Kovatro/Plenova/", "", "", {}},
        {"NameNotInUtf8", "Plenova", "h\xF6me", user + "h\x1A" "F6me/Kovatro/Plenova/", "", "", {}},
        // No folder can be named for such a title: only then the data lies
        // beside the program.
        {"NoFolderForTheTitle", "a/b", "data", "AppData\\", "", "", {}},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dataHome = c.dataHome ? user + c.dataHome : std::string();
        ScopedEnvironment data("XDG_DATA_HOME", c.dataHome ? dataHome.c_str() : nullptr);
        mToldLines.clear();
        HeadlessApp app;
        app.mCompanyName = "Kovatro";
        app.mProductName = c.title;

        app.Init();

        std::vector<std::string> toldLines;
        std::optional<PlayerNotice> notice;
        if (!c.toldFolder.empty()) {
            const std::string reason = std::make_error_code(c.reason).message();
            toldLines.push_back("Cannot save in " + c.toldFolder + ": " + reason +
                                "; nothing saved there in this run will be kept\n");
            notice = PlayerNotice{PlayerNotices::kSaveFailedKey, {{"folder", c.shownFolder}, {"reason", reason}}};
        }
        EXPECT_EQ(GetAppDataFolder(), c.folder);
        EXPECT_EQ(mToldLines, toldLines);
        EXPECT_EQ(app.mPlayerNotices.Take(), notice);
        EXPECT_FALSE(std::filesystem::exists(c.toldFolder)) << "made where it cannot be had";
        if (c.folder.starts_with(user)) {
            EXPECT_EQ(platform::NativePath(c.folder), dataHome + "/Kovatro/Plenova/");
            EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/Kovatro/Plenova")) << "made where it is named";
        }
    }
}

} // namespace
