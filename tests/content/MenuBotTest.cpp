// A bot plays the game over the built content, headless, in the game's
// own application: the title screen with its loading bar and play button,
// the name entry, the main menu, the mode choice, the level map, the first
// level's intro, the level itself by its lesson's prompts, its complete
// screen, the medals and the credits; and the options and the player
// selection. It reaches every screen through the real scripts and buttons,
// by pointing and clicking where the buttons are drawn and typing as a
// player does, and takes a picture of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "animation/DynamicWidget.h"
#include "game/ConfirmRestartMenu.h"
#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/ChooseModeMenu.h"
#include "game/menus/ConfirmDeleteMenu.h"
#include "game/menus/CreditsMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "game/toolbar/TutorialToolbar.h"
#include "graphics/Geometry.h"
#include "menus/ConfirmMenu.h"
#include "menus/Menu.h"
#include "menus/NoticeMenu.h"
#include "menus/PopupMenu.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"
#include "tests/content/GameBot.h"
#include "tests/content/LessonFollower.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/EditWidget.h"
#include "widgets/Slider.h"
#include "widgets/WidgetManager.h"

namespace testing_support {
namespace {

class MenuBotTest : public GameBotTest {
protected:
    // From start-up to the title screen's play button once loading is
    // done; pictures of both when a prefix for them is given.
    ButtonWidget* WaitForPlayButton(const std::string& shotPrefix)
    {
        EXPECT_TRUE(mBot->StepUntil([this] { return mBot->Front<MyTitleScreen>() != nullptr; }, "the title screen"));
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "title_loading"));
        }
        auto playButton = [this] {
            auto* title = mBot->Front<MyTitleScreen>();
            return title != nullptr ? title->GetPlayButton() : nullptr;
        };
        EXPECT_TRUE(mBot->StepUntil([&playButton] { return playButton() != nullptr; }, "the title's play button"));
        mBot->Step(30);
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "title"));
        }
        return playButton();
    }
    // A first run goes from the title to the name entry.
    EnterNameMenu* OpenNameEntry(const std::string& shotPrefix)
    {
        ButtonWidget* play = WaitForPlayButton(shotPrefix);
        if (play == nullptr)
            return nullptr;
        EXPECT_TRUE(mBot->Click(*play));
        EnterNameMenu* enterName = mBot->WaitForFront<EnterNameMenu>();
        mBot->Step(60);
        return enterName;
    }
    MainMenu* GiveName(EnterNameMenu& enterName, const std::string& typed, const std::string& shotPrefix)
    {
        mBot->Type(typed);
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "enter_name"));
        }
        EXPECT_TRUE(mBot->Click(*enterName.GetOkButton()));
        return mBot->WaitForFront<MainMenu>();
    }
    MainMenu* EnterAsNewPlayer(const std::string& typed)
    {
        EnterNameMenu* enterName = OpenNameEntry("");
        return enterName != nullptr ? GiveName(*enterName, typed, "") : nullptr;
    }

    ProfileManager& Profiles() { return mBot->App().GetProfileManager(); }

    // From the main menu of a new player through the mode choice and the
    // map into the first level.
    PlayLevelMenu* StartFirstLevel(const std::string& mode)
    {
        EXPECT_TRUE(mBot->ClickButton("play"));
        EXPECT_NE(mBot->WaitForFront<ChooseModeMenu>(), nullptr);
        EXPECT_TRUE(mBot->ClickButton(mode));
        LevelSelectMenu* map = mBot->WaitForFront<LevelSelectMenu>();
        if (map == nullptr ||
            !mBot->StepUntil([map] { return map->GetLevelButtonCount() > 0; }, "the map's level buttons"))
            return nullptr;
        EXPECT_TRUE(mBot->Click(*map->GetLevelButton(0)));
        EXPECT_NE(mBot->WaitForFront<LevelIntroMenu>(), nullptr);
        EXPECT_TRUE(mBot->ClickButton("play"));
        return mBot->WaitForFront<PlayLevelMenu>();
    }
    // A level of its own, with its options open over it.
    OptionsMenu* OpenOptionsInALevel()
    {
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        ShowLevelIntro(2, false);
        EXPECT_TRUE(mBot->ClickButton("play"));
        EXPECT_NE(mBot->WaitForFront<PlayLevelMenu>(), nullptr);
        mBot->Step(30);
        EXPECT_TRUE(mBot->ClickButton("options"));
        return mBot->WaitForFront<OptionsMenu>();
    }
    // Clicks the options' button, and the question's ok where it asks one.
    testing::AssertionResult LeaveOptionsBy(const std::string& button, bool confirmed)
    {
        if (testing::AssertionResult clicked = mBot->ClickButton(button); !clicked || !confirmed)
            return clicked;
        if (mBot->WaitForFront<ConfirmMenu>() == nullptr)
            return testing::AssertionFailure() << "no question after " << button;
        return mBot->ClickButton("ok");
    }
    int CountOpenLevels() const
    {
        int levels = 0;
        for (Menu* menu : mBot->App().GetMenuStack().GetMenus())
            levels += dynamic_cast<PlayLevelMenu*>(menu) != nullptr;
        return levels;
    }
};

