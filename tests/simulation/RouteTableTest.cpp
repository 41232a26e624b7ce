/*
 * Tests LayoutRoutes, a route table built from a layout's cells, and RouteTable, which holds the
 * current LayoutRoutes under a layout name through a shared_ptr. Most checks compare every route
 * against the reference builder from RouteReference.h using FirstRouteDifference, where an empty
 * string means no difference. A route is the list of cells where the walk starts, turns and ends.
 * The reference cost is 10 per straight step and 14 per diagonal step, plus 1 for each stop
 * between the ends. RouteTable tests cover each Build result (Built, AlreadyBuilt, Cancelled,
 * TooLarge), readers on other threads, and routes a caller still holds.
 */
#include "simulation/RouteTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulation/RouteLayouts.h"
#include "tests/simulation/RouteReference.h"

namespace {

// Never set, for builds that must run to the end.
const std::atomic<bool> kNoCancel{false};

std::unique_ptr<LayoutRoutes> BuildRoutes(const CellColumns& cells)
{
    return LayoutRoutes::Build("layout", cells, kNoCancel);
}

std::string Describe(const std::vector<CellPoint>& route)
{
    // Each cell is followed by a space, so an empty route reads "[]" and a two-stop route reads
    // "[(0, 0) (3, 0) ]".
    std::string text = "[";
    for (const CellPoint cell : route)
        text += DescribeCell(cell) + " ";
    return text + "]";
}

void ExpectMatchesReference(const CellColumns& cells)
{
    const std::unique_ptr<LayoutRoutes> ours = BuildRoutes(cells);
    // A null result would mean the build was refused or cancelled; stop before dereferencing it.
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(FirstRouteDifference(*ours, BuildReferenceRoutes(cells)), "");
}

// A small field: plots above a street with entries at both ends, small plots
// and the office (with a path cell above it) between it and a back street.
CellColumns LevelLikeLayout()
{
    return CellsFromRows({
        "AAAAAAAAAAAAAA",
        "ACAAACAAACAAAA",
        "AAAAAAAAAAAAAA",
        "DBBBBBBBBBBBBD",
        "ABAFABAFABAEBA",
        "ABBBBBBBBBBBBA",
        "ABAACAAACAABBA",
        "ABBBBBBBBBBBBA",
        "AAAADAAADAAAAA",
    });
}

TEST(RouteTableTest, RoutesFollowRunsAndTheirCostsCountEachStop)
{
    struct Case {
        const char* name;
        CellColumns cells;
        CellPoint from;
        CellPoint to;
        std::vector<CellPoint> route;
        int cost;
    };
    // Costs follow the reference rule. In "an L turns once", two straight steps to (2, 0) and two
    // more to (2, 2) give 20 + 20, plus 1 for the stop at (2, 0), so 41. In "equal costs", 10 + 14
    // + 1 = 25.
    const Case cases[] = {
        {"a straight row is one run", CellsFromRows({"BBBB"}), {0, 0}, {3, 0}, {{0, 0}, {3, 0}}, 30},
        {"an L turns once", CellsFromRows({"BBB", "AAB", "AAB"}), {0, 0}, {2, 2}, {{0, 0}, {2, 0}, {2, 2}}, 41},
        {"a block is crossed diagonally", CellsFromRows({"BB", "BB"}), {0, 0}, {1, 1}, {{0, 0}, {1, 1}}, 14},
        {"no corner is cut", CellsFromRows({"BB", "AB"}), {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}, 21},
        {"a cell to itself", CellsFromRows({"BB"}), {1, 0}, {1, 0}, {{1, 0}}, 0},
        {"a long run beats the same run in pieces", OpenRectangle(8, 1), {7, 0}, {0, 0}, {{7, 0}, {0, 0}}, 70},
        // Through (1, 0) or (1, 1) at equal cost: the lower-numbered stop wins.
        {"equal costs stop at the lower node", OpenRectangle(3, 3), {0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}, 25},
        {"out of the office door", CellsFromRows({"AAAAA", "AAAAA", "AAAAA", "AAAAA", "AAAAA", "AAAAA", "AAAAE"}),
            {4, 5}, {4, 4}, {{4, 5}, {4, 4}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<LayoutRoutes> ours = BuildRoutes(c.cells);
        // Compares text, so a failure prints both routes cell by cell.
        EXPECT_EQ(Describe(ours->FindRoute(c.from, c.to)), Describe(c.route));
        const ReferenceRoutes reference = BuildReferenceRoutes(c.cells);
        // The cost is checked on the reference only; the routes built here must match it in full.
        EXPECT_EQ(reference.Distance(c.from, c.to), c.cost);
        EXPECT_EQ(FirstRouteDifference(*ours, reference), "");
    }
}

TEST(RouteTableTest, MatchesTheReferenceOnOpenRectangles)
{
    // Includes a single cell, a single column and a single row.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 12}, {12, 1}, {2, 2}, {7, 5}, {16, 11}, {24, 16}};
    for (const auto& [cols, rows] : sizes) {
        SCOPED_TRACE(testing::Message() << cols << " x " << rows);
        ExpectMatchesReference(OpenRectangle(cols, rows));
    }
}

TEST(RouteTableTest, MatchesTheReferenceOnCorridorMazes)
{
    // Twelve seeds, each with three loop shares. The first two arguments vary with the seed, from
    // 3 to 9 and from 2 to 6; seed 1 gives 4 and 3.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (const double loopShare : {0.0, 0.1, 0.4}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", loops " << loopShare);
            ExpectMatchesReference(CorridorMaze(3 + int(seed % 7), 2 + int(seed % 5), loopShare, seed));
        }
    }
}

TEST(RouteTableTest, MatchesTheReferenceOnRandomLayouts)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seed 1 gives 5, 4 and 0.4. The third argument ranges from 0.3 to 0.8.
        ExpectMatchesReference(RandomLayout(4 + int(seed % 17), 3 + int(seed % 13), 0.3 + 0.1 * (seed % 6), seed));
    }
}

