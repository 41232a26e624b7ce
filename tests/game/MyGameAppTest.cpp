// The game's application before it starts: its loading steps, the typed
// developer codes on the current player's progress, the "untimed" property
// and the mouse buttons widgets hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/ScriptApplication.h"
#include "game/LevelIntroMenu.h"
#include "game/MyGameApp.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/data/StallData.h"
#include "app/PathUtils.h"
#include "audio/SoundPlayer.h"
#include "tests/app/HeadlessApp.h"
#include "tests/audio/ClickSound.h"
#include "tests/game/GameDataFixture.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

using testing_support::TempFolder;

class MyGameAppTest : public testing_support::HeadlessAppTest {
protected:
    // Twelve default records, so a test can tell whether the levels were reloaded by checking this
    // count.
    MyGameAppTest() { gLevels.assign(12, LevelRecord{}); }
    ~MyGameAppTest() override
    {
        // Clears every global these tests fill, so the next test starts with no levels, no grids
        // and no player.
        ClearStallData();
        gGrids.clear();
        gLevels.clear();
        gCurrentProfileState = nullptr;
    }
    // The player must outlive every call that reads the global; the destructor resets the global.
    void Select(ProfileState& player) { gCurrentProfileState = &player; }

    // Heard through the game's own sound player, as the running game plays it.
    void UseClickSound()
    {
        mApp.mSoundManager = mClick.MakeManager();
        // The player is built on the manager just set, so the manager has to be replaced first.
        mApp.mSoundPlayer = std::make_unique<SoundPlayer>(mApp.mSoundManager.get());
    }

    testing_support::ClickSound mClick;
    // Declared after mClick, so the app, and the sound manager it holds, are destroyed before the
    // click source they were made from.
    testing_support::Headless<MyGameApp> mApp;
};

TEST_F(MyGameAppTest, ItAddsFiveLoadingStepsAndAnswersUntimedForThePlayer)
{
    EXPECT_EQ(mApp.GetLoadingStepCount(), 5);
    EXPECT_EQ(mApp.GetAppProperty("untimed"), "0") << "no player selected";
    ProfileState player;
    player.untimed = true;
    Select(player);
    EXPECT_EQ(mApp.GetAppProperty("untimed"), "1");
    EXPECT_EQ(mApp.GetAppProperty("debug"), "0") << "other names go to the framework";
}

TEST_F(MyGameAppTest, TheUnlockCodeOpensEveryLevelAndMarksThoseBeforeTheLastDone)
{
    testing_support::LoadPlayableLevels(12);
    ProfileState player;
    // Level 3 already has an expert result and level 11 is reached but not won.
    player.levelStates = {{3, kLevelDoneExpert}, {11, kLevelNotDone}};
    Select(player);
    mApp.HandleDeveloperCode(MyGameApp::kUnlockCode);
    // The last of the twelve levels becomes the last reached. Each earlier level is marked done,
    // but a better result already there is kept, and the last level itself stays unwon.
    EXPECT_EQ(player.lastLevel, 11);
    EXPECT_EQ(player.GetLevelState(0), kLevelDoneExpert);
    EXPECT_EQ(player.GetLevelState(1), kLevelDone);
    EXPECT_EQ(player.GetLevelState(3), kLevelDoneExpert) << "a better result stays";
    EXPECT_EQ(player.GetLevelState(10), kLevelDone);
    EXPECT_EQ(player.GetLevelState(11), kLevelNotDone);

    // The expert code marks all twelve levels expert, the last one included.
    mApp.HandleDeveloperCode(MyGameApp::kExpertCode);
    for (int level = 0; level < 12; ++level)
        EXPECT_EQ(player.GetLevelState(level), kLevelDoneExpert) << level;
}

TEST_F(MyGameAppTest, TheSoundTestCodeClicks)
{
    UseClickSound();
    mApp.HandleDeveloperCode(MyGameApp::kSoundTestCode);
    // With no player selected the code does nothing.
    EXPECT_FALSE(mClick.Heard()) << "no player selected";
    ProfileState player;
    Select(player);
    mApp.HandleDeveloperCode(MyGameApp::kSoundTestCode);
    EXPECT_TRUE(mClick.Heard());
}

