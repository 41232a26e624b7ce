/*
 * Tests the ordering and draw key of grid cells. PointLess compares y first and x only on a tie, a
 * std::map keyed by CellPoint iterates in that row order, and GetCellKey gives cells in later rows
 * larger keys.
 */
#include "simulation/CellPoint.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(CellPointTest, PointLessOrdersByRowThenColumn)
{
    struct Case {
        CellPoint a;
        CellPoint b;
        bool less;
    };
    const Case cases[] = {
        {{5, 0}, {0, 1}, true},
        {{0, 1}, {5, 0}, false},
        {{1, 3}, {2, 3}, true},
        {{2, 3}, {1, 3}, false},
        {{2, 3}, {2, 3}, false},
        {{0, -2}, {-4, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << ", " << c.a.y << ") < (" << c.b.x << ", " << c.b.y << ")");
        EXPECT_EQ(PointLess(c.a, c.b), c.less);
    }
}

TEST(CellPointTest, MapsKeyedByCellsFollowTheRowOrder)
{
    const std::map<CellPoint, int> cells{{{5, 0}, 0}, {{0, 1}, 1}, {{3, 0}, 2}};
    auto entry = cells.begin();
    EXPECT_EQ(entry->first, (CellPoint{3, 0}));
    EXPECT_EQ((++entry)->first, (CellPoint{5, 0}));
    EXPECT_EQ((++entry)->first, (CellPoint{0, 1}));
}

TEST(CellPointTest, DrawKeyPutsLaterRowsInFront)
{
    // The expected 20003 for (3, 2) matches row 2 times 10000 plus column 3, and the next check
    // shows that even column 9999 of row 2 stays below column 0 of row 3.
    EXPECT_EQ(GetCellKey(3, 2), 20003);
    EXPECT_LT(GetCellKey(9999, 2), GetCellKey(0, 3));
}

} // namespace