TEST_F(MenuBotTest, ABotRestartsALevelSkipsItsLessonAndLeavesItThroughItsOptions)
{
    ASSERT_NE(EnterAsNewPlayer("Cy"), nullptr);
    PlayLevelMenu* level = StartFirstLevel("timed");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(gCurrentProfileState->untimed);

    // The toolbar's options know the level: they offer its restart.
    ASSERT_TRUE(mBot->ClickButton("options"));
    OptionsMenu* options = mBot->WaitForFront<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetVariable("game"), "1");
    EXPECT_EQ(options->GetLevelIndex(), 0);
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_options_in_level"));
    ASSERT_TRUE(mBot->ClickButton("restart"));
    ASSERT_NE(mBot->WaitForFront<ConfirmRestartMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("ok"));
    LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetLevelIndex(), 0);
    ASSERT_TRUE(mBot->ClickButton("play"));
    level = mBot->WaitForFront<PlayLevelMenu>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(CountOpenLevels(), 1) << "the restarted level replaces the old one";
    EXPECT_EQ(mBot->Open<OptionsMenu>(), nullptr);

    // The lesson can be skipped: the toolbar is free at once.
    ASSERT_NE(CurrentTutorial(), nullptr) << "the restarted level has its lesson again";
    ASSERT_TRUE(mBot->ClickButton("skip_tutorial"));
    EXPECT_EQ(CurrentTutorial(), nullptr);
    EXPECT_FALSE(dynamic_cast<TutorialToolbar&>(*gCurrentToolbar).IsRestricted());

    // And back to the main menu, behind its question.
    ASSERT_TRUE(mBot->ClickButton("options"));
    ASSERT_NE(mBot->WaitForFront<OptionsMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("menu"));
    ASSERT_NE(mBot->WaitForFront<ConfirmMainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    EXPECT_EQ(CountOpenLevels(), 0);
    EXPECT_EQ(CurrentTutorial(), nullptr) << "the lesson went with its level";
}

// The buttons drawn now (hidden ones and all below them left out), each
// with the menu it stands on.
void CollectShownButtons(const WidgetContainer& container, const Menu* menu,
                         std::vector<std::pair<ButtonWidget*, const Menu*>>& buttons)
{
    for (Widget* child : container.mChildren) {
        if (!child->mVisible)
            continue;
        const auto* childMenu = dynamic_cast<const Menu*>(child);
        if (auto* button = dynamic_cast<ButtonWidget*>(child))
            buttons.emplace_back(button, menu);
        CollectShownButtons(*child, childMenu != nullptr ? childMenu : menu, buttons);
    }
}