// The last level opened is the last one the game offers.
TEST_F(MyGameAppTest, TheUnlockCodeOpensNoLevelBeyondThePlayableOnes)
{
    struct Case {
        const char* name;
        int grids;
        int refused; // -1: none
        int lastLevel;
    };
    // Ten grids leave levels 0 to 9 playable, so the last is 9. Refusing level 11 makes 10 the
    // last. A refused level 4 comes before 11 and does not stop 11 being opened.
    const Case cases[] = {
        {"fewer layouts than rules", 10, -1, 9},
        {"the last level refused", 12, 11, 10},
        {"a level before it refused", 12, 4, 11},
    };
    for (const Case& c : cases) {
        // Reloaded on each case, so a level refused in an earlier case is playable again.
        testing_support::LoadPlayableLevels(12);
        gGrids.resize(static_cast<size_t>(c.grids));
        if (c.refused >= 0)
            gLevels[static_cast<size_t>(c.refused)].time = 0;
        ProfileState player;
        Select(player);
        mApp.HandleDeveloperCode(MyGameApp::kUnlockCode);
        EXPECT_EQ(player.lastLevel, c.lastLevel) << c.name;
    }
}

TEST_F(MyGameAppTest, CodesTypedWithNoPlayerSelectedDoNothing)
{
    mApp.HandleDeveloperCode(MyGameApp::kLevelReloadCode);
    mApp.HandleDeveloperCode(MyGameApp::kUnlockCode);
    // The reload code did not run: the twelve records set up by the fixture are still there.
    EXPECT_EQ(gLevels.size(), 12u);
}

TEST_F(MyGameAppTest, TheLevelsAreNotReloadedWhileALevelIsOpen)
{
    ProfileState player;
    Select(player);
    LevelIntroMenu intro(99, false);
    // An intro on the menu stack counts as an open level, so the reload is refused.
    mApp.GetMenuStack().Add(&intro);
    mApp.HandleDeveloperCode(MyGameApp::kLevelReloadCode);
    EXPECT_EQ(gLevels.size(), 12u);
    // Removed before the intro goes out of scope, since the stack holds its address.
    mApp.GetMenuStack().Remove(&intro, nullptr);

    mApp.HandleDeveloperCode(MyGameApp::kLevelReloadCode);
    // Reloading reads a file the test does not have and leaves no levels.
    EXPECT_TRUE(gLevels.empty()) << "read again, from a file this test does not have";
}

// An intro's preparation registers images with the application: ending the
// run stops it before the application can go, and no level starts from
// what it left.
TEST_F(MyGameAppTest, EndingTheRunStopsTheOpenIntrosPreparation)
{
    ProfileState player;
    Select(player);
    LevelIntroMenu intro(0, false);
    mApp.GetMenuStack().Add(&intro);
    ASSERT_FALSE(intro.GetPreparation().IsDone()) << "it waits for the resources to be asked for";

    mApp.Shutdown();
    EXPECT_TRUE(intro.GetPreparation().IsDone());
    // After shutdown, play opens nothing, so the intro stays the only menu on the stack.
    intro.DoAction("play", "", {});
    EXPECT_EQ(mApp.GetMenuStack().GetMenus(), std::vector<Menu*>{&intro}) << "a level opened";
    mApp.GetMenuStack().Remove(&intro, nullptr);
}

// Hears which presses reach it.
class PressRecorder : public Widget {
public:
    // Sized from the origin, so the presses at (10, 10) fall inside it.
    PressRecorder() { ResizeWidget(0, 0, 100, 100); }
    void MouseDown(int, int, int signedCount) override { presses.push_back(signedCount); }
    std::vector<int> presses;
};

TEST_F(MyGameAppTest, OnlyLeftButtonPressesReachWidgets)
{
    auto* recorder = new PressRecorder;
    mApp.mWidgetManager->AddChild(recorder);
    // Of the counts -1, -2 and 1, only 1 reaches the widget.
    for (int signedCount : {-1, -2, 1})
        mApp.mWidgetManager->OnMouseDown(10, 10, signedCount);
    EXPECT_EQ(recorder->presses, (std::vector<int>{1}));
}

// A player's data folder with the players' file and its backup, as start-up
// finds it.
class MyGameAppExitTest : public testing_support::HeadlessAppTest {
protected:
    MyGameAppExitTest()
    {
        mData.WriteFile("profiles.xml", kPlayers);
        mData.WriteFile("profiles.xml.bak", kOlderPlayers);
        // A folder path ending in a slash. The destructor resets it to empty so later tests use no
        // temporary folder.
        SetAppDataFolder(mData.Slashed());
    }
    ~MyGameAppExitTest() override { SetAppDataFolder(""); }

    std::string Read(const char* name) const { return TempFolder::ReadFile(mData.Path() / name); }

