/*
 * Checks TileCoverage on 40 x 20 tiles built from one background value and a few set texels. The
 * cases show coverage counted in 16-texel blocks. VisibleRects gives rectangles holding every
 * texel whose value is not 0, where a texel also counts for the one-texel ring of the block beside
 * it, blocks at the tile's edge are cut short, and blocks below each other with the same run join.
 * IsOpaque is true only where every texel it samples, ring included, has alpha 0xFF. An empty
 * rectangle, or a coverage built without pixels, is never opaque.
 */
#include "graphics/TileCoverage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 40;    // three columns of blocks, the last cut short
constexpr int kHeight = 20;   // two rows of blocks, the last cut short

// One texel to set: column x, row y and its packed 32-bit value.
struct Texel {
    int x, y;
    uint32_t value;
};

// Fills the whole tile with the background and then writes each texel row by row at y * kWidth +
// x, so (20, 5) lands at index 220. Callers keep x below 40 and y below 20.
std::vector<uint32_t> TileWith(uint32_t background, const std::vector<Texel>& texels)
{
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, background);
    for (const Texel& texel : texels)
        pixels[size_t(texel.y) * kWidth + texel.x] = texel.value;
    return pixels;
}

} // namespace

// One table row: a name printed on failure, the texels set on a background of 0, and the
// rectangles expected back as x, y, width, height.
struct VisibleCase {
    const char* name;
    std::vector<Texel> texels;
    std::vector<IntRect> visible;
};

TEST(TileCoverageTest, VisibleRectsHoldEveryTexelThatIsNotTransparentBlack)
{
    // Traced: (20, 5) lies in block column 1, which spans 16..31, so it gives {16, 0, 16, 16}.
    // (16, 5) is in block 1 and also in block 0's ring, so both blocks show and join to {0, 0, 32,
    // 16}. (39, 19) falls in the corner block, which is cut to 8 x 4. Texels at (3, 3) and (3, 18)
    // fill blocks of the same run, which join to height 20.
    const VisibleCase cases[] = {
        {"nothing", {}, {}},
        {"one texel inside a block", {{20, 5, 0x80402010}}, {{16, 0, 16, 16}}},
        {"a colour kept at alpha 0 counts", {{20, 5, 0x00FF0000}}, {{16, 0, 16, 16}}},
        {"a texel on a block's edge shows in the ring of the block beside it",
         {{16, 5, 0xFF000000}},
         {{0, 0, 32, 16}}},
        {"the last block is cut to the tile", {{39, 19, 0xFF000000}}, {{32, 16, 8, 4}}},
        {"blocks of the same run join downwards", {{3, 3, 0xFF000000}, {3, 18, 0xFF000000}}, {{0, 0, 16, 20}}},
        {"runs that differ stay apart",
         {{3, 3, 0xFF000000}, {20, 18, 0xFF000000}},
         {{0, 0, 16, 16}, {16, 16, 16, 4}}},
    };
    for (const VisibleCase& c : cases) {
        const std::vector<uint32_t> pixels = TileWith(0, c.texels);
        const TileCoverage coverage(pixels.data(), kWidth, kHeight);
        EXPECT_TRUE(coverage.IsKnown()) << c.name;
        EXPECT_EQ(coverage.VisibleRects(), c.visible) << c.name;
    }
}

TEST(TileCoverageTest, OpaqueOnlyWhereEverySampledTexelIsOpaque)
{
    const std::vector<uint32_t> opaque = TileWith(0xFF102030, {});
    // One texel at alpha 0xFE, a single step short of opaque, sits on the first column of block 1
    // and so also in block 0's ring.
    const std::vector<uint32_t> holed = TileWith(0xFF102030, {{16, 5, 0xFE102030}});
    const TileCoverage whole(opaque.data(), kWidth, kHeight);
    const TileCoverage withHole(holed.data(), kWidth, kHeight);
    EXPECT_TRUE(whole.IsOpaque(FloatRect(0, 0, kWidth, kHeight)));
    // A fractional rectangle anywhere on the uniformly opaque tile stays opaque.
    EXPECT_TRUE(whole.IsOpaque(FloatRect(3.5f, 2.25f, 30, 10)));
    EXPECT_FALSE(withHole.IsOpaque(FloatRect(0, 0, kWidth, kHeight)));
    // A filtered sample at the right edge of the first block reads the texel just beyond it.
    EXPECT_FALSE(withHole.IsOpaque(FloatRect(0, 0, 10, 10)));
    // Columns 32..39 have a ring that starts at column 31, so the hole at column 16 is never
    // sampled.
    EXPECT_TRUE(withHole.IsOpaque(FloatRect(32, 0, 8, 20)));
    EXPECT_TRUE(withHole.IsOpaque(FloatRect(0, 16, 40, 4))) << "the blocks below lie beyond the hole's reach";
    // The half-transparent texel at row 15 is the last row of block row 0. It lies in the ring of
    // the block below it at rows 16..19.
    const std::vector<uint32_t> holedAbove = TileWith(0xFF102030, {{20, 15, 0x80102030}});
    EXPECT_FALSE(TileCoverage(holedAbove.data(), kWidth, kHeight).IsOpaque(FloatRect(16, 16, 16, 4)))
        << "the row above a block is in its ring";
    EXPECT_FALSE(withHole.IsOpaque(FloatRect(0, 0, 0, 10))) << "an empty rectangle";
    EXPECT_FALSE(TileCoverage().IsOpaque(FloatRect(0, 0, 1, 1))) << "nothing known";
    EXPECT_FALSE(TileCoverage().IsKnown());
}
