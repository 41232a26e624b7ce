/*
 * Exercises the menu screens through a script host: which characters a player name accepts, the
 * options dialog's restart, mouse-speed slider and row layout, ending a run with the options still
 * open, the achievement lookup and the level map. RecordingLevelScreens registers itself as the
 * level-screens provider for as long as it lives, so a menu action that would open an intro or a
 * restart question is noted and nothing opens. Fixtures that need a player point
 * gCurrentProfileState at a ProfileState of their own and reset it in their destructor, so no
 * later test sees a destroyed player. Each menu is created with new and passed to the host's Add.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/ProfileState.h"
#include "game/data/StallData.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerName.h"
#include "platform/DebugOutput.h"
#include "tests/app/HeadlessApp.h"
#include "tests/game/GameDataFixture.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/Checkbox.h"
#include "widgets/Slider.h"
#include "widgets/Widget.h"

namespace {

// Notes the level screens the menus ask for, and opens none.
class RecordingLevelScreens : public LevelScreens {
public:
    // Unregistering in the destructor keeps the provider from pointing at this object once it is
    // destroyed.
    RecordingLevelScreens() { SetLevelScreens(this); }
    ~RecordingLevelScreens() { SetLevelScreens(nullptr); }

    Menu* MakeLevelIntro(int levelIndex, bool) override
    {
        intros.push_back(levelIndex);
        // A null menu means nothing is shown; the tests only look at the recorded level indexes.
        return nullptr;
    }
    Menu* MakeRestartQuestion(Widget*, int levelIndex) override
    {
        restarts.push_back(levelIndex);
        return nullptr;
    }

    std::vector<int> intros;
    std::vector<int> restarts;
};

TEST(PlayerNameTest, LettersAndLaterBlanksUpToTenCharacters)
{
    std::string typed;
    // Each character is checked against the text typed so far, as a player typing it would be.
    for (char c : std::string("Anna Lee"))
        if (IsNameCharAllowed(typed, c))
            typed += c;
    EXPECT_EQ(typed, "Anna Lee");
    struct Case {
        const char* text;
        char c;
        bool allowed;
    };
    // Left to right: a leading blank, a blank after a letter, a digit, a hyphen, a non-ASCII byte,
    // a tenth character after nine, and an eleventh after ten.
    for (const Case test : {Case{"", ' ', false}, Case{"A", ' ', true}, Case{"A", '7', false}, Case{"A", '-', false},
                            Case{"A", '\xe9', false}, Case{"Abcdefghi", 'j', true}, Case{"Abcdefghij", 'k', false}}) {
        SCOPED_TRACE(std::string(test.text) + test.c);
        EXPECT_EQ(IsNameCharAllowed(test.text, test.c), test.allowed);
    }
}

class OptionsMenuTest : public testing::Test {
protected:
    // A level of -1 marks an opener with no level, as the main menu passes.
    OptionsMenu& Open(const std::string& opener, int level)
    {
        auto* options = new OptionsMenu(opener, level);
        mHost.Add(options);
        return *options;
    }

    ScriptHost mHost;
    RecordingLevelScreens mScreens;
};

// From the main menu there is no level to restart: the action is ignored.
TEST_F(OptionsMenuTest, RestartAsksOnlyWhenOpenedFromALevel)
{
    OptionsMenu& fromMenu = Open("main-menu", -1);
    // The opener's name becomes a script variable set to "1".
    EXPECT_EQ(fromMenu.GetVariable("main-menu"), "1");
    fromMenu.DoAction("restart", "", {});
    EXPECT_TRUE(mScreens.restarts.empty());

    OptionsMenu& fromLevel = Open("game", 4);
    EXPECT_EQ(fromLevel.GetVariable("game"), "1");
    fromLevel.DoAction("restart", "", {});
    EXPECT_EQ(mScreens.restarts, std::vector<int>{4});
}

TEST_F(OptionsMenuTest, MouseSpeedAndSliderValueMapOntoEachOther)
{
    // Speeds 1 to 20 map linearly onto 0 to 1. The value 0.5 gives 1 + 0.5 * 19 = 10.5, which
    // becomes 11.
    EXPECT_DOUBLE_EQ(OptionsMenu::MouseSpeedToValue(1), 0.0);
    EXPECT_DOUBLE_EQ(OptionsMenu::MouseSpeedToValue(20), 1.0);
    EXPECT_EQ(OptionsMenu::ValueToMouseSpeed(0.5), 11);
    OptionsMenu& options = Open("main-menu", -1);
    // A change followed by a settle, as a drag and its release report it.
    options.SliderChanged(options.GetMouseSlider()->mId, 0.5);
    options.SliderSettled(options.GetMouseSlider()->mId, 0.5);
    EXPECT_EQ(gAppBase->GetMouseSpeed(), 11);
    // The slider snaps back to the stored speed: (11 - 1) / 19 = 10/19, not the 0.5 that was
    // dragged.
    EXPECT_DOUBLE_EQ(options.GetMouseSlider()->mValue, 10.0 / 19.0);
}

// Full screen shows or hides the mouse speed and the stretch box: whatever
// is shown, the rows stand one pitch apart with no hole, and the full-screen
// box stays where the player clicked it.
TEST_F(OptionsMenuTest, TheShownRowsCloseUpBelowAStillFullScreenBox)
{
    const struct {
        bool fullScreen;
        bool stretchDisabled;
        int shownRows;
    } cases[] = {{true, false, 6}, {true, true, 5}, {false, false, 4}, {false, true, 4}};
    OptionsMenu& options = Open("main-menu", -1);
    const float fullScreenBoxY = options.GetFullScreenBox()->mY;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "full screen " << test.fullScreen << ", stretch disabled "
                                        << test.stretchDisabled);
        options.GetStretchBox()->SetDisabled(test.stretchDisabled);
        options.GetFullScreenBox()->SetChecked(test.fullScreen, true);
        EXPECT_EQ(options.GetMouseSlider()->mVisible, test.fullScreen);
        std::vector<float> shownYs;
        // Listed top to bottom, so each gap between shown rows can be compared with the first one.
        for (Widget* row : std::vector<Widget*>{options.GetMusicSlider(), options.GetSoundSlider(),
                                                 options.GetCursorsBox(), options.GetFullScreenBox(),
                                                 options.GetMouseSlider(), options.GetStretchBox()})
            if (row->mVisible)
                shownYs.push_back(row->mY);
        ASSERT_EQ(shownYs.size(), static_cast<size_t>(test.shownRows));
        for (size_t i = 1; i < shownYs.size(); ++i)
            EXPECT_FLOAT_EQ(shownYs[i] - shownYs[i - 1], shownYs[1] - shownYs[0]) << "row " << i;
        EXPECT_FLOAT_EQ(options.GetFullScreenBox()->mY, fullScreenBoxY);
    }
}

// A run that ends with the dialog open (closed, or its display gone) keeps
// the dialog's choices for the next start and asks nothing of the screen:
// with the display gone, a call to it or a redraw would never return.
class EndingWithTheOptionsOpenTest : public testing_support::HeadlessAppTest {};

TEST_F(EndingWithTheOptionsOpenTest, KeepsTheChoicesWithNoCallToTheScreen)
{
    testing_support::HeadlessApp app;
    app.Init();
    app.SwitchScreenMode(false, false);
    ASSERT_FALSE(app.mWindowed);
    ScriptHost host(app);
    // Opened from the game at level 0, so the dialog is the in-game one.
    auto* options = new OptionsMenu("game", 0);
    host.Add(options);
    // Each box is set to the opposite of the app's current value, so a kept choice cannot be
    // mistaken for the default.
    const bool stretch = !app.mStretchFullscreen;
    const bool cursors = !app.mCustomCursors;
    options->GetStretchBox()->SetChecked(stretch, true);
    options->GetCursorsBox()->SetChecked(cursors, true);

    std::vector<std::string> said;
    // Anything the screen is asked goes to this sink. An empty list afterwards means the screen
    // got no calls.
    platform::SetDebugOutputSink([&said](std::string_view text) { said.emplace_back(text); });
    app.mShutdown = true;
    options->ApplyCheckboxes();
    platform::SetDebugOutputSink({});

    // The message after << is only evaluated when the check fails, so said.front() is never read
    // from an empty list.
    EXPECT_TRUE(said.empty()) << "the screen was asked: " << said.front();
    EXPECT_FALSE(app.mWindowed);
    EXPECT_EQ(app.mStretchFullscreen, stretch);
    EXPECT_EQ(app.mCustomCursors, cursors);
}

class AchievementMenuTest : public testing::Test {
protected:
    AchievementMenuTest() { gCurrentProfileState = &mPlayer; }
    ~AchievementMenuTest() override { gCurrentProfileState = nullptr; }

    // The variables one lookup of the statistic gives the script.
    std::vector<std::string> LookUp(const std::string& name)
    {
        // Reloaded on each lookup. The script's lookup reads the "stat" variable and sets level,
        // image, highlight and new on the menu.
        mHost.LoadScripts(R"(<animation name="achievement_menu"><lookup-achievement name="stat"/></animation>)");
        auto* menu = new AchievementMenu(true);
        menu->SetVariable("stat", name);
        mHost.Add(menu);
        return {menu->GetVariable("level"), menu->GetVariable("image"), menu->GetVariable("highlight"),
                menu->GetVariable("new")};
    }

    ScriptHost mHost;
    ProfileState mPlayer;
};

TEST_F(AchievementMenuTest, ANewTierIsAnnouncedOnceAndAnUnknownStatisticShowsEmptyWithoutBeingStored)
{
    // The second field is the tier. Tier 1 shows as silver, and the third field set to true is
    // what gets announced.
    mPlayer.stats["acres"] = ProfileStat{12, 1, true};
    EXPECT_EQ(LookUp("acres"), (std::vector<std::string>{"1", "acres_silver", "acres_highlight", "1"}));
    // The second lookup of the same statistic reports "0" for new, so the first lookup cleared the
    // flag.
    EXPECT_EQ(LookUp("acres"), (std::vector<std::string>{"1", "acres_silver", "acres_highlight", "0"}));
    EXPECT_EQ(LookUp("miles"), (std::vector<std::string>{"0", "miles_outline", "miles_highlight", "0"}));
    EXPECT_EQ(mPlayer.stats.count("miles"), 0u) << "looking at a medal writes nothing";
}

// Only an edited profile holds such a tier: it shows as the nearest medal.
TEST_F(AchievementMenuTest, ATierOutsideTheMedalsShowsAsTheNearestMedal)
{
    // A tier of 7 clamps to gold (level 2), and a tier of -3 clamps to the outline (level 0).
    mPlayer.stats["acres"] = ProfileStat{0, 7, false};
    mPlayer.stats["miles"] = ProfileStat{0, -3, false};
    EXPECT_EQ(LookUp("acres")[1], "acres_gold");
    EXPECT_EQ(LookUp("acres")[0], "2");
    EXPECT_EQ(LookUp("miles")[1], "miles_outline");
}

// The map offers the levels the player has reached that the game can play:
// a level the data check refuses, and a point beyond the levels both files
// describe, are plain marks whatever the profile says.
class LevelSelectMenuTest : public testing::Test {
protected:
    LevelSelectMenuTest()
    {
        gCurrentProfileState = &mPlayer;
        // Four playable levels with level 2 refused, and six map points, so points 4 and 5 lie
        // beyond every level.
        testing_support::LoadPlayableLevels(4);
        gLevels[2].time = 0;
        std::string points;
        for (int point = 0; point < 6; ++point)
            points += "<point x=\"" + std::to_string(100 * point) + "\" y=\"300\"/>";
        mHost.LoadScripts("<animation name=\"levelselect\">" + points + "<show-points/></animation>");
    }
    ~LevelSelectMenuTest() override
    {
        gCurrentProfileState = nullptr;
        ClearStallData();
        gGrids.clear();
        gLevels.clear();
    }

    // Which points are buttons, and the level selected.
    std::pair<std::vector<bool>, int> Map(int lastLevel)
    {
        // Set before the menu is built, because the menu reads it when it is added.
        mPlayer.lastLevel = lastLevel;
        auto* map = new LevelSelectMenu();
        mHost.Add(map);
        std::vector<bool> buttons;
        for (int level = 0; level < 6; ++level)
            buttons.push_back(map->GetLevelButton(level) != nullptr);
        return {buttons, map->GetSelectedLevel()};
    }

    ScriptHost mHost;
    ProfileState mPlayer;
};

TEST_F(LevelSelectMenuTest, OnlyLevelsReachedAndPlayableAreButtons)
{
    using Buttons = std::vector<bool>;
    // With lastLevel 40, the choice is capped at level 3, the last one. Buttons are 0, 1 and 3; 2
    // is refused, and 4 and 5 have no level.
    EXPECT_EQ(Map(1), std::make_pair(Buttons{true, true, false, false, false, false}, 1));
    EXPECT_EQ(Map(2), std::make_pair(Buttons{true, true, false, false, false, false}, -1))
        << "the refused level reached is not selected";
    EXPECT_EQ(Map(40), std::make_pair(Buttons{true, true, false, true, false, false}, 3))
        << "a profile beyond the content reaches its last level";
}

} // namespace
