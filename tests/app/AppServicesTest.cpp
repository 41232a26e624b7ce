/*
 * Tests of the application's own services on a ZanduAppBase made without a window: mute counts and
 * volumes as they reach a silent sound manager and recorded music, the dialog registry with its
 * modal layers and deferred deletes, the debug keys, opening addresses through a replaceable
 * opener, and the crash information text. Each fixture hands the application recording objects
 * that append to a vector the test owns, so a test reads back the calls in the order the
 * application made them. Messages and deletions are deferred, so tests call
 * ProcessDeferredMessages until it returns false, or ProcessDeferredDeletes, before they check the
 * effects.
 */
#include "app/Dialog.h"
#include "app/PathUtils.h"
#include "app/Profiler.h"
#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "tests/audio/ClickSound.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"
#include "widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using ::testing::ElementsAre;

// Writes down what the application asks of its music.
class RecordingMusic : public MusicInterface {
public:
    explicit RecordingMusic(std::vector<std::string>& calls) : mCalls(calls) {}
    // Formats to two decimals, so a volume of 0.85 is recorded as "Volume 0.85" and a mute as
    // "Volume 0.00".
    void SetVolume(double volume) override { mCalls.push_back(StrFormat("Volume %.2f", volume)); }
    void SetMasterVolume(double volume) override { mCalls.push_back(StrFormat("Master %.2f", volume)); }
    void PauseAllMusic() override { mCalls.push_back("PauseAll"); }
    void ResumeAllMusic() override { mCalls.push_back("ResumeAll"); }

private:
    // Holds a reference, so the vector it writes to must outlive this object.
    std::vector<std::string>& mCalls;
};

// The application without a window, with a silent sound manager and
// recorded music.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest()
    {
        // Installs the DSoundManager made on null; EffectVolume() below depends on this exact type
        // for its static_cast.
        mApp.mSoundManager = std::make_unique<DSoundManager>(nullptr);
        mApp.mMusicInterface = std::make_unique<RecordingMusic>(mMusic);
    }

    // The static_cast holds only while the constructor's DSoundManager is still installed; a test
    // that swaps the manager must not call this.
    double EffectVolume() { return static_cast<DSoundManager&>(*mApp.mSoundManager).EffectVolume(); }

    // Declared before mApp, so it is built first and destroyed last: the RecordingMusic the
    // application owns writes into it until the application is gone.
    std::vector<std::string> mMusic;
    ZanduAppBase mApp;
};

// --- volumes and muting ---

TEST_F(ServicesTest, MutesAreCounted)
{
    // Two mutes of different kinds followed by one Unmute(true) leave the application muted: each
    // Mute records a zero volume and a pause, and the Unmute still records zero volume before its
    // resume because one mute remains.
    mApp.Mute(false);
    mApp.Mute(true);
    mApp.Unmute(true);
    EXPECT_TRUE(mApp.IsMuted());
    EXPECT_EQ(EffectVolume(), 0.0);
    EXPECT_THAT(mMusic, ElementsAre("Volume 0.00", "PauseAll", "Volume 0.00", "PauseAll", "Volume 0.00", "ResumeAll"));

    mMusic.clear();
    // Undoing the last mute restores the default volume, 0.85, to both the effects and the music.
    mApp.Unmute(false);
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_DOUBLE_EQ(EffectVolume(), 0.85);
    EXPECT_THAT(mMusic, ElementsAre("Volume 0.85", "ResumeAll"));
}

TEST_F(ServicesTest, UnmuteWithoutAMuteStillResumesAndReapplies)
{
    // With no mute to undo, both counts stay at zero rather than going below it, yet the default
    // volume is reapplied and the music resumed.
    mApp.Unmute(false);
    EXPECT_EQ(mApp.mMuteCount, 0);
    EXPECT_EQ(mApp.mAutoMuteCount, 0);
    EXPECT_THAT(mMusic, ElementsAre("Volume 0.85", "ResumeAll"));
}

