// The GameApp layer on its own, without the game's content: pausing, the
// voice volume's setting, properties, developer codes, the grey image, the
// start-up sequence without an intro, the end of loading, the save folder
// and the clean-up.
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/PathUtils.h"
#include "graphics/Image.h"
#include "menus/MenuHost.h"
#include "menus/PopupMenu.h"
#include "menus/TitleScreen.h"
#include "platform/SettingsStore.h"
#include "resources/ConstantTables.h"
#include "tests/app/HeadlessApp.h"
#include "tests/graphics/RecordingDestination.h"
#include "widgets/Board.h"
#include "widgets/WidgetManager.h"

namespace {

using testing_support::Headless;
using testing_support::HeadlessAppTest;

// Builds the real GameApp through the headless wrapper under the product name, version and 1280 x
// 720 size that the first test reads back.
class TestGameApp : public Headless<GameApp> {
public:
    TestGameApp() : Headless<GameApp>("Plenova", "v1.0", 1280, 720) {}
};

// Writes down what the pause does to it.
class TestBoard : public Board {
public:
    // Both menu calls are emptied, so pausing the board opens nothing, and only its mPaused flag
    // is checked.
    void ShowMainMenu() override {}
    void ShowLevelSelectMenu() override {}
};

// Each test gets a fresh TestGameApp; the base fixture supplies mUserFolders, whose config folder
// the settings tests open.
class GameAppTest : public HeadlessAppTest {
protected:
    TestGameApp mApp;
};

TEST_F(GameAppTest, TheGameIsNamedAndSetUpAsTheApplication)
{
    // Constructing the app is enough to make it the global game app, the app base and the menu
    // host; Init is not needed.
    EXPECT_EQ(gGameApp, &mApp);
    EXPECT_EQ(gAppBase, &mApp);
    EXPECT_EQ(&GetMenuHost(), static_cast<MenuHost*>(&mApp));
    EXPECT_EQ(mApp.mProductName, "Plenova");
    EXPECT_EQ(mApp.mProductVersion, "v1.0");
    EXPECT_EQ(mApp.mWindowTitle, "Plenova");
    EXPECT_EQ(mApp.mCompanyName, "Kovatro");
    EXPECT_EQ(mApp.mRegistryKey, "Kovatro\\Plenova");
    EXPECT_EQ(mApp.GetAppWidth(), 1280);
    EXPECT_EQ(mApp.GetAppHeight(), 720);
    EXPECT_DOUBLE_EQ(mApp.mVoiceVolume, 0.85);
    EXPECT_TRUE(mApp.mCustomCursors);
    EXPECT_FALSE(mApp.mWindowed);
    EXPECT_TRUE(mApp.mShowIntro);
}

// The user's data folder could not be had (which was told): the saves then
// go nowhere, not beside the program.
TEST_F(GameAppTest, WithoutADataFolderThereIsNoSaveFolder)
{
    testing_support::TempFolder programFolder;
    mApp.mProgramFolder = programFolder.Path().string();
    const std::string previous = GetAppDataFolder();
    // With the data folder empty, GetSaveFolder answers "" instead of falling back to
    // mProgramFolder. The previous folder is restored before the emptiness check so a failure
    // cannot leak into later tests.
    SetAppDataFolder("");
    EXPECT_EQ(mApp.GetSaveFolder(), "");
    SetAppDataFolder(previous);
    EXPECT_TRUE(std::filesystem::is_empty(programFolder.Path()));
}

TEST_F(GameAppTest, LosingTheFocusPausesOnceMoreEachTimeAndGainingItOnceLess)
{
    struct Case {
        const char* name;
        std::vector<bool> changes;
        int64_t previewParent;
        bool pauseOnFocusLoss;
        int count;
    };
    const Case cases[] = {
        {"lost twice, gained once", {true, true, false}, 0, true, 1},
        {"gained while running", {false}, 0, true, 0},
        {"lost and gained", {true, false}, 0, true, 0},
        {"in a screen-saver preview", {true, true}, 7, true, 0},
        {"without pausing on focus loss", {true}, 0, false, 0},
    };
    // The board is added to the widget manager and set as mBoard, so SetPaused can reach it
    // through the cases.
    auto* board = new TestBoard();
    mApp.mWidgetManager->AddChild(board);
    mApp.mBoard = board;
    for (const Case& c : cases) {
        // mApp is shared by every case, so the count is reset each time. As the cases show, losing
        // focus adds one and gaining it takes one away, never below zero: gained while running
        // stays at 0. A nonzero preview parent, or pausing on focus loss turned off, leaves the
        // count at 0.
        mApp.mPauseCount = 0;
        mApp.mPreviewParent = c.previewParent;
        mApp.mPauseOnFocusLoss = c.pauseOnFocusLoss;
        for (bool paused : c.changes)
            mApp.SetPaused(paused);
        EXPECT_EQ(mApp.mPauseCount, c.count) << c.name;
        EXPECT_EQ(mApp.IsAppPaused(), c.count > 0) << c.name;
        // The board's flag is checked only for cases where a change could reach it.
        if (!c.changes.empty() && c.previewParent == 0 && c.pauseOnFocusLoss) {
            EXPECT_EQ(board->mPaused, c.count > 0) << c.name;
        }
    }
    // mBoard is cleared so the app no longer refers to the board once the test ends.
    mApp.mBoard = nullptr;
}

TEST_F(GameAppTest, TheFocusedMenuPausesWithTheApplication)
{
    auto* menu = new Menu(nullptr, false, false);
    mApp.AddDialog(menu);
    ASSERT_TRUE(menu->IsFocused());

    // Losing focus takes focus from the top dialog and pauses it; gaining focus gives both back.
    mApp.AppLostFocus();
    EXPECT_FALSE(menu->IsFocused());
    EXPECT_TRUE(menu->IsPaused());
    mApp.AppGotFocus();
    EXPECT_TRUE(menu->IsFocused());
    EXPECT_FALSE(menu->IsPaused());
}

TEST_F(GameAppTest, TheVoiceVolumeIsKeptAsTheNearestWholePercent)
{
    // With nothing stored, reading keeps the 0.85 default.
    mApp.ReadFromRegistry();
    EXPECT_DOUBLE_EQ(mApp.mVoiceVolume, 0.85) << "without a stored value";
    platform::SettingsStore store(mUserFolders.Path() / "config" / "Kovatro" / "Plenova");
    constexpr const char* kKey = "SOFTWARE\\Kovatro\\Plenova";
    struct Case {
        double volume;
        uint32_t stored;
    };
    // The volume is stored rounded to the nearest whole percent: 0.855 becomes 86, 0.854 becomes
    // 85.
    for (const Case c : {Case{0.855, 86}, Case{0.854, 85}, Case{0.58, 58}, Case{0.0, 0}, Case{1.0, 100}}) {
        mApp.mVoiceVolume = c.volume;
        mApp.WriteToRegistry();
        uint32_t stored = 0;
        ASSERT_TRUE(store.ReadDWord(kKey, "VoiceVolume", stored));
        EXPECT_EQ(stored, c.stored) << c.volume;
    }

    // A stored percent is written back as it was read: 29, 57 and 58 are the
    // ones a hair under their percent once read.
    for (const uint32_t percent : {0u, 29u, 57u, 58u, 100u}) {
        // The percent is written straight into the store, then read and written by the app. The
        // value must survive the trip through a double, so writing must round, not cut: 29 read
        // back as just under 0.29 would otherwise be stored as 28.
        ASSERT_TRUE(store.WriteDWord(kKey, "VoiceVolume", percent));
        mApp.ReadFromRegistry();
        mApp.WriteToRegistry();
        uint32_t stored = 0;
        ASSERT_TRUE(store.ReadDWord(kKey, "VoiceVolume", stored));
        EXPECT_EQ(stored, percent);
    }
}

TEST_F(GameAppTest, TheVoiceVolumeIsTakenAndWrittenOnlyAsAPercent)
{
    platform::SettingsStore store(mUserFolders.Path() / "config" / "Kovatro" / "Plenova");
    constexpr const char* kKey = "SOFTWARE\\Kovatro\\Plenova";
    // Stored values above 100, up to the largest 32-bit ones, are rejected, and the volume keeps
    // what it had.
    for (const uint32_t damaged : {101u, 0xFFFFFFFFu, 0x80000000u}) {
        ASSERT_TRUE(store.WriteDWord(kKey, "VoiceVolume", damaged));
        mApp.mVoiceVolume = 0.85;
        mApp.ReadFromRegistry();
        EXPECT_DOUBLE_EQ(mApp.mVoiceVolume, 0.85) << damaged;
    }
    // A volume above 1.0 is written as 100, the top of the range.
    mApp.mVoiceVolume = 7.0;
    mApp.WriteToRegistry();
    uint32_t stored = 0;
    ASSERT_TRUE(store.ReadDWord(kKey, "VoiceVolume", stored));
    EXPECT_EQ(stored, 100u);
}

TEST_F(GameAppTest, PropertiesAnswerTheirExactNamesOnly)
{
    struct Case {
        const char* name;
        const char* value;
    };
    // support-shader follows gShadersAvailable. The other names are matched case-sensitively:
    // "Debug" and unknown names answer "".
    const std::string shaders = gShadersAvailable ? "1" : "0";
    for (const Case& c : {Case{"debug", "0"}, Case{"Debug", ""}, Case{"mac", "0"}, Case{"untimed", ""},
                          Case{"support-shader", shaders.c_str()}})
        EXPECT_EQ(mApp.GetAppProperty(c.name), c.value) << c.name;
}

TEST_F(GameAppTest, TheCodeToReadTheConstantsAgainWaitsForTheLoadingToEnd)
{
    const testing_support::TempFolder data;
    // The constants file is written under the temp folder, and the working folder is moved there
    // so its relative path resolves.
    data.WriteFile("properties/constants.xml", R"(<constants><int tag="retuned" value="7"/></constants>)");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(data.Path());

    // Before mLoaded is set, the code is ignored, so the new constant is not defined yet.
    mApp.HandleDeveloperCode("wexlonda");
    EXPECT_FALSE(IntConstantTable().IsDefined("retuned")) << "the loading thread may still be filling the tables";
    mApp.mLoaded = true;
    mApp.HandleDeveloperCode("wexlonda");
    EXPECT_EQ(LookupIntConstant("retuned"), 7);
    // An unknown code changes nothing, while "zimbrole" sets mShutdown.
    mApp.HandleDeveloperCode("abcdefgh");
    EXPECT_FALSE(mApp.mShutdown);
    mApp.HandleDeveloperCode("zimbrole");
    EXPECT_TRUE(mApp.mShutdown);
    // The working folder is restored here; the EXPECTs above do not stop the test early.
    std::filesystem::current_path(before);
}

TEST(GameAppGreyTest, GreyKeepsTheAlphaAndWeighsGreenMost)
{
    SizedImages images;
    Image* image = images.Make(4, 1);
    const uint32_t pixels[] = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF};
    std::copy(std::begin(pixels), std::end(pixels), image->GetBits());
    // Each channel is replaced by the weighted grey, and alpha is kept as it was. Pure red gives
    // 0x4C, pure green 0x96 and pure blue 0x1B, so green weighs most, and white stays white.
    GameApp::MakeGrayscale(*image);
    const uint32_t* grey = image->GetBits();
    EXPECT_EQ(grey[0], 0x804C4C4Cu);
    EXPECT_EQ(grey[1], 0xFF969696u);
    EXPECT_EQ(grey[2], 0x401B1B1Bu);
    EXPECT_EQ(grey[3], 0xFFFFFFFFu);
}

