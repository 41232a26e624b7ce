/*
 * Checks the mapping between cells and screen points that six float constants define. Each test
 * writes the constants, reloads the transform and compares GridToScreen, ScreenToGrid and
 * GetCellKey results.
 */
#include "simulation/GridTransform.h"

#include <gtest/gtest.h>

#include "resources/ConstantTables.h"

namespace {

class GridTransformTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Take removes each value the test wrote, and the reload makes the transform read the
        // table again without them, so no test leaves its slant behind.
        for (const char* name : {"grid_xx", "grid_xy", "grid_x", "grid_yx", "grid_yy", "grid_y"})
            FloatConstantTable().Take(name);
        LoadGridTransform();
    }

    static void Use(float xx, float xy, float x, float yx, float yy, float y)
    {
        FloatConstantTable().Set("grid_xx", xx);
        FloatConstantTable().Set("grid_xy", xy);
        FloatConstantTable().Set("grid_x", x);
        FloatConstantTable().Set("grid_yx", yx);
        FloatConstantTable().Set("grid_yy", yy);
        FloatConstantTable().Set("grid_y", y);
        LoadGridTransform();
    }
};

TEST_F(GridTransformTest, CellsMapToScreenPointsTruncatedTowardZero)
{
    Use(64.9f, 0, 0, 32, 10, 0);
    // Screen x is 64.9 × 1 + 0 × 0 + 0 = 64.9, cut to 64; y is 32 × 1 + 10 × 0 = 32.
    EXPECT_EQ(GridToScreen(1, 0), (ScreenPoint{64, 32}));
    Use(-10.5f, 0, 0, 0, -3.7f, 0);
    // -10.5 becomes -10 and -3.7 becomes -3, not -11 and -4: negatives are cut toward zero, not
    // floored.
    EXPECT_EQ(GridToScreen(1, 1), (ScreenPoint{-10, -3}));
}

TEST_F(GridTransformTest, ScreenPointsRoundToTheNearestCellAndLeftOfTheOriginIsNoCell)
{
    // Screen pixels of 100 per cell, so a screen point names grid values
    // in hundredths.
    Use(100, 0, 0, 0, 100, 0);
    struct Case {
        float x;
        float y;
        CellPoint cell;
    };
    // 49 is grid 0.49 and 50 is 0.5, which rounds up. -20 and -1 are grid -0.2 and -0.01, which
    // would round to 0, yet they give the no-cell value (-1, -1).
    const Case cases[] = {
        {49, 0, {0, 0}},
        {50, 0, {1, 0}},
        {-20, 300, {-1, -1}},
        {300, -1, {-1, -1}},
        {249, 351, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(ScreenToGrid(c.x, c.y), c.cell);
    }
}

TEST_F(GridTransformTest, ScreenToGridUndoesGridToScreenOnASlantedField)
{
    Use(32, -32, 400, 16, 16, 100);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 9; ++y) {
            const ScreenPoint p = GridToScreen(x, y);
            EXPECT_EQ(ScreenToGrid(float(p.x), float(p.y)), (CellPoint{x, y}));
        }
}

TEST_F(GridTransformTest, DrawKeysComeFromTheCellOrItsScreenPoint)
{
    Use(32, -32, 400, 16, 16, 100);
    // Without screen mode the key is y × 10000 + x: 2 × 10000 + 3.
    EXPECT_EQ(GetCellKey(3, 2, false), 20003);
    // (3, 2) stands at screen (432, 180).
    EXPECT_EQ(GetCellKey(3, 2, true), 180 * 10000 + 432);
}

TEST_F(GridTransformTest, AFlatTransformMapsEveryPointToTheFirstCell)
{
    Use(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(GridToScreen(5, 7), (ScreenPoint{0, 0}));
    EXPECT_EQ(ScreenToGrid(640, 360), (CellPoint{0, 0}));
}

} // namespace