TEST_F(ServicesTest, VolumeSetWhileMutedIsAppliedWhenTheMuteEnds)
{
    mApp.Mute(false);
    mMusic.clear();
    // While muted, new volumes are stored but not applied: the music is given 0.00 again and the
    // effects stay at 0.
    mApp.SetMusicVolume(0.5);
    mApp.SetSfxVolume(0.25);
    EXPECT_THAT(mMusic, ElementsAre("Volume 0.00"));
    EXPECT_EQ(EffectVolume(), 0.0);

    mMusic.clear();
    // Ending the mute applies the stored values, 0.5 and 0.25, not the defaults.
    mApp.Unmute(false);
    EXPECT_THAT(mMusic, ElementsAre("Volume 0.50", "ResumeAll"));
    EXPECT_DOUBLE_EQ(EffectVolume(), 0.25);
}

TEST_F(ServicesTest, MasterVolumeReachesTheMusicToo)
{
    // Only "Master 0.40" reaches the music, with no SetVolume or pause call, and the same 0.4 is
    // expected in mSfxVolume.
    mApp.SetMasterVolume(0.4);
    EXPECT_DOUBLE_EQ(mApp.GetMasterVolume(), 1.0); // no output to attenuate
    EXPECT_DOUBLE_EQ(mApp.mSfxVolume, 0.4);
    EXPECT_THAT(mMusic, ElementsAre("Master 0.40"));
}

// --- dialogs ---

class TestDialog : public Dialog {
public:
    // Sets the inherited mModal flag, which decides whether adding the dialog pushes a modal layer
    // and runs the open hook.
    TestDialog(bool modal, std::vector<std::string>& events, std::string name) : mEvents(events), mName(std::move(name))
    {
        mModal = modal;
    }
    // Logging destruction lets a test see when a dialog handed to the application is actually
    // deleted.
    ~TestDialog() override { mEvents.push_back("deleted " + mName); }
    void DialogAdded() override { mEvents.push_back("added " + mName); }

private:
    std::vector<std::string>& mEvents;
    std::string mName;
};

// Records the hooks the application runs when a modal dialog comes or goes, so their order against
// DialogAdded can be checked.
class HookRecordingApp : public ZanduAppBase {
public:
    explicit HookRecordingApp(std::vector<std::string>& events) : mEvents(events) {}
    void ModalOpenHook() override { mEvents.push_back("modal open"); }
    void ModalCloseHook() override { mEvents.push_back("modal close"); }

private:
    std::vector<std::string>& mEvents;
};

class DialogTest : public ::testing::Test {
protected:
    // Returns a raw pointer whose ownership passes to the application on AddDialog or
    // AddDialogWithId; the tests never delete it themselves.
    TestDialog* Make(bool modal, const std::string& name) { return new TestDialog(modal, mEvents, name); }
    // A dialog counts as in the tree when its parent is the widget manager itself.
    bool InTree(Widget* widget) const { return widget->mParent == mApp.mWidgetManager.get(); }
    // Counts the modal layers on the widget manager's stack.
    size_t ModalLayers() const { return mApp.mWidgetManager->mModalLayers.size(); }

    // Outlives the application, whose end deletes the dialogs left.
    std::vector<std::string> mEvents;
    HookRecordingApp mApp{mEvents};
};

TEST_F(DialogTest, ModalDialogGetsALayerAndHearsThatItWasAdded)
{
    TestDialog* dialog = Make(true, "a");
    mApp.AddDialog(dialog);

    EXPECT_EQ(mApp.GetDialog(dialog->mId), dialog);
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_TRUE(InTree(dialog));
    ASSERT_EQ(ModalLayers(), 1u);
    EXPECT_EQ(mApp.mWidgetManager->mModalLayers.back().mWidget, dialog);
    // The open hook runs before DialogAdded, and the new dialog becomes the top modal layer.
    EXPECT_THAT(mEvents, ElementsAre("modal open", "added a"));
}

TEST_F(DialogTest, NonModalDialogGetsNoLayer)
{
    // A non-modal dialog is added and told so, but no layer is pushed and no modal hook runs.
    mApp.AddDialogWithId(7, Make(false, "a"));
    EXPECT_EQ(ModalLayers(), 0u);
    EXPECT_THAT(mEvents, ElementsAre("added a"));
}

