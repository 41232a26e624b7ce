// Every layout the game ships routes its walkers exactly as the plain
// all-pairs relaxation would.
#include <gtest/gtest.h>

#include <atomic>

#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "resources/Constants.h"
#include "simulation/LayoutRoutes.h"
#include "tests/content/BuiltContent.h"
#include "tests/support/routes/RouteReference.h"

// Builds the walking routes of each layout in grids.xml with a cancel flag that is never set, so
// every build runs to the end, and checks each against the reference all-pairs relaxation, where
// an empty first difference means they agree.
TEST(ContentRoutesTest, EveryShippedLayoutMatchesTheReferenceRoutes)
{
    testing_support::MountedContent content;
    ASSERT_TRUE(content.IsMounted());
    LoadConstants(); // the map size
    ASSERT_TRUE(LoadGridStats("properties/grids.xml"));
    ASSERT_FALSE(gGrids.empty());
    const std::atomic<bool> noCancel{false};
    for (const GridRecord& grid : gGrids) {
        SCOPED_TRACE(grid.background);
        ASSERT_GT(grid.Cols(), 0);
        const std::unique_ptr<LayoutRoutes> ours = LayoutRoutes::Build(grid.background, grid.cells, noCancel);
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(FirstRouteDifference(*ours, BuildReferenceRoutes(grid.cells)), "");
    }
    // gGrids is global, so it is emptied here rather than left full of grids for the tests that
    // run after this one.
    gGrids.clear();
}
