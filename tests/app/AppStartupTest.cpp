/*
 * Tests that take a HeadlessApp through Init and then check start-up behaviour: saved volumes and
 * mute reaching the sound manager and the music, a second program instance bringing the first
 * forward, image loading, the fatal error report and screen-saver input. StartupApp appends each
 * music call and each BringToFront to a vector the test owns, and Tick feeds one main-window timer
 * message through the deferred queue.
 */
#include "app/StringUtils.h"
#include "audio/DSoundManager.h"
#include "graphics/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "resources/FatalErrorReport.h"
#include "tests/app/HeadlessApp.h"
#include "tests/support/ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testing_support::HeadlessApp;
using testing_support::HeadlessAppTest;
using ::testing::ElementsAre;

// Records volume and update calls in the shared vector, in order with the application's own
// entries.
class RecordingStartupMusic : public MusicInterface {
public:
    explicit RecordingStartupMusic(std::vector<std::string>& calls) : mCalls(calls) {}
    void SetVolume(double volume) override { mCalls.push_back(StrFormat("Volume %.2f", volume)); }
    void Update() override { mCalls.push_back("Update"); }

private:
    std::vector<std::string>& mCalls;
};

// Records its music and the requests to come forward.
class StartupApp : public HeadlessApp {
public:
    // Start-up makes the sound manager on an output of its own.
    explicit StartupApp(std::vector<std::string>& calls) : mCalls(calls) { mSoundManager.reset(); }
    std::unique_ptr<MusicInterface> CreateMusicInterface() override
    {
        mCalls.push_back("CreateMusic");
        return std::make_unique<RecordingStartupMusic>(mCalls);
    }
    void BringToFront() override
    {
        mCalls.push_back("BringToFront");
        HeadlessApp::BringToFront();
    }

    // Hands a timer tick of the main window through the input queue.
    void Tick()
    {
        mInMainLoop = true;
        WindowProc(WindowMessage{mMainWindow->Id(), WM_TIMER, 100, 0});
        // Drains the deferred queue until it is empty, so anything the timer sets off, such as
        // BringToFront, has run by the time Tick returns.
        while (ProcessDeferredMessages()) {
        }
    }

private:
    std::vector<std::string>& mCalls;
};

class AppStartupTest : public HeadlessAppTest {
protected:
    // Declared before mApp, so it exists when the application's constructor takes a reference to
    // it.
    std::vector<std::string> mCalls;
    StartupApp mApp{mCalls};
};

TEST_F(AppStartupTest, SavedVolumesAndMuteReachTheSoundAndTheMusic)
{
    // The store sits under the test's user folder, at config and then the company and product
    // folders; the values are percentages, so 40 becomes a music volume of 0.40 and 60 an effect
    // volume of 0.60.
    SettingsStore store(mUserFolders.Path() / "config" / "Kovatro" / "Plenova");
    ASSERT_TRUE(store.WriteDWord("SOFTWARE\\Kovatro\\Plenova", "MusicVolume", 40));
    ASSERT_TRUE(store.WriteDWord("SOFTWARE\\Kovatro\\Plenova", "SfxVolume", 60));
    ASSERT_TRUE(store.WriteDWord("SOFTWARE\\Kovatro\\Plenova", "Muted", 1));
    mApp.mCompanyName = "Kovatro";
    mApp.mProductName = "Plenova";
    mApp.mRegistryKey = "Kovatro\\Plenova";

    // Init creates the music first and, since the saved mute is on, gives it volume 0.00 and sets
    // the effects to 0.
    mApp.Init();
    ASSERT_TRUE(mApp.mSoundManager);
    auto& sounds = static_cast<DSoundManager&>(*mApp.mSoundManager);
    EXPECT_EQ(sounds.EffectVolume(), 0.0);
    EXPECT_THAT(mCalls, ElementsAre("CreateMusic", "Volume 0.00"));

    mCalls.clear();
    mApp.Unmute(false);
    // After the unmute the saved volumes take effect, and UpdateTick passes through to the music's
    // Update.
    mApp.UpdateTick();
    EXPECT_DOUBLE_EQ(sounds.EffectVolume(), 0.60);
    EXPECT_THAT(mCalls, ElementsAre("Volume 0.40", "Update"));
}

// The program, started with the test's own user folders, and so with the
// runtime folder of the application the test made: its second instance.
int RunSecondInstance(const std::filesystem::path& userFolder)
{
    return testing_support::RunProgram(PLENOVA_EXECUTABLE, userFolder).exitCode;
}

TEST_F(AppStartupTest, SecondInstanceEndsAndTheFirstComesForward)
{
    mApp.mProductName = "Plenova"; // as the program itself is named
    mApp.Init();
    // Before any second instance runs, a tick brings nothing forward.
    mApp.Tick();
    EXPECT_THAT(mCalls, ::testing::Not(::testing::Contains("BringToFront")));

    // The second instance exits with 0, and the first comes forward only on its next tick.
    EXPECT_EQ(RunSecondInstance(mUserFolders.Path()), 0);
    mApp.Tick();
    EXPECT_THAT(mCalls, ::testing::Contains("BringToFront"));
}

TEST_F(AppStartupTest, ImageFileBecomesAnImageWithItsNameAndCels)
{
    mApp.Init();
    const std::string path = testing_support::FixtureProgramPath("images/grey.png");

    // Asks for the image cut into 2 columns and 1 row; its name is the path as given, and a path
    // that does not exist yields null.
    std::unique_ptr<Image> image = mApp.GetImage(path, true, 2, 1, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetName(), path);
    EXPECT_EQ(image->GetColumns(), 2);
    EXPECT_EQ(image->GetRows(), 1);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 1);
    EXPECT_EQ(mApp.GetImage(path + ".missing", true, 1, 1, 0), nullptr);
}

TEST_F(AppStartupTest, DataFileErrorsShowInTheFatalErrorBox)
{
    mApp.Init();
    ::testing::internal::CaptureStderr();
    // The report goes to stderr with the FATAL ERROR prefix and, in this headless run, does not
    // shut the application down.
    ReportFatalError("Font Descriptor Error in fonts/a.txt");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "FATAL ERROR: Font Descriptor Error in fonts/a.txt\n");
    EXPECT_FALSE(mApp.mShutdown);
}

TEST_F(AppStartupTest, ScreenSaverIgnoresSmallMovesAndClosesOnAKey)
{
    mApp.mScreenSaverMode = true;
    mApp.Init();
    ASSERT_TRUE(mApp.mMainWindow);
    EXPECT_FALSE(mApp.mWindowed);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_NONE);
    const uint32_t window = mApp.mMainWindow->Id();

    // Small mouse moves (lParam 10, then 11) are ignored: WindowProc returns false and nothing is
    // queued.
    EXPECT_FALSE(mApp.WindowProc(WindowMessage{window, WM_MOUSEMOVE, 0, 10}));
    EXPECT_FALSE(mApp.WindowProc(WindowMessage{window, WM_MOUSEMOVE, 0, 11}));
    EXPECT_TRUE(mApp.mMessageQueue.empty());

    // A key press is accepted and, once the messages are pumped and drained, ends the screen
    // saver.
    EXPECT_TRUE(mApp.WindowProc(WindowMessage{window, WM_KEYDOWN, 'A', 0}));
    mApp.PumpMessages();
    while (mApp.ProcessDeferredMessages()) {
    }
    EXPECT_TRUE(mApp.mShutdown);
}

} // namespace