TEST_F(DialogTest, NewDialogUnderAUsedIdReplacesAndDeletesTheEarlier)
{
    TestDialog* first = Make(true, "first");
    TestDialog* second = Make(true, "second");
    mApp.AddDialogWithId(5, first);
    mApp.AddDialogWithId(5, second);
    // Replacing under id 5 closes the first dialog's layer and runs its close hook at once, while
    // its deletion waits for this call, which is why "deleted first" comes last.
    mApp.ProcessDeferredDeletes();

    EXPECT_EQ(mApp.GetDialog(5), second);
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_THAT(mEvents, ElementsAre("modal open", "added first", "modal close", "modal open", "added second",
                                          "deleted first"));
    ASSERT_EQ(ModalLayers(), 1u);
    EXPECT_EQ(mApp.mWidgetManager->mModalLayers.back().mWidget, second);
}

TEST_F(DialogTest, DialogAddedAgainUnderItsOwnIdStaysAlive)
{
    TestDialog* dialog = Make(true, "a");
    mApp.AddDialogWithId(5, dialog);
    // Re-adding the same pointer under its own id changes nothing: no hooks, no second layer and,
    // even after the deferred deletes, no deletion.
    mApp.AddDialogWithId(5, dialog);
    mApp.ProcessDeferredDeletes();

    EXPECT_EQ(mApp.GetDialog(5), dialog);
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_TRUE(InTree(dialog));
    EXPECT_THAT(mEvents, ElementsAre("modal open", "added a"));
    ASSERT_EQ(ModalLayers(), 1u);
}

TEST_F(DialogTest, KillWithoutRemovingOnlyUnregistersAndPopsTheLayer)
{
    TestDialog* dialog = Make(true, "a");
    mApp.AddDialogWithId(3, dialog);

    // With both flags false the dialog leaves the registry and its modal layer and the close hook
    // runs, but it stays in the tree and is not deleted.
    EXPECT_TRUE(mApp.KillDialogEx(3, false, false));
    mApp.ProcessDeferredDeletes();

    EXPECT_EQ(mApp.GetDialog(3), nullptr);
    EXPECT_TRUE(mApp.mDialogList.empty());
    EXPECT_TRUE(InTree(dialog));
    EXPECT_EQ(ModalLayers(), 0u);
    EXPECT_THAT(mEvents, ElementsAre("modal open", "added a", "modal close"));
}

TEST_F(DialogTest, KillRemovesAndDeletes)
{
    TestDialog* dialog = Make(false, "a");
    mApp.AddDialog(dialog);

    // Killing by widget pointer takes the dialog out of the tree and, after
    // ProcessDeferredDeletes, deletes it.
    EXPECT_TRUE(mApp.KillDialogWidget(dialog));
    mApp.ProcessDeferredDeletes();

    EXPECT_EQ(mApp.GetDialogCount(), 0);
    EXPECT_TRUE(mApp.mWidgetManager->mChildren.empty());
    EXPECT_THAT(mEvents, ElementsAre("added a", "deleted a"));
}

TEST_F(DialogTest, KillingTheTopModalDialogPutsTheLayerBelowBackInForce)
{
    TestDialog* lower = Make(true, "lower");
    TestDialog* upper = Make(true, "upper");
    mApp.AddDialog(lower);
    mApp.AddDialog(upper);

    // Removing the upper modal dialog pops its layer; the lower dialog is then expected back as
    // the base modal widget, with the default below-modal remove flags restored.
    EXPECT_TRUE(mApp.KillDialog(upper->mId));

    ASSERT_EQ(ModalLayers(), 1u);
    EXPECT_EQ(mApp.mWidgetManager->mBaseModalWidget, lower);
    EXPECT_EQ(mApp.mWidgetManager->mBelowModalFlagsMod.mRemoveFlags,
              mApp.mWidgetManager->mDefaultBelowModalFlagsMod.mRemoveFlags);
}

TEST_F(DialogTest, KillingAnUnknownIdChangesNothing)
{
    mApp.AddDialogWithId(1, Make(true, "a"));
    // Id 2 was never used, so KillDialog returns false and the dialog under id 1 keeps its
    // registration and its layer.
    EXPECT_FALSE(mApp.KillDialog(2));
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_EQ(ModalLayers(), 1u);
}