// One stack of screens shows, and its front one answers: each button drawn
// on the front screen takes a click at its middle; each drawn on a screen
// under it lies beneath the front screen (drawn before it, within its
// bounds, so dimmed by it) and takes none.
void ExpectOnlyTheFrontScreensButtonsAnswer(GameBot& bot, const Menu& front)
{
    const std::list<Widget*>& menus = bot.App().mWidgetManager->mChildren;
    const auto frontAt = std::find(menus.begin(), menus.end(), &front);
    ASSERT_NE(frontAt, menus.end());
    std::vector<std::pair<ButtonWidget*, const Menu*>> buttons;
    CollectShownButtons(*bot.App().mWidgetManager, nullptr, buttons);
    for (const auto& [button, menu] : buttons) {
        int x = 0;
        int y = 0;
        GameBot::MiddleOf(*button, x, y);
        const std::string which = "the button \"" + button->mLabel + "\" at " + std::to_string(x) + "," +
                                  std::to_string(y) + " on screen: " + bot.DescribeScreens();
        if (menu == &front) {
            EXPECT_TRUE(bot.IsReachableAt(*button, x, y)) << which << " is drawn on the front screen but not clicked";
            continue;
        }
        const bool beneath = std::find(menus.begin(), frontAt, menu) != frontAt && x >= front.mX &&
                             x < front.mX + front.mWidth && y >= front.mY && y < front.mY + front.mHeight;
        EXPECT_TRUE(beneath) << which << " is drawn over the front screen or beside it";
        EXPECT_FALSE(bot.IsReachableAt(*button, x, y)) << which << " takes clicks meant for the front screen";
    }
}

TEST_F(MenuBotTest, EveryWayOutOfALevelsOptionsLeavesOneStackWhoseFrontScreenAnswers)
{
    // Each of the options' ways out, the confirmation answered where there
    // is one, the screens open after it, back to front, and the buttons the
    // front one shows once it is ready: a restarted level's intro shows its
    // own only once the level is prepared again.
    struct WayOut {
        const char* button;
        bool confirmed;
        const char* screens;
        std::vector<std::string> frontButtons;
    };
    const WayOut waysOut[] = {
        {"restart", true, "PlayLevelMenu, LevelIntroMenu", {"play", "quit", "back"}},
        {"menu", true, "MainMenu", {"play", "achievements", "options", "players", "quit"}},
        {"close", false, "PlayLevelMenu", {"options"}},
    };
    ASSERT_NE(EnterAsNewPlayer("Cy"), nullptr);
    for (const WayOut& way : waysOut) {
        SCOPED_TRACE(way.button);
        ASSERT_NE(OpenOptionsInALevel(), nullptr);
        ASSERT_TRUE(LeaveOptionsBy(way.button, way.confirmed));
        EXPECT_TRUE(mBot->StepUntil([this, &way] { return mBot->DescribeScreens() == way.screens; }, way.screens));
        // Until the new screen has settled: its buttons shown and in place.
        for (const std::string& button : way.frontButtons)
            EXPECT_TRUE(mBot->WaitForButton(button)) << "the front screen's " << button << " can be clicked";
        const std::vector<Menu*>& open = mBot->App().GetMenuStack().GetMenus();
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(mBot->DescribeScreens(), way.screens);
        for (const Menu* menu : open)
            EXPECT_EQ(dynamic_cast<const PopupMenu*>(menu), nullptr) << "a dialog stays open: " << mBot->DescribeScreens();
        ExpectOnlyTheFrontScreensButtonsAnswer(*mBot, *open.back());
        if (std::string(way.button) == "restart") {
            ASSERT_TRUE(mBot->Shoot("menus_restart_from_options"));
        }
    }
}