TEST_F(GameAppTest, WithoutTheIntroTheTitleScreenComesFirstAndLoadingCountsAtLeastOneStep)
{
    mApp.mShowIntro = false;
    mApp.Init();

    // Without the intro, Init goes straight to step 101 and registers the title screen as a dialog
    // under its own id. With no data files, the loading total is one step.
    EXPECT_EQ(mApp.mSplashStep, 101);
    TitleScreen* title = mApp.mLoadingScreen;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(mApp.GetDialog(title->mId), title);
    EXPECT_EQ(mApp.mLoadingStepsTotal, 1) << "no data files: the constants step alone";
    EXPECT_FALSE(mApp.mLoadingDone);
}

// Refreshes are written down.
class RecordingTitle : public TitleScreen {
public:
    // Keeps a reference to the app's counter, so the app must outlive the screen.
    explicit RecordingTitle(int& refreshes) : TitleScreen(nullptr), mRefreshes(refreshes) {}
    void Refresh() override { ++mRefreshes; }
    int& mRefreshes;
};

class TitleRecordingApp : public TestGameApp {
public:
    // ShowSplash builds its title screen through this factory, so every refresh is counted.
    TitleScreen* CreateTitleScreen() override { return new RecordingTitle(mRefreshes); }
    int mRefreshes = 0;
};

