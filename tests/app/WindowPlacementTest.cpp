/*
 * Checks where a window's outer frame is placed in a work area. With no remembered position (-1,
 * -1), the frame is centred across and set 0.382 of the spare height down. A remembered position
 * is kept, and one that spills over is pulled back inside. Each case is named in the test listing.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
    std::string name;
    platform::ScreenRect workArea;
    int outerWidth;
    int outerHeight;
    int preferredX;
    int preferredY;
    int expectedX;
    int expectedY;
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, OuterFrameGoesWhereExpected)
{
    const PlacementCase& c = GetParam();
    const WindowPosition position =
        ComputeWindowPosition(c.workArea, c.outerWidth, c.outerHeight, c.preferredX, c.preferredY);
    EXPECT_EQ(position.mX, c.expectedX);
    EXPECT_EQ(position.mY, c.expectedY);
}

// Offsets are truncated toward zero: an offset area gives 100 + (1820 - 1286) / 2 = 367 and 30 +
// 99.7 = 129. A position pulled back inside keeps 4 pixels from the edge: 1920 - 1286 - 4 = 630
// and 1040 - 749 - 4 = 287. A frame larger than the area goes negative: -131 and -18.7, which
// becomes -18.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        // (1920 - 1286) / 2 = 317; 0.382 x (1040 - 749) = 111.2
        PlacementCase{"CentredAtTheGoldenSection", {0, 0, 1920, 1040}, 1286, 749, -1, -1, 317, 111},
        PlacementCase{"CentredInAnOffsetWorkArea", {100, 30, 1820, 1010}, 1286, 749, -1, -1, 367, 129},
        PlacementCase{"RememberedPositionKept", {0, 0, 1920, 1040}, 1286, 749, 200, 150, 200, 150},
        PlacementCase{"PulledInsideTheTopLeft", {0, 30, 1920, 1010}, 1286, 749, -50, 0, 4, 34},
        PlacementCase{"PulledInsideTheBottomRight", {0, 0, 1920, 1040}, 1286, 749, 1000, 900, 630, 287},
        PlacementCase{"LargerThanTheWorkArea", {0, 0, 1024, 700}, 1286, 749, -1, -1, -131, -18}),
    [](const auto& info) { return info.param.name; });

} // namespace
