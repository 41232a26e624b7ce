// The game over the built content, headless, pictured screen by screen for
// people to look at: the title, the name entry, the main menu, the options,
// the player list, the level map, each layout mid-level with stalls,
// workers and customers at work, the item panels, level complete, the first
// level's lesson, a relaxed level's clock, the scoreboard at its largest,
// relaxed and timed, a level restarted from its options, level fail, the
// achievements, the credits and every level's intro. The pictures and an index of them go into the build's "gallery"
// folder; a few are held against golden images (see GoldenImage.h for
// renewing them).
// The clock is fake and the random numbers seeded where each scene starts,
// so the pictures come out the same on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MersenneRandom.h"
#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/MyGameApp.h"
#include "game/PlayLevelMenu.h"
#include "game/data/LevelData.h"
#include "game/data/GridStats.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/CreditsMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "game/toolbar/Toolbar.h"
#include "game/toolbar/ToolbarButton.h"
#include "game/tutorial/Tutorial.h"
#include "menus/ConfirmMenu.h"
#include "resources/ConstantTables.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "tests/content/Gallery.h"
#include "tests/content/GameBot.h"
#include "tests/content/GoldenImage.h"
#include "tests/content/LessonFollower.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

using testing_support::Frame;
using testing_support::GoldenImage;

// The gallery's goldens keep more detail than the start-up ones: a word in
// another font or a panel a few pixels off must show.
constexpr int kGalleryGoldenScale = 4;
// One level on each of the three maps, each with stalls standing from the
// start, each in a look of its own.
struct LayoutScene {
    const char* layout;
    int levelIndex;
};
constexpr LayoutScene kLayoutScenes[] = {{"harvest_green", 4}, {"lantern_quay", 5}, {"blossom_hill", 6}};
// Updates a level runs before its picture: enough for a first stall to be
// built and customers to queue, then a second stall ordered and its builder
// on the way. The money pays for both and a worker more.
constexpr int kSceneUpdates = 1200;
constexpr int kWalkUpdates = 150;
constexpr int kSceneMoney = 600;
constexpr uint32_t kLevelSeed = 17;
// The scoreboard at its largest: three digits of visitors, and relaxed,
// three digits of minutes played.
constexpr int kMostVisitors = 999;
constexpr int kLongTimePlayed = 100 * 60 * 100;

class GalleryTest : public testing_support::GameBotTest {
protected:
    void Step(int steps = 1) { mBot->Step(steps); }
    // Waits for the screen to be in front, then lets it settle.
    template <typename Screen>
    Screen* Settled(int updates = 90)
    {
        if (mBot->WaitForFront<Screen>() == nullptr)
            return nullptr;
        Step(updates);
        return mBot->Front<Screen>();
    }

    void PointAt(int x, int y)
    {
        mBot->Widgets().OnMouseMove(x, y);
        Step();
    }
    void PointAt(const Widget& widget)
    {
        int x = 0;
        int y = 0;
        testing_support::GameBot::MiddleOf(widget, x, y);
        PointAt(x, y);
    }
    // The pointer rests on a script's button until its tip shows; the tip
    // is pictured.
    void PictureTip(Animator& script, const Widget& button, const std::string& name, const std::string& caption)
    {
        PointAt(button);
        Step(10);
        EXPECT_NE(script.FindScriptObject("tip-panel"), nullptr) << name << ": the tip is open";
        Picture(name, caption);
    }
    void Click(Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(mBot->Click(*widget));
    }
    // A grid item is clicked where it stands.
    void ClickItem(const GridItem& item)
    {
        int x = 0;
        int y = 0;
        testing_support::GameBot::MiddleOf(*item.GetSelfSprite(), x, y);
        mBot->ClickAt(x, y);
    }

    Frame Picture(const std::string& name, const std::string& caption)
    {
        const Frame frame = testing_support::CaptureFrame(mBot->App());
        EXPECT_FALSE(frame.pixels.empty()) << name;
        mGallery.Add(frame, name, caption);
        return frame;
    }
    // A picture that is also held against its golden image.
    void GoldenPicture(const std::string& name, const std::string& caption)
    {
        const GoldenImage golden("gallery_" + name, kGalleryGoldenScale,
                                 mGallery.Keeper(caption + ", where it differs from its golden"));
        EXPECT_TRUE(golden.Compare(Picture(name, caption)));
    }

