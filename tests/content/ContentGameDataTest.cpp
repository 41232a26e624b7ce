// The game's data as shipped: sound by the game's own checks (which also
// hold every goal against what its level allows), and enough levels.
#include <gtest/gtest.h>
#include <set>

#include <string>
#include <vector>

#include "animation/ValueCommands.h"
#include "game/GameDataCheck.h"
#include "game/data/LevelData.h"
#include "game/data/GameTexts.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "tests/content/LoadedContent.h"
#include "text/Font.h"

namespace {

class ContentGameDataTest : public testing_support::LoadedContentTest {
protected:
    void SetUp() override
    {
        LoadedContentTest::SetUp();
        LoadEverything();
        LoadGameData();
    }

    // Whether a stall of this level could be upgraded to another in the level.
    static bool CanUpgradeFrom(const LevelRecord& level, const std::string& name)
    {
        const auto found = gStallNameIndex.find(name);
        if (found == gStallNameIndex.end())
            return false;
        const StallKindRecord& kind = gStallKinds[static_cast<size_t>(found->second.kind)];
        for (int upgrade = found->second.upgrade + 1; upgrade < static_cast<int>(kind.upgrades.size()); ++upgrade) {
            if (IsEnabled(level, kind, upgrade))
                return true;
            if (kind.sequentialUpgrades)
                return false;
        }
        return false;
    }

    static bool IsEnabled(const LevelRecord& level, const StallKindRecord& kind, int upgrade)
    {
        return level.disabledFeatures.count(kind.upgrades[static_cast<size_t>(upgrade)].name) == 0;
    }
};

TEST_F(ContentGameDataTest, TheGameDataPassesTheGamesOwnChecks)
{
    EXPECT_TRUE(mContent.Errors().empty()) << mContent.Errors().front();
    EXPECT_EQ(CheckGameData(), std::vector<std::string>{});
    EXPECT_GE(PlayableLevelCount(), 6);
    EXPECT_EQ(gGrids.size(), gLevels.size());
}

// A level is named on the map, the intro and the HUD by its layout, and
// wins the layout's medal: two levels on one layout would share both.
TEST_F(ContentGameDataTest, EveryLevelHasALayoutANameAndAMedalOfItsOwn)
{
    std::set<std::string> layouts;
    std::set<std::string> names;
    for (const GridRecord& grid : gGrids) {
        SCOPED_TRACE(grid.background);
        EXPECT_TRUE(layouts.insert(grid.background).second) << "a second level on this layout";
        const std::string name = LookupString(grid.background);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "a second level named " << name;
        EXPECT_FALSE(LookupString(grid.background + "_medal").empty());
        EXPECT_FALSE(LookupString(grid.background + "_rule_silver").empty());
        EXPECT_FALSE(LookupString(grid.background + "_rule_gold").empty());
    }
}

// Times that make sense, a goal text for every goal in both forms with no
// placeholder left, and a first level without trash or thirst to learn on.
TEST_F(ContentGameDataTest, EveryLevelHasSoundTimesAndWrittenGoals)
{
    for (size_t index = 0; index < gLevels.size(); ++index) {
        const LevelRecord& level = gLevels[index];
        SCOPED_TRACE("level " + std::to_string(index + 1));
        EXPECT_GT(level.expert, 0);
        EXPECT_LT(level.expert, level.time);
        EXPECT_GE(level.workers, 1);
        EXPECT_GT(level.cash, 0);
        EXPECT_FALSE(level.goals.empty());
        for (const GoalRecord& goal : level.goals)
            for (const bool shortForm : {false, true}) {
                const std::string text = BuildGoalText(goal, shortForm);
                EXPECT_FALSE(text.empty()) << goal.kind << " " << goal.name;
                EXPECT_EQ(text.find('['), std::string::npos) << text;
            }
    }
    ASSERT_FALSE(gLevels.empty());
    for (const char* feature : {"trash", "drinkstand"})
        EXPECT_EQ(gLevels.front().disabledFeatures.count(feature), 1u) << feature;
}

// The intro states a level's clock in words of its own: they must say the
// time limit and the expert time that "levels.xml" gives the level, as
// minutes and seconds.
TEST_F(ContentGameDataTest, EveryIntroStatesTheClockItsLevelHas)
{
    const auto clock = [](int centiseconds) {
        const int seconds = (centiseconds + 99) / 100;
        return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    };
    for (size_t index = 0; index < gLevels.size(); ++index) {
        const LevelRecord& level = gLevels[index];
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const std::string timed = LookupString("level" + std::to_string(index) + "_time");
        const std::string relaxed = LookupString("level" + std::to_string(index) + "_relaxed");
        EXPECT_NE(timed.find("limit " + clock(level.time) + "."), std::string::npos) << timed;
        EXPECT_NE(timed.find("within " + clock(level.expert) + "."), std::string::npos) << timed;
        EXPECT_NE(relaxed.find("within " + clock(level.expert) + "."), std::string::npos) << relaxed;
        EXPECT_EQ(relaxed.find(clock(level.time)), std::string::npos) << relaxed;
    }
}

// Whether each goal can be met with what its level allows is the game's own
// check (above). Beyond that: a goal that owns a stall level the player may
// upgrade away could be undone by playing on, and a cash goal the starting
// money already meets asks for nothing.
TEST_F(ContentGameDataTest, EveryGoalStaysMetAndAsksForMoreThanTheStart)
{
    for (size_t index = 0; index < gLevels.size(); ++index) {
        const LevelRecord& level = gLevels[index];
        for (const GoalRecord& goal : level.goals) {
            SCOPED_TRACE("level " + std::to_string(index + 1) + ": " + goal.kind + " " + goal.name);
            if (goal.kind == "own" && goal.category == "stall" && goal.name != "stall") {
                EXPECT_FALSE(CanUpgradeFrom(level, goal.name)) << "an upgrade would take the stall off the goal";
            }
            if (goal.kind == "cash") {
                EXPECT_GT(goal.amount, level.cash);
            }
        }
    }
}

// The HUD writes the goals in one row, each in its own column: every goal's
// short text with the most it can still show to go fits its column, and the
// last column ends on the screen.
TEST_F(ContentGameDataTest, EveryGoalLineFitsItsColumnOnTheHud)
{
    const std::shared_ptr<Font> font = FontTable().Find("bold2").value_or(nullptr);
    const std::shared_ptr<Image> icon = ImageTable().Find("goal_incomplete").value_or(nullptr);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(icon, nullptr);
    const int column = LookupIntConstant("goal_dx");
    const int textX = icon->GetWidth() + 5;
    const int gap = 8;
    for (size_t index = 0; index < gLevels.size(); ++index) {
        const std::vector<GoalRecord>& goals = gLevels[index].goals;
        SCOPED_TRACE("level " + std::to_string(index + 1));
        EXPECT_LE(LookupIntConstant("goal_x") + static_cast<int>(goals.size() - 1) * column + column - gap, 1280);
        for (const GoalRecord& goal : goals) {
            std::string line = BuildGoalText(goal, true);
            if (goal.kind != "cash" && goal.quantity > 1)
                line += FormatScriptTemplate(LookupString("hud_goal_target"), 'd', goal.quantity - 1, 0.0, {});
            EXPECT_LE(textX + font->StringWidth(line), column - gap) << line;
        }
    }
}

} // namespace