// Leaving a level's options by any of its buttons, or closing the game while
// they are open, keeps the check boxes as the player set them, as it keeps
// the sliders.
TEST_F(MenuBotTest, EveryWayOutOfALevelsOptionsKeepsItsCheckBoxes)
{
    struct WayOut {
        const char* button; // none: the game is closed
        bool confirmed;
    };
    ASSERT_NE(EnterAsNewPlayer("Cy"), nullptr);
    // Closing the game comes last: nothing follows it.
    for (const WayOut way :
         {WayOut{"restart", true}, WayOut{"menu", true}, WayOut{"close", false}, WayOut{nullptr, false}}) {
        SCOPED_TRACE(way.button != nullptr ? way.button : "the game closed");
        OptionsMenu* options = OpenOptionsInALevel();
        ASSERT_NE(options, nullptr);
        mBot->Step(60);
        ASSERT_TRUE(mBot->Click(*options->GetCursorsBox()));
        ASSERT_TRUE(options->GetStretchBox()->mVisible) << "the headless desktop's shape differs from the game's";
        ASSERT_TRUE(mBot->Click(*options->GetStretchBox()));
        const bool cursors = options->GetCursorsBox()->IsChecked();
        const bool stretch = options->GetStretchBox()->IsChecked();
        ASSERT_NE(cursors, mBot->App().mCustomCursors);
        ASSERT_NE(stretch, mBot->App().mStretchFullscreen);

        bool keptCursors = !cursors;
        bool keptStretch = !stretch;
        if (way.button == nullptr) {
            // As the next start reads them.
            mBot->App().Shutdown();
            ASSERT_TRUE(mBot->App().RegistryReadBoolean("CustomCursors", keptCursors));
            ASSERT_TRUE(mBot->App().RegistryReadBoolean("StretchFullscreen", keptStretch));
        } else {
            ASSERT_TRUE(LeaveOptionsBy(way.button, way.confirmed));
            ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Open<OptionsMenu>() == nullptr; }, "the options to go"));
            keptCursors = mBot->App().mCustomCursors;
            keptStretch = mBot->App().mStretchFullscreen;
        }
        EXPECT_EQ(keptCursors, cursors);
        EXPECT_EQ(keptStretch, stretch);
    }
}

// Steps the first level may take, lesson and all, before the bot gives up.
constexpr int kFirstLevelSteps = 60000;

// A ribbon on the screen above either hides the one below whole or stands
// clear of it: never one stacked half under the other.
void ExpectRibbonHiddenWholeOrClear(const Menu& below, const Menu& above)
{
    const auto screenRect = [](const Menu& screen) {
        const DynamicWidget* ribbon = screen.FindScriptObject("ribbon");
        EXPECT_NE(ribbon, nullptr);
        return ribbon == nullptr ? IntRect{}
                                 : IntRect{int(screen.mX + ribbon->mX), int(screen.mY + ribbon->mY), ribbon->mWidth,
                                           ribbon->mHeight};
    };
    const IntRect under = screenRect(below);
    const IntRect shared = IntRect::Intersection(screenRect(above), under);
    EXPECT_TRUE(shared == under || shared.mWidth * shared.mHeight == 0)
        << "the ribbon below at " << under.mX << "," << under.mY << " shows " << shared.mWidth << "x"
        << shared.mHeight << " under the one above";
}