    Toolbar* CurrentToolbar() const { return dynamic_cast<Toolbar*>(gCurrentToolbar); }

    // Through the level's intro into the level. On the level map the level
    // is chosen and played, so the intro opens over the map; from anywhere
    // else every menu is closed first. The intro is pictured under the name
    // when one is given.
    PlayLevelMenu* EnterLevel(int levelIndex, const std::string& introPicture = "")
    {
        if (LevelSelectMenu* map = mBot->Front<LevelSelectMenu>()) {
            map->SelectLevel(levelIndex);
            Click(map->FindBoundButton("play"));
        } else {
            mBot->App().MarkAllMenusForClose();
            mBot->App().CloseMarkedMenus();
            Step();
            ShowLevelIntro(levelIndex, false);
        }
        LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
        if (intro == nullptr)
            return nullptr;
        EXPECT_TRUE(mBot->StepUntil([this, intro] { return mBot->ShowsPlay(*intro); }, "the intro's play"));
        Step(60);
        if (!introPicture.empty())
            Picture(introPicture, "the intro of level " + std::to_string(levelIndex + 1) + ", ready to play");
        // How long the intro waited for its thread varies; the level does not.
        SeedRandom(kLevelSeed);
        Click(intro->FindBoundButton("play"));
        return Settled<PlayLevelMenu>(30);
    }

    // The longest level, entered with the most money a level keeps and the
    // most visitors the scoreboard counts; its clock has not started.
    PlayLevelMenu* EnterWithTheMostOfEach()
    {
        LevelRecord& longest = LongestLevel();
        const int cash = longest.cash;
        longest.cash = Hud::kMostMoney;
        PlayLevelMenu* level = EnterLevel(LongestLevelIndex());
        longest.cash = cash;
        if (level == nullptr)
            return nullptr;
        GridStatistics& statistics = level->GetLevelGrid()->Statistics();
        statistics.currentCustomers = kMostVisitors;
        statistics.maxCustomers = kMostVisitors;
        return level;
    }

    // A stall of the first kind the level lets the player build, ordered
    // on a free plot.
    void OrderStall(Grid& grid)
    {
        ASSERT_FALSE(grid.GetPlots().empty());
        ClickItem(*grid.GetPlots().begin()->second);
        Toolbar* toolbar = CurrentToolbar();
        ASSERT_NE(toolbar, nullptr);
        ToolbarButton* build = nullptr;
        for (const char* stall : {"popcorncart", "milkcart", "applecart", "pietable", "icecreamcart", "candycart"}) {
            ToolbarButton* button = toolbar->FindButton(std::string("build-") + stall);
            if (build == nullptr && button != nullptr && !button->mDisabled)
                build = button;
        }
        ASSERT_NE(build, nullptr) << "no stall can be built on level " << grid.GetLevelIndex() + 1;
        Click(build);
    }
    void HireWorker(Grid& grid)
    {
        ClickItem(*grid.GetOffice());
        Click(CurrentToolbar()->FindButton("hire"));
        Click(CurrentToolbar()->FindButton("back"));
    }

    // The level with the player's first moves made and the fair running
    // for a while, a second stall on its way; the pointer rests on the lawn.
    PlayLevelMenu* RunScene(const LayoutScene& scene, const std::string& introPicture)
    {
        PlayLevelMenu* level = EnterLevel(scene.levelIndex, introPicture);
        EXPECT_NE(level, nullptr) << scene.layout;
        if (level == nullptr)
            return nullptr;
        EXPECT_EQ(gGrids[scene.levelIndex].background, scene.layout);
        level->GetHud()->AddMoney(kSceneMoney);
        Grid& grid = *level->GetLevelGrid();
        const size_t stallsAtStart = grid.GetFoodStalls().size();
        OrderStall(grid);
        HireWorker(grid);
        PointAt(640, 580);
        Step(kSceneUpdates);
        EXPECT_EQ(grid.GetFoodStalls().size(), stallsAtStart + 1) << scene.layout << ": the first stall stands";
        OrderStall(grid);
        Click(CurrentToolbar()->FindButton("back"));
        PointAt(640, 580);
        Step(kWalkUpdates);
        return level;
    }

