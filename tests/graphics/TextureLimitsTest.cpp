/*
 * Table-driven checks of NextPowerOfTwo and of ChooseTextureTileSize, which rewrites a width and
 * height in place to a tile size that a TextureTileLimits record accepts. Each case gives the
 * starting size, the exact flag, image flags and the expected size after the call.
 */
#include "graphics/ImageFlags.h"
#include "graphics/TextureLimits.h"

#include <gtest/gtest.h>

TEST(TextureLimitsTest, NextPowerOfTwo)
{
    // Zero stays zero and exact powers of two are returned unchanged.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1000, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

struct TileSizeCase {
    const char* name;
    TextureTileLimits limits;
    int width, height;
    bool exact;
    int flags;
    int expectedWidth, expectedHeight;
};

TEST(TextureLimitsTest, TileSizesFollowTheDeviceLimits)
{
    // narrowAspect differs from powers only in its fourth field, 8 rather than 65536, and that
    // alone brings the aspect cases into effect.
    const TextureTileLimits free{false, 4096, 4096, 65536, 2, 2};
    const TextureTileLimits powers{true, 2048, 2048, 65536, 2, 2};
    const TextureTileLimits narrowAspect{true, 2048, 2048, 8, 2, 2};
    const TileSizeCase cases[] = {
        {"any size rounds up to even", free, 101, 51, false, 0, 102, 52},
        {"capped at the maximum", free, 5001, 20, false, 0, 4096, 20},
        {"raised to the minimum", free, 1, 1, false, 0, 2, 2},
        {"power of two just above", powers, 100, 100, false, 0, 128, 128},
        {"rounded down rather than waste over 64 texels", powers, 129, 193, false, 0, 128, 256},
        {"exact takes the power just above", powers, 129, 129, true, 0, 256, 256},
        {"minimum subdivision takes the power just above", powers, 129, 129, false, kImageMinSubdivide, 256, 256},
        {"short side doubled to keep the aspect", narrowAspect, 1024, 4, false, 0, 1024, 128},
        {"narrow side doubled to keep the aspect", narrowAspect, 4, 512, false, 0, 64, 512},
    };
    for (const TileSizeCase& c : cases) {
        int width = c.width;
        int height = c.height;
        // Width and height are passed by reference and overwritten. In the 129 by 193 case, 256
        // would waste 127 texels beyond 129, so that side drops to 128, while 256 wastes only 63
        // beyond 193, so that side stays at 256. With an aspect of 8, 1024 by 4 raises the short
        // side to 1024 / 8 = 128, and 4 by 512 raises the narrow side to 512 / 8 = 64.
        ChooseTextureTileSize(width, height, c.exact, c.flags, c.limits);
        EXPECT_EQ(width, c.expectedWidth) << c.name;
        EXPECT_EQ(height, c.expectedHeight) << c.name;
    }
}
