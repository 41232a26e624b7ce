/*
 * Tests RouteGraph, which turns cell columns into numbered walkable nodes. Layouts are written as
 * rows of letters; the case names show B as path, D as entry, C as plot, A as blank and E as
 * office. The tests cover node numbering and NodeAt lookup, the two extra nodes above each office,
 * and Step by direction number, including the rule that diagonals cut no corner. They also cover
 * Region and CellsInRegion for connected groups, and empty maps.
 */
#include "simulation/RouteGraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/routes/RouteLayouts.h"

namespace {

// Lists each node's cell in node-number order.
std::vector<CellPoint> NodeCells(const RouteGraph& graph)
{
    std::vector<CellPoint> cells;
    for (int node = 0; node < graph.NodeCount(); ++node)
        cells.push_back(graph.NodeCell(node));
    return cells;
}

TEST(RouteGraphTest, NodesAreNumberedColumnByColumn)
{
    // Paths and entries are nodes; plots, small plots and unknown codes are not.
    const RouteGraph graph(CellsFromRows({
        "BCD",
        "FBH",
        "DAB",
    }));
    // Columns are scanned left to right, each from top to bottom. Column 0 gives (0, 0) and (0,
    // 2), column 1 gives (1, 1), and column 2 gives (2, 0) and (2, 2).
    const std::vector<CellPoint> expected{{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}};
    EXPECT_EQ(NodeCells(graph), expected);
    for (int node = 0; node < graph.NodeCount(); ++node)
        EXPECT_EQ(graph.NodeAt(graph.NodeCell(node)), node);
    // A plot cell and two cells off the map all give -1.
    EXPECT_EQ(graph.NodeAt({1, 0}), -1);
    EXPECT_EQ(graph.NodeAt({-1, 0}), -1);
    EXPECT_EQ(graph.NodeAt({0, 3}), -1);
}

TEST(RouteGraphTest, AnOfficeMakesTheTwoCellsAboveItNodes)
{
    CellColumns cells = OpenRectangle(6, 8);
    // Every cell is cleared, so the office is the only source of nodes.
    for (auto& column : cells)
        std::fill(column.begin(), column.end(), kCellNothing);
    cells[4][6] = kCellOffice;
    const RouteGraph graph(cells);
    // The cell right above the office is listed first, then the one above that.
    const std::vector<CellPoint> expected{{4, 5}, {4, 4}};
    EXPECT_EQ(NodeCells(graph), expected);
}

TEST(RouteGraphTest, OfficesInTheTopRowsMakeNodesAboveTheMap)
{
    const RouteGraph graph(CellsFromRows({"E"}));
    const std::vector<CellPoint> expected{{0, -1}, {0, -2}};
    EXPECT_EQ(NodeCells(graph), expected);
    EXPECT_EQ(graph.NodeAt({0, -2}), 1);
    // Node 1 is (0, -2) and node 0 is (0, -1), so direction 0 moves one cell down (y + 1).
    EXPECT_EQ(graph.Step(1, 0), 0);
}

TEST(RouteGraphTest, ACellListedTwiceIsLookedUpAsItsLaterNode)
{
    // (0, 0) and (0, 1) are path cells and also the two cells above the
    // office at (0, 2).
    const RouteGraph graph(CellsFromRows({
        "B",
        "B",
        "E",
    }));
    // The column scan lists the path cells as nodes 0 and 1. The office then lists them again,
    // nearest first, as nodes 2 and 3.
    const std::vector<CellPoint> expected{{0, 0}, {0, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(NodeCells(graph), expected);
    EXPECT_EQ(graph.NodeAt({0, 1}), 2);
    EXPECT_EQ(graph.NodeAt({0, 0}), 3);
    // Steps lead to the later listing, from either listing.
    EXPECT_EQ(graph.Step(0, 0), 2);
    EXPECT_EQ(graph.Step(3, 0), 2);
    // From (0, 1) to (0, 0) is y - 1, so direction 1 moves one cell up.
    EXPECT_EQ(graph.Step(1, 1), 3);
}

TEST(RouteGraphTest, DiagonalStepsCutNoCorner)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool diagonal;
    };
    // A diagonal step from (0, 0) to (1, 1) needs both (1, 0) and (0, 1) to be walkable. In "lower
    // corner missing", (0, 1) is blank.
    const Case cases[] = {
        {"both corners walkable", {"BB", "BB"}, true},
        {"lower corner missing", {"BB", "AB"}, false},
        {"upper corner missing", {"BA", "BB"}, false},
        {"entries count as walkable", {"DD", "DD"}, true},
        {"a plot is not walkable", {"BC", "BB"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteGraph graph(CellsFromRows(c.rows));
        const int from = graph.NodeAt({0, 0});
        const int to = graph.NodeAt({1, 1});
        // Direction 4 is (1, 1); direction 5, (-1, -1), leads back.
        EXPECT_EQ(graph.Step(from, 4), c.diagonal ? to : -1);
        EXPECT_EQ(graph.Step(to, 5), c.diagonal ? from : -1);
    }
}

TEST(RouteGraphTest, RegionsGatherTheNodesThatReachEachOther)
{
    // A corner on the left; on the right a column, the office's door and a
    // path cell above the office, listed twice.
    const RouteGraph graph(CellsFromRows({
        "BBAAB",
        "BAABB",
        "AAAEA",
    }));
    // Three nodes on the left, four path cells on the right, and the office's two nodes, which
    // repeat (3, 1) and (3, 0).
    ASSERT_EQ(graph.NodeCount(), 8);
    const int left = graph.Region(graph.NodeAt({0, 0}));
    const int right = graph.Region(graph.NodeAt({4, 0}));
    EXPECT_NE(left, right);
    for (const CellPoint cell : {CellPoint{0, 1}, CellPoint{1, 0}})
        EXPECT_EQ(graph.Region(graph.NodeAt(cell)), left);
    for (const CellPoint cell : {CellPoint{3, 0}, CellPoint{3, 1}, CellPoint{4, 1}})
        EXPECT_EQ(graph.Region(graph.NodeAt(cell)), right);
    // The earlier listing of (3, 1) lies in its cell's region but is not
    // counted as one of its cells.
    EXPECT_EQ(graph.NodeCell(3), (CellPoint{3, 1}));
    EXPECT_EQ(graph.Region(3), right);
    // CellsInRegion counts distinct cells. The right region has four ((3, 0), (3, 1), (4, 0), (4,
    // 1)) even though it holds five nodes.
    EXPECT_EQ(graph.CellsInRegion(left), 3);
    EXPECT_EQ(graph.CellsInRegion(right), 4);
}

TEST(RouteGraphTest, CellsTouchingOnlyAtACornerAreApart)
{
    const RouteGraph graph(CellsFromRows({"BA", "AB"}));
    // (0, 0) and (1, 1) are the only nodes, and no diagonal can join them because both corners are
    // blank.
    EXPECT_NE(graph.Region(0), graph.Region(1));
}

TEST(RouteGraphTest, AnEmptyMapHasNoNodes)
{
    // A map with no columns, a map with one empty column, and a map of only blank, plot and
    // small-plot cells.
    for (const CellColumns& cells : {CellColumns{}, CellColumns{{}}, CellsFromRows({"AC", "FA"})}) {
        const RouteGraph graph(cells);
        EXPECT_EQ(graph.NodeCount(), 0);
        EXPECT_EQ(graph.NodeAt({0, 0}), -1);
    }
}

} // namespace