    // The panels of a free plot and of the first stall in the toolbar with
    // the tips of their buttons, the stall's again while it is being
    // upgraded, and the office's hover panel.
    void PicturePanels(const Grid& grid)
    {
        ClickItem(*grid.GetPlots().begin()->second);
        Step(30);
        ASSERT_NE(CurrentToolbar()->FindButton("build-applecart"), nullptr) << "the plot's panel is open";
        GoldenPicture("panel_plot", "a free plot's panel open in the toolbar");
        PictureTip(*CurrentToolbar(), *CurrentToolbar()->FindButton("build-applecart"), "panel_plot_tip",
                   "a free plot's panel, the pointer on a build button: its stall named");
        PictureTip(*CurrentToolbar(), *CurrentToolbar()->FindButton("build-bandstand"), "panel_plot_tip_locked",
                   "the tip of a build button the level locks");

        ASSERT_FALSE(grid.GetFoodStalls().empty());
        ClickItem(*grid.GetFoodStalls().front());
        Step(30);
        ASSERT_NE(CurrentToolbar()->FindButton("demolish"), nullptr) << "the stall's panel is open";
        Picture("panel_stall", "a stall's panel open in the toolbar, the upgrade's price under it");
        PictureTip(*CurrentToolbar(), *CurrentToolbar()->FindButton("demolish"), "panel_stall_demolish_tip",
                   "the tip of the stall's red tear-down: what becomes of the plot, and that nothing is paid back");
        ASSERT_NE(CurrentToolbar()->FindButton("upgrade"), nullptr) << "the stall can be upgraded";
        PictureTip(*CurrentToolbar(), *CurrentToolbar()->FindButton("upgrade"), "panel_stall_upgrade_tip",
                   "the tip of the stall's upgrade: what the next level gives");
        Click(CurrentToolbar()->FindButton("upgrade"));
        Step(60);
        EXPECT_NE(CurrentToolbar()->FindButton("cancel"), nullptr) << "the upgrade is under way";
        Picture("panel_stall_upgrading", "the stall's panel while a worker upgrades it");
        Click(CurrentToolbar()->FindButton("back"));

        const DynamicWidget& office = *grid.GetOffice()->GetSelfSprite();
        const FloatPoint corner = office.GetAbsolutePosition();
        PointAt(static_cast<int>(corner.mX), static_cast<int>(corner.mY));
        Step(LookupIntConstant("popup_delay") + 30);
        EXPECT_NE(CurrentToolbar()->GetItemPanel(), nullptr) << "the office's hover panel is open";
        GoldenPicture("hover_office", "the office's hover panel, the pointer resting on it");
    }

    testing_support::Gallery mGallery{testing_support::GalleryFolder(std::getenv("PLENOVA_GALLERY"), PLENOVA_GALLERY)};
};

