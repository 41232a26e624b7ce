/*
 * Tests the loaders for level layouts, level rules and goals, and localized texts, which fill
 * gGrids, gLevels and the string table. ReadMap wraps a map text in a one-level grids file, loads
 * it with LoadGridStats and returns the cells, so map parsing can be checked case by case. The
 * map's size comes from the "cols" and "rows" integer constants, set before each read. Cells are
 * indexed [column][row]. Grids loads replace the table, while levels loads append to it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/MyLocalization.h"
#include "resources/Localization.h"
#include "simulation/CellCode.h"
#include "tests/game/GameDataFixture.h"

using Cells = std::vector<std::vector<int>>;

namespace {

class LevelDataTest : public testing_support::GameDataTest {
protected:
    // The cell map that a grids file of one level with this map text gives.
    Cells ReadMap(const std::string& mapText)
    {
        gGrids.clear();
        EXPECT_TRUE(LoadGridStats(Write("grids.xml", "<grids><level background=\"b\">" + mapText + "</level></grids>")));
        // An empty result when no level was read keeps a failed load from indexing past the end.
        return gGrids.empty() ? Cells{} : gGrids[0].cells;
    }
};

TEST_F(LevelDataTest, GridsFixtureGivesLayoutsColumnByColumn)
{
    ASSERT_TRUE(LoadGridStats(Fixture("grids.xml")));
    ASSERT_EQ(gGrids.size(), 2u);
    const GridRecord& meadow = gGrids[0];
    EXPECT_EQ(meadow.background, "meadow");
    ASSERT_EQ(meadow.Cols(), 8);
    ASSERT_EQ(meadow.Rows(), 6);
    // Row 2 is "ABECAFAA"; row 5 "ADAAAAAA".
    EXPECT_EQ(meadow.cells[0][2], kCellNothing);
    EXPECT_EQ(meadow.cells[1][2], kCellPath);
    EXPECT_EQ(meadow.cells[2][2], kCellOffice);
    EXPECT_EQ(meadow.cells[3][2], kCellPlot);
    EXPECT_EQ(meadow.cells[5][2], kCellSmallPlot);
    EXPECT_EQ(meadow.cells[1][5], kCellEntry);
    ASSERT_EQ(meadow.stallPlaces.size(), 1u);
    EXPECT_EQ(meadow.stallPlaces[0].name, "cornstand");
    EXPECT_EQ(meadow.stallPlaces[0].x, 3);
    EXPECT_EQ(meadow.stallPlaces[0].y, 2);
    ASSERT_EQ(meadow.trashCanPlaces.size(), 1u);
    EXPECT_EQ(meadow.trashCanPlaces[0].x, 6);
    EXPECT_EQ(meadow.trashCanPlaces[0].y, 2);
    EXPECT_EQ(gGrids[1].background, "pier");
    EXPECT_EQ(gGrids[1].stallPlaces.size(), 2u);

    // Reading again starts from an empty table.
    ASSERT_TRUE(LoadGridStats(Fixture("grids.xml")));
    EXPECT_EQ(gGrids.size(), 2u);
}

TEST_F(LevelDataTest, MapTextsFillTheCellsTheirRowsAndLettersName)
{
    IntConstantTable().Set("cols", 3);
    IntConstantTable().Set("rows", 2);
    struct Case { const char* text; Cells cells; };
    const Case cases[] = {
        {"BCD EFA", {{1, 4}, {2, 5}, {3, 0}}},
        // A row or a letter beyond the map's size is dropped.
        {"BCDE EFAB BBB", {{1, 4}, {2, 5}, {3, 0}}},
        // A short row leaves the rest of its cells empty; letters before "A" give negative codes.
        {"B @", {{1, -1}, {0, 0}, {0, 0}}},
        // Without a map text there is no map.
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadMap(c.text), c.cells) << c.text;
}

TEST_F(LevelDataTest, TwoBlanksMakeAnEmptyRowThatKeepsItsNumber)
{
    // The XML reader folds blanks, so the map text arrives whole only as a
    // value it does not touch.
    IntConstantTable().Set("cols", 2);
    IntConstantTable().Set("rows", 3);
    // Three rows of two: "BB", an empty row, "CC"; column 0 is {1, 0, 2}.
    EXPECT_EQ(ReadMap("BB&nbsp; CC"), (Cells{{1, 0, 2}, {1, 0, 2}}));
}

TEST_F(LevelDataTest, AMapSizeOutOfRangeLeavesTheMapEmpty)
{
    // Zero, negative, one past kMaxMapSide, and a side of 2^20 in both directions.
    const int sizes[][2] = {{0, 5}, {6, -1}, {kMaxMapSide + 1, 5}, {1 << 20, 1 << 20}};
    for (const auto& size : sizes) {
        IntConstantTable().Set("cols", size[0]);
        IntConstantTable().Set("rows", size[1]);
        EXPECT_TRUE(ReadMap("BBB BBB").empty()) << size[0] << " x " << size[1];
    }
}

TEST_F(LevelDataTest, PlacesAndMapsBeforeTheFirstLevelGoNowhere)
{
    ASSERT_TRUE(LoadGridStats(Write("grids.xml", "<grids>BBB<stall name=\"s\" x=\"1\" y=\"1\"/><trashcan x=\"1\"/>"
                                                 "<level background=\"b\"/></grids>")));
    ASSERT_EQ(gGrids.size(), 1u);
    EXPECT_TRUE(gGrids[0].cells.empty());
    EXPECT_TRUE(gGrids[0].stallPlaces.empty());
    EXPECT_TRUE(gGrids[0].trashCanPlaces.empty());
}

TEST_F(LevelDataTest, LevelsFixtureGivesRulesAndGoals)
{
    ASSERT_TRUE(LoadLevelStats(Fixture("levels.xml")));
    ASSERT_EQ(gLevels.size(), 2u);
    const LevelRecord& first = gLevels[0];
    EXPECT_EQ(first.time, 18000);
    EXPECT_EQ(first.expert, 12000);
    EXPECT_EQ(first.cash, 500);
    EXPECT_EQ(first.workers, 2); // "2.9", truncated
    EXPECT_FLOAT_EQ(first.thirst, 0.125f);
    EXPECT_EQ(first.introIcon, "icon_corn");
    EXPECT_EQ(first.disabledFeatures, (std::set<std::string>{"butterstand_small"}));
    const LevelRecord& second = gLevels[1];
    EXPECT_EQ(second.cash, 256);
    EXPECT_EQ(second.workers, 3);
    EXPECT_FLOAT_EQ(second.thirst, 0.25f);
    EXPECT_TRUE(second.disabledFeatures.empty());

    struct GoalCase {
        int level;
        int goal;
        const char* kind;
        const char* name;
        const char* category;
        int amount;
        int quantity;
        bool plainCount;
        std::vector<int> requiredGoals;
    };
    // The levels' own fields are checked above; these rows check each goal by level and goal
    // index.
    const GoalCase goals[] = {
        {0, 0, "sell", "corn", "commodity", 0, 10, false, {}},
        // An amount without a quantity counts no items.
        {0, 1, "cash", "", "type", 500, 0, false, {}},
        // "any" becomes the attribute's own name; goals count from 1 in the file.
        {0, 2, "own", "stall", "stall", 0, 1, true, {0, 1}},
        // The first named attribute in the order stall, commodity, worker, action, type.
        {1, 0, "buy", "cornstand_big", "stall", 0, 1, true, {}},
        {1, 1, "do", "upgrade", "action", 0, 1, true, {}},
        {1, 2, "achieve", "customer", "type", 8, 3, false, {}},
        // An empty value does not name the goal.
        {1, 3, "sell", "janitor", "worker", 0, 1, true, {}},
    };
    for (const GoalCase& c : goals) {
        ASSERT_LT(static_cast<size_t>(c.goal), gLevels[static_cast<size_t>(c.level)].goals.size());
        const GoalRecord& goal = gLevels[static_cast<size_t>(c.level)].goals[static_cast<size_t>(c.goal)];
        const std::string where = "level " + std::to_string(c.level) + " goal " + std::to_string(c.goal);
        EXPECT_EQ(goal.kind, c.kind) << where;
        EXPECT_EQ(goal.name, c.name) << where;
        EXPECT_EQ(goal.category, c.category) << where;
        EXPECT_EQ(goal.amount, c.amount) << where;
        EXPECT_EQ(goal.quantity, c.quantity) << where;
        EXPECT_EQ(goal.plainCount, c.plainCount) << where;
        EXPECT_EQ(goal.requiredGoals, c.requiredGoals) << where;
    }
    // The second level holds four goals, all of them checked above.
    EXPECT_EQ(second.goals.size(), 4u);
}

TEST_F(LevelDataTest, LevelsAddToTheTableAndStrayRulesGoNowhere)
{
    ASSERT_TRUE(LoadLevelStats(Write("levels.xml", "<levels><sell commodity=\"corn\"/><disable feature=\"x\"/>"
                                                   "<requires goal=\"1\"/>"
                                                   "<level workers=\"99999999999999999999\"><requires goal=\"1\"/>"
                                                   "<own stall=\"s\"/></level></levels>")));
    ASSERT_EQ(gLevels.size(), 1u);
    // A workers value too large for an int is stored as INT_MAX.
    EXPECT_EQ(gLevels[0].workers, INT_MAX);
    EXPECT_TRUE(gLevels[0].disabledFeatures.empty());
    ASSERT_EQ(gLevels[0].goals.size(), 1u);
    // The requires before the level's own goal attaches to nothing.
    EXPECT_TRUE(gLevels[0].goals[0].requiredGoals.empty());

    ASSERT_TRUE(LoadLevelStats(Fixture("levels.xml")));
    // Loading again appends the fixture's two levels to the one already read, unlike the grids
    // table.
    EXPECT_EQ(gLevels.size(), 3u);
}

TEST_F(LevelDataTest, LocalizationStoresPerLevelTextsUnderTheLevelNumber)
{
    ASSERT_TRUE(LoadMyLocalization(Fixture("localization.xml")));
    struct Case { const char* key; const char* text; };
    // Per-level texts are stored as "level<N>_<name>", and a text before any level takes -1; texts
    // outside levels keep their plain keys.
    const Case cases[] = {
        {"level-1_intro", "Before any level"},
        {"level0_intro", "Grow corn."},
        {"level0_fail", "Out of time."},
        {"level1_intro", "Down by the pier."},
        {"level1_complete", "Well done!\nOn to the next."},
        {"level1_expert", "Expert!"},
        {"money_template_integer", "$%d"},
        {"goal_hint", "Plain text"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(StringTable().Contains(c.key)) << c.key;
        EXPECT_EQ(LookupString(c.key), c.text) << c.key;
    }
    // No text is stored under the bare name, under a level that lacks it, or under "level" alone.
    EXPECT_FALSE(StringTable().Contains("intro"));
    EXPECT_FALSE(StringTable().Contains("level0_complete"));
    EXPECT_FALSE(StringTable().Contains("level"));
}

} // namespace