// Uses the plain fixture because each case builds and destroys its own app.
TEST_F(HeadlessAppTest, TheTitleScreenHearsOfTheEndOfLoadingWhenItComesAndWhenItIsThere)
{
    struct Case {
        const char* name;
        bool loadedBeforeTitle;
        bool shutdownPending;
        int refreshes;
        bool done;
    };
    const Case cases[] = {
        {"loaded while a splash shows", true, false, 1, true},
        {"loaded on the title screen", false, false, 1, true},
        {"loaded with a shut-down pending", false, true, 0, false},
    };
    for (const Case& c : cases) {
        TitleRecordingApp app;
        app.mShowIntro = false;
        app.mSplashStep = 100;
        // When a shutdown is pending, the end of loading neither refreshes the title nor marks
        // loading done.
        app.mShutdownRequested = c.shutdownPending;
        // Loading can end before ShowSplash or after it; either order gives one refresh.
        if (c.loadedBeforeTitle)
            app.LoadingCompleted();
        app.ShowSplash();
        if (!c.loadedBeforeTitle)
            app.LoadingCompleted();
        EXPECT_EQ(app.mRefreshes, c.refreshes) << c.name;
        EXPECT_EQ(app.mLoadingDone, c.done) << c.name;
    }
}

TEST_F(HeadlessAppTest, TheEndLetsTheScreensGoFirstAndLeavesNoApplicationBehind)
{
    {
        // The app is scoped so that leaving the block destroys it along with its menus.
        TestGameApp app;
        app.Init();
        const size_t startScreens = app.GetMenuStack().GetMenus().size();
        app.AddDialog(new PopupMenu(nullptr));
        app.AddDialog(new Menu(nullptr, false, false));
        ASSERT_EQ(app.GetMenuStack().GetMenus().size(), startScreens + 2);
    }
    // Destruction clears both globals and empties the menu stack that GetMenuHost still reaches.
    EXPECT_EQ(gGameApp, nullptr);
    EXPECT_EQ(gAppBase, nullptr);
    EXPECT_EQ(GetMenuHost().GetMenuStack().GetMenus().size(), 0u);
}

} // namespace