// --- debug keys ---

struct DebugKeyCase {
    const char* name;
    // A virtual key code, or a character such as 'A', passed to HandleDebugKey as an int.
    uint32_t key;
    // Shift and Ctrl are not arguments: the test writes them into the widget manager's key-down
    // table before the call.
    bool shift;
    bool ctrl;
    double speedBefore;
    // Whether HandleDebugKey is expected to report the key as used up.
    bool consumed;
    bool waitForVSync;
    double speedAfter;
    // Expected mDebugStepMode afterwards; every case starts it at 2, so a 2 here means the key
    // left it unchanged.
    int stepMode;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DebugKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class DebugKeyTable : public ::testing::TestWithParam<DebugKeyCase> {};

TEST_P(DebugKeyTable, ChangesItsStateAndSaysWhetherTheKeyIsUsedUp)
{
    const DebugKeyCase& c = GetParam();
    // A fresh application for each case, so a toggle such as the vsync wait starts from its
    // default, false as the F5 row shows.
    ZanduAppBase app;
    app.mDebugStepMode = 2;
    app.mSpeedFactor = c.speedBefore;
    app.mWidgetManager->mKeyDown[VK_SHIFT] = c.shift;
    app.mWidgetManager->mKeyDown[VK_CONTROL] = c.ctrl;

    EXPECT_EQ(app.HandleDebugKey(static_cast<int>(c.key)), c.consumed);
    EXPECT_EQ(app.mWaitForVSync, c.waitForVSync);
    EXPECT_EQ(app.mSpeedFactor, c.speedAfter);
    EXPECT_EQ(app.mDebugStepMode, c.stepMode);
}

// Ctrl+F10 toggles between 1.0 and 0.25: any speed other than 0.25, such as 2.0, goes to 0.25, and
// 0.25 goes back to 1.0. F1 flips the vsync wait yet reports the key as not used up, F10 alone
// sets step mode 1 and Shift+F10 sets 0.
INSTANTIATE_TEST_SUITE_P(
    DebugKeys, DebugKeyTable,
    ::testing::Values(DebugKeyCase{"F1TogglesVSyncWait", VK_F1, false, false, 1.0, false, true, 1.0, 2},
                      DebugKeyCase{"F5KeepsEverything", VK_F5, false, false, 1.0, false, false, 1.0, 2},
                      DebugKeyCase{"F10RunsOneStep", VK_F10, false, false, 1.0, true, false, 1.0, 1},
                      DebugKeyCase{"ShiftF10RunsFreely", VK_F10, true, false, 1.0, true, false, 1.0, 0},
                      DebugKeyCase{"CtrlF10SlowsDown", VK_F10, false, true, 1.0, true, false, 0.25, 2},
                      DebugKeyCase{"CtrlF10FromSlowMotion", VK_F10, false, true, 0.25, true, false, 1.0, 2},
                      DebugKeyCase{"CtrlF10FromAnotherSpeed", VK_F10, false, true, 2.0, true, false, 0.25, 2},
                      DebugKeyCase{"OtherKeysPass", 'A', false, false, 1.0, false, false, 1.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugKeyTest, F2StartsTheProfilerAndThenReportsIt)
{
    ZanduAppBase app;
    EXPECT_FALSE(app.HandleDebugKey(VK_F2));
    // gProfiler is global; the second press turns it off again, so later tests find it inactive.
    EXPECT_TRUE(gProfiler.IsActive());
    EXPECT_FALSE(app.HandleDebugKey(VK_F2));
    EXPECT_FALSE(gProfiler.IsActive());
    EXPECT_THAT(gProfiler.GetReport(), ::testing::StartsWith("Total Time: "));
}

// Ctrl+Alt+D is confirmed with the framework's click; 'D' alone is no toggle.
TEST(DebugKeyTest, CtrlAltDTogglesTheDebugKeysWithAClick)
{
    // The click fixture supplies a sound manager that records whether its click was played.
    testing_support::ClickSound click;
    ZanduAppBase app;
    app.mSoundManager = click.MakeManager();
    // Each press goes through WindowProc, then the deferred queue is drained until
    // ProcessDeferredMessages returns false, so the key's effect is complete before the checks.
    const auto press = [&app](uint32_t message) {
        app.WindowProc(WindowMessage{0, message, 'D', 0});
        while (app.ProcessDeferredMessages()) {
        }
    };
    press(WM_KEYDOWN);
    EXPECT_FALSE(app.mDebugKeysEnabled);
    EXPECT_FALSE(click.Heard());

    // With Ctrl and Alt (VK_MENU) held, 'D' arrives as WM_SYSKEYDOWN; each such press flips the
    // flag, first on then off, and plays the click.
    app.mWidgetManager->mKeyDown[VK_CONTROL] = true;
    app.mWidgetManager->mKeyDown[VK_MENU] = true;
    for (const bool enabled : {true, false}) {
        press(WM_SYSKEYDOWN);
        EXPECT_EQ(app.mDebugKeysEnabled, enabled);
        EXPECT_TRUE(click.Heard());
    }
}

// --- URLs ---

class UrlTest : public ::testing::Test {
protected:
    UrlTest()
    {
        // Points the app data folder at a fresh temp folder; mOldDataFolder already holds the
        // earlier value because member initializers run before this body.
        SetAppDataFolder(mDataFolder.Slashed());
        // Records each argument vector and reports success instead of starting a process, so tests
        // see exactly what would be launched.
        mApp.mUrlOpener = [this](const std::vector<std::string>& arguments) {
            mSpawned.push_back(arguments);
            return true;
        };
    }
    // Restores the global data folder so that later tests see the folder they started with.
    ~UrlTest() override { SetAppDataFolder(mOldDataFolder); }

    // Declared first, so it reads the folder before the constructor body changes it.
    std::string mOldDataFolder = GetAppDataFolder();
    testing_support::TempFolder mDataFolder;
    ZanduAppBase mApp;
    std::vector<std::vector<std::string>> mSpawned;
};

TEST_F(UrlTest, WebAddressIsHandedToTheOpenerOnceWhilePending)
{
    // The second call while the first is pending returns true without calling the opener again,
    // and the address, blank included, goes to the opener as one argument after "xdg-open".
    EXPECT_TRUE(mApp.OpenURL("https://example.com/a b", false));
    EXPECT_TRUE(mApp.OpenURL("https://example.com/a b", false));
    EXPECT_TRUE(mApp.mUrlOpenPending);
    ASSERT_EQ(mSpawned.size(), 1u);
    EXPECT_THAT(mSpawned[0], ElementsAre("xdg-open", "https://example.com/a b"));
}

TEST_F(UrlTest, AnythingButWebAddressesAndOwnPagesIsRefused)
{
    // The refused list covers other schemes, bare paths, shell punctuation, an address with no
    // host, an embedded newline, a file in the data folder that is not a page, a path that climbs
    // out of it with "..", and a page outside it; none may reach the opener or start a shutdown,
    // even with the shutdown flag set.
    const std::string outside = testing_support::TempFolder().WriteFile("page.html", "<html>").string();
    mDataFolder.WriteFile("notes.txt", "text");
    mDataFolder.WriteFile("_dump/imagelist.html", "<html>");
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("/etc/passwd"), std::string("xdg-open; rm -rf ~"),
          std::string("javascript:alert(1)"), std::string("http://"), std::string("https://a\nb"),
          mDataFolder.Slashed() + "notes.txt", mDataFolder.Slashed() + "_dump/../../" + outside, outside}) {
        EXPECT_FALSE(mApp.OpenURL(url, true)) << url;
        EXPECT_FALSE(mApp.mUrlOpenPending) << url;
    }
    EXPECT_TRUE(mSpawned.empty());
    EXPECT_FALSE(mApp.mShutdown);
}

TEST_F(UrlTest, PageInTheDataFolderOpensAsAFileAddress)
{
    const std::string page = mDataFolder.WriteFile("_dump/imagelist.html", "<html>").string();
    EXPECT_TRUE(mApp.OpenURL(mDataFolder.Slashed() + "_dump\\imagelist.html", false));
    ASSERT_EQ(mSpawned.size(), 1u);
    EXPECT_THAT(mSpawned[0], ElementsAre("xdg-open", "file://" + page));
}

// The data folder and the pages in it are program paths, 8-bit, with the
// bytes that text cannot spell escaped.
TEST_F(UrlTest, PageInADataFolderOfAnyNameOpens)
{
    // native is the name as created on disk, folder is the same name as the application's program
    // path writes it, and address is the escaped form expected in the file address.
    struct Case { std::string native; std::string folder; std::string address; };
    // In each address the bytes of the native name above plain ASCII become %XX in capitals while
    // letters stay; in the second row's folder each such byte is written as the byte 0x1A followed
    // by its two hex digits.
    const Case cases[] = {
        {"h\xC3\xB6m\xC3\xA9", "h\xF6m\xE9", "h%C3%B6m%C3%A9"},
        {"\xD0\x94\xE5\xB1\xB1", "\x1A" "D0\x1A" "94\x1A" "E5\x1A" "B1\x1A" "B1", "%D0%94%E5%B1%B1"},  // "Д山"
    };
    for (const Case& c : cases) {
        mSpawned.clear();
        mDataFolder.WriteFile(c.native + "/imagelist.html", "<html>");
        // The data folder is set for each case, in program-path form with a trailing slash.
        SetAppDataFolder(mDataFolder.Slashed() + c.folder + "/");
        EXPECT_TRUE(mApp.OpenURL(mDataFolder.Slashed() + c.folder + "/imagelist.html", false)) << c.address;
        ASSERT_EQ(mSpawned.size(), 1u);
        EXPECT_THAT(mSpawned[0], ElementsAre("xdg-open", "file://" + mDataFolder.Slashed() + c.address + "/imagelist.html"));
    }
}

TEST_F(UrlTest, OpenedAddressShutsDownWhenAsked)
{
    ASSERT_TRUE(mApp.OpenURL("http://example.com", true));
    // Only the success callback ends the pending state and, because OpenURL was asked for a
    // shutdown, sets mShutdown.
    mApp.UrlOpenSucceeded("http://example.com");
    EXPECT_FALSE(mApp.mUrlOpenPending);
    EXPECT_TRUE(mApp.mShutdown);
}

TEST_F(UrlTest, FailedOpenKeepsRunning)
{
    // An opener that fails makes OpenURL return false and leaves neither a pending open nor a
    // shutdown, even though a shutdown was asked for.
    mApp.mUrlOpener = [](const std::vector<std::string>&) { return false; };
    EXPECT_FALSE(mApp.OpenURL("http://example.com", true));
    EXPECT_FALSE(mApp.mUrlOpenPending);
    EXPECT_FALSE(mApp.mShutdown);
}

// --- crash information ---

TEST(CrashInfoTest, ListsProductVersionTimeModeAndThread)
{
    // The fake clock is installed before the application is made, so the application takes tick
    // 1000 as its load time.
    testing_support::InstalledFakeClock clock;
    clock.SetTickCount(1000);
    ZanduAppBase app;
    app.mProductName = "Plenova";
    app.mProductVersion = "v1.0";
    app.mWindowed = false;
    app.mMainThreadSystemId = 0x1a2b;
    // Advances by (100*60+2)*60+3 = 360123 seconds, that is 360123000 ms past load, which must
    // print as 100:02:03: the hours do not wrap at 24.
    clock.SetTickCount(1000 + ((100 * 60 + 2) * 60 + 3) * 1000u);

    // Each line ends with CRLF, fullscreen shows Yes because mWindowed is false, and the thread id
    // 0x1a2b prints as uppercase hex with no prefix.
    EXPECT_EQ(app.GetCrashInfoText(), "Product: Plenova\r\n"
                                      "Version: v1.0\r\n"
                                      "Time Loaded: 100:02:03\r\n"
                                      "Fullscreen: Yes\r\n"
                                      "Primary ThreadId: 1A2B\r\n");
}

} // namespace