    // Two different players, so a check can tell which file's content ended up where.
    static constexpr const char* kPlayers = "<profiles selected=\"0\"><profile name=\"Ann\"/></profiles>";
    static constexpr const char* kOlderPlayers = "<profiles selected=\"0\"><profile name=\"Al\"/></profiles>";
    TempFolder mData;
};

TEST_F(MyGameAppExitTest, StartUpEndedBeforeThePlayersWereReadSavesNothing)
{
    // Ended before loading: the screen saver's options, a second instance.
    { testing_support::Headless<MyGameApp> app; }
    // A shut-down while the loading thread ran.
    {
        testing_support::Headless<MyGameApp> app;
        app.mShutdownRequested = true;
        // The shutdown is requested before the loading thread runs, so no players are read.
        app.LoadingThreadProc();
    }
    // Both files are unchanged, byte for byte.
    EXPECT_EQ(Read("profiles.xml"), kPlayers);
    EXPECT_EQ(Read("profiles.xml.bak"), kOlderPlayers);
}

TEST_F(MyGameAppExitTest, ThePlayersReadAreSavedAtExit)
{
    {
        testing_support::Headless<MyGameApp> app;
        app.mOwnsDataFolder = true; // as a run that holds the single-instance claim
        app.LoadingThreadProc();
        EXPECT_EQ(app.GetPlayerName(), "Ann");
    }
    // The file read at start becomes the backup.
    EXPECT_EQ(Read("profiles.xml.bak"), kPlayers);
    // The rewritten file has Ann as an open element with children, not the self-closing form
    // written here.
    EXPECT_NE(Read("profiles.xml").find("<profile name=\"Ann\">"), std::string::npos);
}

// The screen saver never holds the single-instance claim, so a game may run
// beside it and save; whichever ends first, the saver writes nothing over the
// game's players.
TEST_F(MyGameAppExitTest, TheScreenSaverSavesNothingWhenItEndsAfterTheGameSaved)
{
    const std::string gamesSave = "<profiles selected=\"0\"><profile name=\"Ann\"><state last-level=\"4\"/></profile></profiles>";
    {
        testing_support::Headless<MyGameApp> saver;
        saver.mScreenSaverMode = true;
        saver.LoadingThreadProc();
        EXPECT_EQ(saver.GetPlayerName(), "Ann");
        // The game running beside it wins a level and saves.
        mData.WriteFile("profiles.xml", gamesSave);
        mData.WriteFile("profiles.xml.bak", kPlayers);
    }
    EXPECT_EQ(Read("profiles.xml"), gamesSave);
    EXPECT_EQ(Read("profiles.xml.bak"), kPlayers);
}

TEST_F(MyGameAppExitTest, TheScreenSaverSavesNothingWhenItEndsBeforeTheGameSaves)
{
    mData.WriteFile("0/save.xml", "Ann's level");
    {
        testing_support::Headless<MyGameApp> saver;
        saver.mScreenSaverMode = true;
        saver.LoadingThreadProc();
        // A save fails in screen-saver mode, and the reset of slot 0 to Bob is left unwritten as
        // well.
        EXPECT_FALSE(saver.GetProfileManager().Save());
        saver.GetProfileManager().ResetProfile(0, "Bob");
    }
    EXPECT_EQ(Read("profiles.xml"), kPlayers);
    EXPECT_EQ(Read("profiles.xml.bak"), kOlderPlayers);
    // The slot's level save survives the reset.
    EXPECT_EQ(Read("0/save.xml"), "Ann's level");
    {
        testing_support::Headless<MyGameApp> game;
        game.mOwnsDataFolder = true;
        game.LoadingThreadProc();
    }
    // A game holding the folder still saves normally afterwards: its backup is the players' file
    // it read.
    EXPECT_EQ(Read("profiles.xml.bak"), kPlayers);
    EXPECT_NE(Read("profiles.xml").find("<profile name=\"Ann\">"), std::string::npos);
}

} // namespace

TEST_F(MyGameAppTest, ScriptsGetTheChosenPlayersNameAndTheGamesButtons)
{
    mApp.mPlayerName = "Ann";
    // The free function gives scripts the name held by the app.
    EXPECT_EQ(GetPlayerName(), "Ann");
    const std::unique_ptr<ButtonWidget> button = CreateApplicationButton(400, 60, "main_menu_play");
    ASSERT_NE(button, nullptr);
    // The x passed is the button's centre, and the y is its top.
    EXPECT_EQ(button->mX + button->mWidth / 2, 400) << "centred on x";
    EXPECT_EQ(button->mY, 60);
}