TEST_F(GalleryTest, GalleryOfTheGameScreens)
{
    SeedRandom(5);
    const auto title = [this] { return dynamic_cast<MyTitleScreen*>(mBot->App().mLoadingScreen.load()); };
    ASSERT_TRUE(mBot->StepUntil([&title] { return title() != nullptr && title()->GetPlayButton() != nullptr; },
                                "the title's play button"));
    Step(60);
    GoldenPicture("title", "the title screen, loading done");

    // A new player names itself; a key the name cannot hold shows.
    Click(title()->GetPlayButton());
    EnterNameMenu* enterName = Settled<EnterNameMenu>(60);
    ASSERT_NE(enterName, nullptr);
    mBot->Type("Robin-");
    Picture("enter_name", "the name entry, its rule in red after a key it refused");
    Step(EnterNameMenu::kRefusalSteps);
    Picture("enter_name_rule", "the name entry with the rule of names under the field");
    Click(enterName->GetOkButton());
    ASSERT_NE(gCurrentProfileState, nullptr);
    gCurrentProfileState->chosenMode = true;
    gCurrentProfileState->untimed = false;
    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    mBot->App().ShowMainMenu();
    MainMenu* mainMenu = Settled<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    GoldenPicture("main_menu", "the main menu of a player named Robin");

    Click(mainMenu->FindBoundButton("options"));
    ASSERT_NE(Settled<OptionsMenu>(), nullptr);
    GoldenPicture("options", "the options, a dialog over the dimmed main menu");
    Click(mBot->Front<OptionsMenu>()->FindBoundButton("close"));
    mainMenu = Settled<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);

    // The longest name, in its widest letter, typed into a free row of the
    // player list, clear of the row's ok button.
    Click(mainMenu->FindBoundButton("players"));
    PlayerSelectMenu* players = Settled<PlayerSelectMenu>();
    ASSERT_NE(players, nullptr);
    Click(players->GetRow(1));
    mBot->Type("WWWWWWWWWW");
    Picture("player_select_wide_name", "the player list, a ten-letter wide name typed into a free row");

    // The longest name the entry takes, in its widest letter, still fits
    // the greeting above the buttons.
    mBot->App().GetProfileManager().CreateProfile("WWWWWWWWWW");
    ASSERT_NE(gCurrentProfileState, nullptr);
    gCurrentProfileState->chosenMode = true;
    gCurrentProfileState->untimed = false;
    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    mBot->App().ShowMainMenu();
    mainMenu = Settled<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    GoldenPicture("main_menu_wide_name", "the main menu of a player with a ten-letter wide name");

    // Every level open but the last, so the map shows the whole path.
    mBot->App().HandleDeveloperCode(MyGameApp::kUnlockCode);
    Click(mainMenu->FindBoundButton("play"));
    ASSERT_NE(Settled<LevelSelectMenu>(), nullptr);
    GoldenPicture("level_map", "the level map with every level but the last done");

    for (const LayoutScene& scene : kLayoutScenes) {
        const bool first = scene.levelIndex == kLayoutScenes[0].levelIndex;
        PlayLevelMenu* level = RunScene(scene, first ? "level_intro" : "");
        ASSERT_NE(level, nullptr);
        const Grid& grid = *level->GetLevelGrid();
        EXPECT_GT(grid.Statistics().currentCustomers, 0) << scene.layout;
        EXPECT_GT(grid.GetOffice()->GetOutWorkerCount(), 0) << scene.layout;
        Picture(std::string("layout_") + scene.layout,
                std::string("level ") + std::to_string(scene.levelIndex + 1) + " on " + scene.layout + " at work");
        if (!first)
            continue;

        PicturePanels(grid);
        Click(CurrentToolbar()->FindButton("options"));
        ASSERT_NE(Settled<OptionsMenu>(), nullptr);
        Picture("options_in_level", "the options over a level, opened from its toolbar");
        Click(mBot->Front<OptionsMenu>()->FindBoundButton("close"));
        ASSERT_NE(Settled<PlayLevelMenu>(), nullptr);
        for (char c : std::string(PlayLevelMenu::kWinInTimeCode))
            level->CharInput(c);
        ASSERT_NE(Settled<LevelCompleteMenu>(150), nullptr);
        GoldenPicture("level_complete", "the level complete screen after a win in time");
    }

    // The first level's lesson greets the player.
    PlayLevelMenu* level = EnterLevel(0);
    ASSERT_NE(level, nullptr);
    Step(120);
    ASSERT_NE(level->GetTutorial(), nullptr);
    Picture("tutorial", "the first level's lesson, its first word to the player");
    // Followed to its call for the popcorn cart, the lesson keeps every
    // other button of the plot's bar locked.
    testing_support::LessonFollower lesson(*mBot, *level);
    ASSERT_TRUE(lesson.FollowUntil(
        [](const Tutorial* now) { return now != nullptr && now->IsWaitingFor(Tutorial::kWaitButtonClick); },
        "call for the popcorn cart", testing_support::GameBot::kDefaultMaxSteps));
    PointAt(640, 580);
    Step(30);
    Picture("tutorial_build", "the first level's lesson asking for the popcorn cart, the bar's other buttons locked");

    // Relaxed, the clock counts the time played toward the expert's time.
    gCurrentProfileState->untimed = true;
    level = EnterLevel(kLayoutScenes[2].levelIndex);
    ASSERT_NE(level, nullptr);
    level->GetHud()->StartClock();
    Step(4200);
    Picture("hud_relaxed", "a relaxed level's clock: the time played, the expert's time at the bar's end");
    level = EnterWithTheMostOfEach();
    ASSERT_NE(level, nullptr);
    Hud& hud = *level->GetHud();
    hud.StartClock();
    while (hud.GetTimePlayed() < kLongTimePlayed)
        hud.UpdateStep();
    Picture("hud_most_relaxed",
            "the scoreboard at its largest, relaxed: the most money, 999 visitors, 100 minutes played");
    gCurrentProfileState->untimed = false;
    ASSERT_NE(EnterWithTheMostOfEach(), nullptr);
    Picture("hud_most", "the scoreboard at its largest: the most money, 999 visitors, the longest level's time");

    level = EnterLevel(kLayoutScenes[1].levelIndex);
    ASSERT_NE(level, nullptr);
    // Restarted from its options: the intro alone stands over the level.
    Click(CurrentToolbar()->FindButton("options"));
    OptionsMenu* options = Settled<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    Click(options->FindBoundButton("restart"));
    ASSERT_NE(Settled<ConfirmMenu>(), nullptr);
    Click(mBot->Front<ConfirmMenu>()->FindBoundButton("ok"));
    LevelIntroMenu* restart = mBot->WaitForFront<LevelIntroMenu>();
    ASSERT_NE(restart, nullptr);
    // Its buttons show once the level is ready again.
    EXPECT_TRUE(mBot->StepUntil(
        [this, restart] {
            const ButtonWidget* back = restart->FindBoundButton("back");
            return back != nullptr && mBot->IsClickable(*back);
        },
        "the intro's back button"));
    Step(60);
    Picture("restart_from_options", "the level's intro after a restart from its options, over the level");
    Click(restart->FindBoundButton("back"));
    ASSERT_NE(Settled<PlayLevelMenu>(30), nullptr);
    level->GetHud()->StartClock();
    level->GetHud()->SetClock(1);
    ASSERT_NE(Settled<LevelFailMenu>(150), nullptr);
    Picture("level_fail", "the level fail screen when the time has run out");

    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    mBot->App().ShowMainMenu();
    mainMenu = Settled<MainMenu>();
    ASSERT_NE(mainMenu, nullptr);
    Click(mainMenu->FindBoundButton("achievements"));
    ASSERT_NE(Settled<AchievementMenu>(), nullptr);
    GoldenPicture("achievements", "the achievements after the levels played");
    AchievementMenu* medals = mBot->Front<AchievementMenu>();
    ASSERT_NE(medals->FindBoundButton("acres"), nullptr);
    PictureTip(*medals, *medals->FindBoundButton("acres"), "achievements_tip",
               "a medal's tip: what wins silver and gold, and the player's count so far");
    PictureTip(*medals, *medals->FindBoundButton("village_green"), "achievements_tip_layout",
               "the tip of a layout's medal, told in words");
    Click(mBot->Front<AchievementMenu>()->FindBoundButton("credits"));
    ASSERT_NE(Settled<CreditsMenu>(), nullptr);
    Picture("credits", "the credits, reached from the achievements");

    // Every level's intro over the map, each with all of its goals.
    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    ShowScreen(GetGameScreens().levelSelectMenu);
    ASSERT_NE(Settled<LevelSelectMenu>(), nullptr);
    for (int index = 0; index < static_cast<int>(gLevels.size()); ++index) {
        ShowLevelIntro(index, false);
        LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(mBot->StepUntil([this, intro] { return mBot->ShowsPlay(*intro); }, "the play"));
        Step(60);
        Picture("level_intro_" + std::to_string(index + 1), "the intro of level " + std::to_string(index + 1));
        intro->DoAction("close", "", {});
        ASSERT_NE(Settled<LevelSelectMenu>(30), nullptr);
    }
}

} // namespace