TEST_F(MenuBotTest, ABotPlaysFromTheTitleThroughTheFirstLevelToTheCredits)
{
    ASSERT_NE(EnterAsNewPlayer("Ada"), nullptr);

    // A new player chooses the mode once, then sees the map.
    ASSERT_TRUE(mBot->ClickButton("play"));
    ASSERT_NE(mBot->WaitForFront<ChooseModeMenu>(), nullptr);
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_choose_mode"));
    ASSERT_TRUE(mBot->ClickButton("untimed"));
    LevelSelectMenu* map = mBot->WaitForFront<LevelSelectMenu>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(mBot->Open<MainMenu>(), nullptr) << "the map is a screen of its own";
    EXPECT_TRUE(gCurrentProfileState->chosenMode);
    EXPECT_TRUE(gCurrentProfileState->untimed);
    ASSERT_TRUE(mBot->StepUntil([map] { return map->GetLevelButtonCount() > 0; }, "the map's level buttons"));
    mBot->Step(60);
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    EXPECT_EQ(map->GetLevelButtonCount(), 1) << "only the levels reached have buttons";
    ASSERT_TRUE(mBot->Shoot("menus_level_select"));

    // The selected level's button opens its intro, whose "play" waits for
    // the level's routes.
    ASSERT_TRUE(mBot->Click(*map->GetLevelButton(0)));
    LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetLevelIndex(), 0);
    mBot->Step(60);
    ExpectRibbonHiddenWholeOrClear(*map, *intro);
    ASSERT_TRUE(mBot->Shoot("game_tutorial_intro"));
    ASSERT_TRUE(mBot->ClickButton("play"));

    // The level, by its lesson: the toolbar is locked until the lesson
    // lets go of it.
    PlayLevelMenu* level = mBot->WaitForFront<PlayLevelMenu>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(mBot->Open<LevelSelectMenu>(), nullptr);
    ASSERT_TRUE(level->IsTutorialLevel());
    auto* toolbar = dynamic_cast<TutorialToolbar*>(gCurrentToolbar);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(mBot->StepUntil(
        [] { return CurrentTutorial() != nullptr && CurrentTutorial()->IsWaitingFor(Tutorial::kWaitPopupOk); },
        "the lesson's first popup"));
    EXPECT_TRUE(toolbar->IsRestricted());
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("game_tutorial_popup"));

    LessonFollower lesson(*mBot, *level);
    ASSERT_TRUE(lesson.FollowToTheEnd(kFirstLevelSteps));
    EXPECT_EQ(lesson.Prompts(), (std::vector<std::string>{"ok", "plot", "build-popcorncart", "ok"}));
    EXPECT_FALSE(toolbar->IsRestricted());
    int popcornCarts = 0;
    for (FoodStall* stall : level->GetLevelGrid()->GetFoodStalls())
        popcornCarts += stall->GetUpgrade().name == "popcorncart";
    EXPECT_EQ(popcornCarts, 1);
    ASSERT_TRUE(mBot->Shoot("game_tutorial_play"));

    // The fair runs on to the level's goals.
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelCompleteMenu>() != nullptr; }, "the level's end",
                                kFirstLevelSteps));
    const bool medalRose = level->GetHud()->GetMedalRose();
    mBot->Step(150);
    ASSERT_TRUE(mBot->Shoot("game_tutorial_complete"));
    EXPECT_GE(gCurrentProfileState->GetLevelState(0), kLevelDone);
    EXPECT_EQ(gCurrentProfileState->lastLevel, 1);

    // On to the map, where the second level is open, or to the medals first.
    ASSERT_TRUE(mBot->ClickButton("complete_next"));
    if (medalRose) {
        AchievementMenu* medals = mBot->WaitForFront<AchievementMenu>();
        ASSERT_NE(medals, nullptr);
        EXPECT_EQ(medals->GetVariable("new-achievement"), "1");
        ASSERT_TRUE(mBot->ClickButton("play"));
    }
    map = mBot->WaitForFront<LevelSelectMenu>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(mBot->StepUntil([map] { return map->GetLevelButtonCount() == 2; }, "the second level's button"));
    EXPECT_EQ(map->GetSelectedLevel(), 1);
    // A press on another level's button only selects it.
    ASSERT_TRUE(mBot->Click(*map->GetLevelButton(0)));
    EXPECT_EQ(map->GetSelectedLevel(), 0);
    mBot->Step(30);
    EXPECT_EQ(mBot->Open<LevelIntroMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("back"));

    // The medals, the credits and back.
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("achievements"));
    AchievementMenu* medals = mBot->WaitForFront<AchievementMenu>();
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->GetVariable("new-achievement"), "0");
    mBot->Step(120);
    EXPECT_NE(medals->FindBoundButton("acres"), nullptr) << "every medal is shown";
    for (const GridRecord& grid : gGrids)
        EXPECT_NE(medals->FindBoundButton(grid.background), nullptr) << "the medal of " << grid.background;
    EXPECT_EQ(gCurrentProfileState->stats.count("wholegame"), 0u) << "a medal not won is shown, not stored";
    ASSERT_TRUE(mBot->Shoot("menus_achievements"));
    ASSERT_TRUE(mBot->ClickButton("credits"));
    CreditsMenu* credits = mBot->WaitForFront<CreditsMenu>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetVariable("version"), "v1.0");
    mBot->Step(120);
    ASSERT_TRUE(mBot->Shoot("menus_credits"));
    ASSERT_TRUE(mBot->ClickButton("back"));
    medals = mBot->WaitForFront<AchievementMenu>();
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->GetVariable("new-achievement"), "0");
    ASSERT_TRUE(mBot->ClickButton("menu"));

    // The mode line at the foot of the main menu switches the mode, back and forth.
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("mode-untimed"));
    EXPECT_FALSE(gCurrentProfileState->untimed);
    EXPECT_EQ(mBot->FindButton("mode-untimed"), nullptr);
    ASSERT_TRUE(mBot->Shoot("menus_main_menu_timed"));
    ASSERT_TRUE(mBot->ClickButton("mode-timed"));
    EXPECT_TRUE(gCurrentProfileState->untimed);
    EXPECT_EQ(mBot->FindButton("mode-timed"), nullptr);
}