TEST(RouteTableTest, MatchesTheReferenceAroundOffices)
{
    struct Case {
        const char* name;
        CellColumns cells;
    };
    const Case cases[] = {
        {"a level-like field", LevelLikeLayout()},
        {"offices in the top rows", CellsFromRows({"EBEB", "BEBB", "BBBB"})},
        {"offices stacked in a column", CellsFromRows({"BBB", "BEB", "BEB", "BEB", "BBB"})},
        {"path cells above an office", CellsFromRows({"BBB", "BBB", "BEB", "DBD"})},
        {"an office alone", CellsFromRows({"AAA", "AAA", "AEA"})},
        {"two islands", CellsFromRows({"BBAB", "BBAB", "AAAB"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMatchesReference(c.cells);
    }
}

TEST(RouteTableTest, ARouteNeverGoesWhereNoWalkLeads)
{
    // The left pair and the right column are apart; plots and blanks are not
    // walkable.
    const std::unique_ptr<LayoutRoutes> routes = BuildRoutes(CellsFromRows({"BBAB", "CAAB"}));
    struct Case {
        const char* name;
        CellPoint from;
        CellPoint to;
    };
    // Each case gives an empty route, even from a blank cell to itself. A path cell to itself, by
    // contrast, gives a one-stop route.
    const Case cases[] = {
        {"to another island", {0, 0}, {3, 1}},
        {"from another island", {3, 0}, {1, 0}},
        {"to a plot", {0, 0}, {0, 1}},
        {"from a blank cell", {2, 0}, {3, 0}},
        {"from a blank cell to itself", {2, 1}, {2, 1}},
        {"off the map", {0, 0}, {-1, 0}},
        {"far off the map", {1 << 30, 1 << 30}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(routes->FindRoute(c.from, c.to)), "[]");
    }
    // Node 0 to node 2 crosses between the islands. Node 1 to itself also has no next hop.
    EXPECT_EQ(routes->NextHop(0, 2), -1);
    EXPECT_EQ(routes->NextHop(1, 1), -1);
}

TEST(RouteTableTest, RoutesOnALevelLikeFieldEndWhereAsked)
{
    const CellColumns cells = LevelLikeLayout();
    const std::unique_ptr<LayoutRoutes> routes = BuildRoutes(cells);
    const RouteGraph& graph = routes->Graph();
    // Covers every ordered pair of nodes, including the duplicate listings above the office.
    // ASSERT stops at the first empty route.
    for (int from = 0; from < graph.NodeCount(); ++from) {
        for (int to = 0; to < graph.NodeCount(); ++to) {
            const CellPoint start = graph.NodeCell(from);
            const CellPoint target = graph.NodeCell(to);
            const std::vector<CellPoint> route = routes->FindRoute(start, target);
            ASSERT_FALSE(route.empty()) << DescribeCell(start) << " to " << DescribeCell(target);
            EXPECT_EQ(route.front(), start);
            EXPECT_EQ(route.back(), target);
        }
    }
}

TEST(RouteTableTest, StartsWithNoRoutes)
{
    // A default table has no routes, an empty name, and gives empty routes.
    const RouteTable table;
    EXPECT_EQ(table.Current(), nullptr);
    EXPECT_EQ(table.LayoutName(), "");
    EXPECT_TRUE(table.FindRoute({0, 0}, {0, 0}).empty());
}

TEST(RouteTableTest, BuildsEachLayoutOnceUntilAnotherComes)
{
    RouteTable table;
    EXPECT_EQ(table.Build("park", OpenRectangle(4, 1), kNoCancel), RouteBuildResult::Built);
    const std::shared_ptr<const LayoutRoutes> park = table.Current();
    // Same name: nothing is built, whatever the cells.
    EXPECT_EQ(table.Build("park", OpenRectangle(9, 9), kNoCancel), RouteBuildResult::AlreadyBuilt);
    EXPECT_EQ(table.Current(), park);
    EXPECT_EQ(table.Build("pier", OpenRectangle(9, 9), kNoCancel), RouteBuildResult::Built);
    EXPECT_EQ(table.LayoutName(), "pier");
    // In an open 9 x 9 field, (0, 0) to (8, 8) is a single diagonal run.
    EXPECT_EQ(Describe(table.FindRoute({0, 0}, {8, 8})), "[(0, 0) (8, 8) ]");
}

TEST(RouteTableTest, ALayoutWithAnEmptyNameIsBuiltToo)
{
    RouteTable table;
    // A fresh table's name is also "", yet the first build still happens. An empty name is
    // therefore not taken to mean "already built".
    EXPECT_EQ(table.Build("", OpenRectangle(3, 1), kNoCancel), RouteBuildResult::Built);
    EXPECT_EQ(Describe(table.FindRoute({0, 0}, {2, 0})), "[(0, 0) (2, 0) ]");
    EXPECT_EQ(table.Build("", OpenRectangle(3, 1), kNoCancel), RouteBuildResult::AlreadyBuilt);
}

TEST(RouteTableTest, ACancelledBuildLeavesTheHeldRoutesAsTheyWere)
{
    RouteTable table;
    table.Build("park", OpenRectangle(4, 1), kNoCancel);
    const std::shared_ptr<const LayoutRoutes> park = table.Current();
    // Set before the build starts, so it is cancelled from the outset.
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(table.Build("pier", OpenRectangle(9, 9), cancel), RouteBuildResult::Cancelled);
    EXPECT_EQ(table.Current(), park);
    EXPECT_EQ(table.LayoutName(), "park");
    EXPECT_EQ(Describe(table.FindRoute({0, 0}, {3, 0})), "[(0, 0) (3, 0) ]");
    // The next build of the cancelled layout builds it.
    EXPECT_EQ(table.Build("pier", OpenRectangle(9, 9), kNoCancel), RouteBuildResult::Built);
}

TEST(RouteTableTest, ALayoutWhoseTableWouldPassTheLimitIsRefusedAndTheHeldRoutesStay)
{
    // 4160 nodes: a table of 69 MB.
    const CellColumns vast = OpenRectangle(65, 64);
    RouteTable table;
    table.Build("park", OpenRectangle(4, 1), kNoCancel);
    const std::shared_ptr<const LayoutRoutes> park = table.Current();
    EXPECT_EQ(table.Build("plain", vast, kNoCancel), RouteBuildResult::TooLarge);
    EXPECT_EQ(table.Current(), park);
    EXPECT_EQ(table.LayoutName(), "park");
    // The refusal comes from LayoutRoutes::Build itself, which returns null.
    EXPECT_EQ(LayoutRoutes::Build("plain", vast, kNoCancel), nullptr);
}

TEST(RouteTableTest, ACancelledLayoutBuildGivesNoRoutes)
{
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(LayoutRoutes::Build("pier", OpenRectangle(9, 9), cancel), nullptr);
}

TEST(RouteTableTest, CancellingWhileTheRouteThreadBuildsKeepsTheOldRoutesWhole)
{
    RouteTable table;
    table.Build("park", OpenRectangle(4, 1), kNoCancel);
    const std::shared_ptr<const LayoutRoutes> park = table.Current();
    std::atomic<bool> cancel{false};
    // Starts as AlreadyBuilt, which neither branch below accepts, so a build that is neither
    // cancelled nor built fails the test.
    RouteBuildResult result = RouteBuildResult::AlreadyBuilt;
    std::thread routeThread([&] { result = table.Build("fair", OpenRectangle(50, 40), cancel); });
    cancel = true;
    // join makes the thread's write to result visible before it is read.
    routeThread.join();
    // The flag may come before the build starts or during it, or on a very
    // fast machine too late; whichever, the table is whole.
    if (result == RouteBuildResult::Cancelled) {
        EXPECT_EQ(table.Current(), park);
    } else {
        EXPECT_EQ(result, RouteBuildResult::Built);
        EXPECT_EQ(table.LayoutName(), "fair");
        // Diagonal then straight, or straight then diagonal, cost the same:
        // the stop at (10, 0) has the lower number.
        EXPECT_EQ(Describe(table.FindRoute({0, 0}, {49, 39})), "[(0, 0) (10, 0) (49, 39) ]");
    }
}

TEST(RouteTableTest, ReadersSeeOneWholeTableWhileAnotherIsBuilt)
{
    // Both layouts link (0, 0) and (5, 0), by different routes.
    const CellColumns straight = OpenRectangle(6, 1);
    // Row 0 is blocked between the ends, so the walk goes down to row 1 and back up.
    const CellColumns detour = CellsFromRows({"BAAAAB", "BBBBBB"});
    const std::string straightRoute = "[(0, 0) (5, 0) ]";
    const std::string detourRoute = "[(0, 0) (0, 1) (5, 1) (5, 0) ]";
    RouteTable table;
    table.Build("straight", straight, kNoCancel);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            // Any other text, such as an empty or mixed route, fails the test.
            const std::string route = Describe(table.FindRoute({0, 0}, {5, 0}));
            if (route != straightRoute && route != detourRoute)
                ADD_FAILURE() << route;
        }
    });
    for (int round = 0; round < 50; ++round) {
        // The name changes every round (detour first), so every build should report Built.
        EXPECT_EQ(table.Build(round % 2 ? "straight" : "detour", round % 2 ? straight : detour, kNoCancel),
            RouteBuildResult::Built);
    }
    stop = true;
    reader.join();
}

TEST(RouteTableTest, RoutesHeldByAReaderOutliveTheNextBuild)
{
    RouteTable table;
    table.Build("park", OpenRectangle(4, 1), kNoCancel);
    // A shared_ptr taken before the next build keeps the old routes alive and usable.
    const std::shared_ptr<const LayoutRoutes> held = table.Current();
    table.Build("pier", CellsFromRows({"BA", "BB"}), kNoCancel);
    EXPECT_EQ(Describe(held->FindRoute({0, 0}, {3, 0})), "[(0, 0) (3, 0) ]");
    // (1, 0) is blank, so the diagonal would cut a corner; the walk goes down first, then right.
    EXPECT_EQ(Describe(table.FindRoute({0, 0}, {1, 1})), "[(0, 0) (0, 1) (1, 1) ]");
}

} // namespace
