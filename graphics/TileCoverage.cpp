/*
 * Classifies a tile's texels in square blocks of kBlockSize as empty (every word zero), opaque
 * (every alpha 0xFF) or mixed. It then merges the non-empty blocks into rectangles of texels in
 * mVisibleRects. IsOpaque uses the block kinds to tell whether a rectangle of texels lies wholly
 * over opaque blocks.
 */
#include "graphics/TileCoverage.h"

#include <algorithm>
#include <cmath>

TileCoverage::TileCoverage(const uint32_t* texels, int width, int height)
    : mWidth(width), mHeight(height), mColumns(CeilDiv(width, kBlockSize)), mRows(CeilDiv(height, kBlockSize))
{
    mKinds.reserve(size_t(mColumns) * mRows);
    for (int row = 0; row < mRows; ++row)
        for (int column = 0; column < mColumns; ++column)
            mKinds.push_back(KindOfBlock(texels, column, row));
    MergeVisibleBlocks();
}

TileCoverage::Kind TileCoverage::KindOfBlock(const uint32_t* texels, int column, int row) const
{
    // Each block is tested with a one-texel border from its neighbours, clamped to the tile, so a
    // block counts as empty or opaque only when that border is too.
    const int left = std::max(0, column * kBlockSize - 1);
    const int top = std::max(0, row * kBlockSize - 1);
    const int right = std::min(mWidth, (column + 1) * kBlockSize + 1);
    const int bottom = std::min(mHeight, (row + 1) * kBlockSize + 1);
    bool empty = true;
    bool opaque = true;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* line = texels + size_t(y) * mWidth;
        for (int x = left; x < right; ++x) {
            empty = empty && line[x] == 0;
            opaque = opaque && (line[x] >> 24) == 0xFF;
        }
    }
    return empty ? kEmpty : opaque ? kOpaque : kMixed;
}

void TileCoverage::MergeVisibleBlocks()
{
    // Runs of visible blocks along each row of blocks, grown downwards while
    // the next row has the same run.
    std::vector<IntRect> open;
    // The pass at row == mRows finds no runs, so every rectangle still open is moved to
    // mVisibleRects.
    for (int row = 0; row <= mRows; ++row) {
        std::vector<IntRect> runs;
        for (int column = 0; row < mRows && column < mColumns;) {
            if (mKinds[size_t(row) * mColumns + column] == kEmpty) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < mColumns && mKinds[size_t(row) * mColumns + column] != kEmpty)
                ++column;
            runs.push_back({first, row, column - first, 1});
        }
        std::vector<IntRect> stillOpen;
        for (const IntRect& rect : open) {
            // An open rectangle grows only when this row has a run with its start and width; the
            // matched run is erased so it cannot extend a second rectangle, and leftover runs open
            // new ones. Runs over columns 0 to 2 in two rows become one rectangle 3 wide and 2
            // tall.
            auto same = std::find_if(runs.begin(), runs.end(), [&](const IntRect& run) {
                return run.mX == rect.mX && run.mWidth == rect.mWidth;
            });
            if (same == runs.end()) {
                mVisibleRects.push_back(rect);
                continue;
            }
            stillOpen.push_back({rect.mX, rect.mY, rect.mWidth, rect.mHeight + 1});
            runs.erase(same);
        }
        stillOpen.insert(stillOpen.end(), runs.begin(), runs.end());
        open = std::move(stillOpen);
    }
    // Blocks to texels, the last ones cut to the tile.
    for (IntRect& rect : mVisibleRects) {
        const int x = rect.mX * kBlockSize;
        const int y = rect.mY * kBlockSize;
        rect = {x, y, std::min(mWidth, (rect.mX + rect.mWidth) * kBlockSize) - x,
                std::min(mHeight, (rect.mY + rect.mHeight) * kBlockSize) - y};
    }
}

bool TileCoverage::IsOpaque(const FloatRect& texels) const
{
    if (!IsKnown() || !(texels.mWidth > 0) || !(texels.mHeight > 0))
        return false;
    // Texel edges to blocks: a rectangle from x 10.5, width 5, ends at ceil(15.5) = 16, so its
    // last texel is 15, in block 15 / kBlockSize.
    const int firstColumn = std::max(0, int(std::floor(texels.mX)) / kBlockSize);
    const int firstRow = std::max(0, int(std::floor(texels.mY)) / kBlockSize);
    const int lastColumn = std::min(mColumns - 1, (int(std::ceil(texels.mX + texels.mWidth)) - 1) / kBlockSize);
    const int lastRow = std::min(mRows - 1, (int(std::ceil(texels.mY + texels.mHeight)) - 1) / kBlockSize);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (mKinds[size_t(row) * mColumns + column] != kOpaque)
                return false;
    return true;
}