TEST_F(MenuBotTest, TheNextRunGoesFromTheTitleStraightToTheLastPlayersMainMenu)
{
    ASSERT_NE(EnterAsNewPlayer("Ada"), nullptr);
    mBot.reset();

    mBot = std::make_unique<GameBot>();
    ASSERT_TRUE(mBot->Start());
    ButtonWidget* play = WaitForPlayButton("");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(mBot->Click(*play));
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    EXPECT_EQ(mBot->Open<EnterNameMenu>(), nullptr);
    EXPECT_EQ(mBot->App().mPlayerName, "Ada");
}

TEST_F(MenuBotTest, ABotSetsTheOptionsAndManagesPlayersByTheirButtons)
{
    // No name, no entry; only letters, and blanks after the first, make one.
    EnterNameMenu* enterName = OpenNameEntry("menus_");
    ASSERT_NE(enterName, nullptr);
    ASSERT_TRUE(mBot->Click(*enterName->GetOkButton()));
    mBot->Step(60);
    ASSERT_EQ(mBot->Front<EnterNameMenu>(), enterName) << "an empty name is not taken";
    ASSERT_NE(GiveName(*enterName, "4nna Lee!", "menus_"), nullptr);
    EXPECT_EQ(mBot->App().mPlayerName, "nna Lee");
    EXPECT_EQ(Profiles().GetSelectedSlot(), 0);
    ASSERT_TRUE(mBot->Shoot("menus_main_menu"));

    // The options: the music slider acts at once; the cursor box on close.
    ASSERT_TRUE(mBot->ClickButton("options"));
    OptionsMenu* options = mBot->WaitForFront<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetVariable("main-menu"), "1");
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_options"));
    // The hub's board, taller than the dialog, is away while it is open.
    MainMenu* hub = mBot->Open<MainMenu>();
    ASSERT_NE(hub, nullptr);
    const DynamicWidget* board = hub->FindScriptObject("board");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->mVisible) << "the board would stick out round the dialog";
    const double music = mBot->App().GetMusicVolume();
    const FloatPoint track = options->GetMusicSlider()->GetAbsolutePosition();
    mBot->ClickAt(static_cast<int>(track.mX) + 20, static_cast<int>(track.mY) + 5);
    EXPECT_LT(mBot->App().GetMusicVolume(), music);
    // The desktop is smaller than the window: full screen it stays, with a word why.
    ASSERT_TRUE(mBot->App().mForceFullscreen);
    ASSERT_TRUE(mBot->Click(*options->GetFullScreenBox()));
    ASSERT_NE(mBot->WaitForFront<NoticeMenu>(), nullptr);
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_no_windowed_mode"));
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_EQ(mBot->WaitForFront<OptionsMenu>(), options);
    EXPECT_TRUE(options->GetFullScreenBox()->IsChecked());
    ASSERT_TRUE(mBot->Click(*options->GetCursorsBox()));
    const bool cursors = options->GetCursorsBox()->IsChecked();
    EXPECT_NE(cursors, mBot->App().mCustomCursors) << "the box acts only when the dialog closes";
    ASSERT_TRUE(mBot->ClickButton("close"));
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Open<OptionsMenu>() == nullptr; }, "the options to close"));
    EXPECT_EQ(mBot->App().mCustomCursors, cursors);

    // The player selection: a second player, then deleted.
    ASSERT_EQ(mBot->WaitForFront<MainMenu>(), hub);
    EXPECT_TRUE(board->mVisible) << "the board is back with the dialog gone";
    ASSERT_TRUE(mBot->ClickButton("players"));
    PlayerSelectMenu* players = mBot->WaitForFront<PlayerSelectMenu>();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(mBot->StepUntil([players] { return players->GetRow(1) != nullptr; }, "the players' rows"));
    mBot->Step(60);
    EXPECT_EQ(players->GetHighlightedRow(), 0);
    const ButtonWidget& done = *players->GetCancelButton();
    EXPECT_LE(done.mX + done.mWidth, players->GetDeleteButton()->mX) << "the two buttons stand apart";
    ASSERT_TRUE(mBot->Click(*players->GetRow(1)));
    mBot->Type("Bo");
    ASSERT_TRUE(mBot->Shoot("menus_player_select"));
    ASSERT_TRUE(mBot->Click(*players->GetRowOkButton(1)));
    EXPECT_EQ(Profiles().GetSelectedSlot(), 1);
    EXPECT_EQ(Profiles().GetProfile(1).name, "Bo");
    EXPECT_EQ(mBot->App().mPlayerName, "Bo");

    // A third by Return, then the second picked again.
    ASSERT_TRUE(mBot->Click(*players->GetRow(2)));
    mBot->Type("Cy\r");
    EXPECT_EQ(Profiles().GetProfile(2).name, "Cy");
    EXPECT_EQ(mBot->App().mPlayerName, "Cy");
    ASSERT_TRUE(mBot->Click(*players->GetRow(1)));
    EXPECT_EQ(Profiles().GetSelectedSlot(), 1);
    EXPECT_EQ(mBot->App().mPlayerName, "Bo");

    ASSERT_TRUE(mBot->Click(*players->GetDeleteButton()));
    ConfirmDeleteMenu* confirmation = mBot->WaitForFront<ConfirmDeleteMenu>();
    ASSERT_NE(confirmation, nullptr);
    mBot->Step(60);
    const DynamicWidget* heading = players->FindScriptObject("heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_GE(confirmation->mY, heading->mY + heading->mHeight) << "the question leaves the heading whole";
    ASSERT_TRUE(mBot->Shoot("menus_delete_player"));
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_NE(mBot->WaitForFront<PlayerSelectMenu>(), nullptr);
    EXPECT_EQ(Profiles().GetProfile(1).name, "");
    EXPECT_EQ(Profiles().GetSelectedSlot(), -1);
    EXPECT_TRUE(players->GetRow(1)->IsEmpty());
    EXPECT_TRUE(players->GetCancelButton()->mDisabled) << "a player must be chosen before leaving";

    // Picking the first player again lets the screen be left.
    ASSERT_TRUE(mBot->Click(*players->GetRow(0)));
    EXPECT_EQ(mBot->App().mPlayerName, "nna Lee");
    ASSERT_TRUE(mBot->Click(*players->GetCancelButton()));
    EXPECT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
}

} // namespace
} // namespace testing_support
