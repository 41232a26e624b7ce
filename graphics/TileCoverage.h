#pragma once

#include "graphics/Geometry.h"

#include <cstdint>
#include <vector>

// How many pieces of the divisor's length cover the value's; both above 0.
inline int CeilDiv(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

// What the texels of one texture tile hold, block by block: where they are
// all transparent black, which a blend that adds nothing for a zero source
// may leave out, and where they are all opaque, which needs no blending.
// Each block is judged with the ring of texels around it, so a filtered
// sample anywhere in the block reads only texels judged with it.
class TileCoverage {
public:
    static constexpr int kBlockSize = 16;

    // Nothing known: every texel counts as visible and none as opaque.
    TileCoverage() = default;
    // Judged from the tile's texels, rows of `width` one after another.
    TileCoverage(const uint32_t* texels, int width, int height);

    bool IsKnown() const { return !mKinds.empty(); }
    // When known: rectangles of tile texels, block-aligned and cut to the
    // tile, outside of which every texel is 0.
    const std::vector<IntRect>& VisibleRects() const { return mVisibleRects; }
    // Whether every texel a draw of the rectangle (tile texels) samples is
    // opaque.
    bool IsOpaque(const FloatRect& texels) const;

private:
    enum Kind : uint8_t { kEmpty, kMixed, kOpaque };

    Kind KindOfBlock(const uint32_t* texels, int column, int row) const;
    void MergeVisibleBlocks();

    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    std::vector<Kind> mKinds;
    std::vector<IntRect> mVisibleRects;
};
