#include "simulation/Grid.h"

#include <gtest/gtest.h>

#include "tests/support/level/CellMaps.h"

namespace {

class GridRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        gGrids = {GridRecord{"routes_row", CellsFromRows({"DBBB", "AAAB", "EAAB"}), {}, {}},
                  GridRecord{"routes_apart", CellsFromRows({"BBAB"}), {}, {}}};
    }
    void TearDown() override { gGrids.clear(); }

    std::atomic<bool> mCancel{false};
};

TEST_F(GridRoutesTest, TheLevelsLayoutIsBuiltOnceAndWalkedThroughItsCorners)
{
    ASSERT_EQ(Grid::BuildRouteTable(0, mCancel), RouteBuildResult::Built);
    EXPECT_EQ(Grid::BuildRouteTable(0, mCancel), RouteBuildResult::AlreadyBuilt);
    EXPECT_EQ(Grid::FindRoute({0, 0}, {3, 2}), (std::vector<CellPoint>{{0, 0}, {3, 0}, {3, 2}}));
    // The cell above the office is walkable even where the map shows none.
    EXPECT_EQ(Grid::FindRoute({0, 1}, {0, 1}), (std::vector<CellPoint>{{0, 1}}));
    // Cells that are no node give no route.
    EXPECT_TRUE(Grid::FindRoute({0, 0}, {1, 1}).empty());
}

TEST_F(GridRoutesTest, ACancelledBuildKeepsTheRoutesHeldBefore)
{
    ASSERT_NE(Grid::BuildRouteTable(0, mCancel), RouteBuildResult::Cancelled);
    mCancel = true;
    EXPECT_EQ(Grid::BuildRouteTable(1, mCancel), RouteBuildResult::Cancelled);
    EXPECT_EQ(Grid::FindRoute({0, 0}, {3, 0}), (std::vector<CellPoint>{{0, 0}, {3, 0}}));
    mCancel = false;
    ASSERT_EQ(Grid::BuildRouteTable(1, mCancel), RouteBuildResult::Built);
    // Unreachable across the gap: an empty route the walker must handle.
    EXPECT_TRUE(Grid::FindRoute({0, 0}, {3, 0}).empty());
}

TEST_F(GridRoutesTest, ALevelWithoutALayoutBuildsAnEmptyTable)
{
    EXPECT_NE(Grid::BuildRouteTable(7, mCancel), RouteBuildResult::Cancelled);
    EXPECT_TRUE(Grid::FindRoute({0, 0}, {0, 0}).empty());
}

} // namespace
