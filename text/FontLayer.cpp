/*
 * Implements the sparse two-level tables used for glyphs and kerning. A code's high byte picks one
 * of 256 blocks and its low byte picks the entry in that block. Blocks are allocated only when
 * first written. Reads through Get or FindGlyph never allocate; they return zero or null for an
 * absent block. Copying clones every present block, so a copy never shares storage with its
 * source.
 */
#include "text/FontLayer.h"

#include <algorithm>
#include <cstdint>

KerningTables::KerningTables(const KerningTables& other)
{
    *this = other;
}

KerningTables& KerningTables::operator=(const KerningTables& other)
{
    if (this == &other)
        return *this;
    // A source with no pages leaves this one with none too, freeing any pages it had.
    if (!other.mPages) {
        mPages.reset();
        return *this;
    }
    // Fresh pages drop every table this object held; only the source's present tables are cloned,
    // and absent ones stay null.
    mPages = std::make_unique<Pages>();
    for (size_t i = 0; i < mPages->size(); ++i)
        if (const auto& table = (*other.mPages)[i])
            (*mPages)[i] = std::make_unique<Table>(*table);
    return *this;
}

int KerningTables::Get(int code) const
{
    if (!mPages)
        return 0;
    // Only the low 16 bits of the code matter: code 0x1234 reads page 0x12, entry 0x34.
    const auto& table = (*mPages)[(code >> 8) & 0xFF];
    return table ? (*table)[code & 0xFF] : 0;
}

void KerningTables::Set(int code, int8_t value)
{
    if (!mPages)
        mPages = std::make_unique<Pages>();
    auto& table = (*mPages)[(code >> 8) & 0xFF];
    if (!table)
        table = std::make_unique<Table>(Table{});
    (*table)[code & 0xFF] = value;
}

// mGlyphBlocks is left out of this list because unique_ptr cannot be copied, and the body clones
// each block instead. mOwner and mImage are copied as pointers, so the copy shares the owner and
// the image.
FontLayer::FontLayer(const FontLayer& other)
    : mOwner(other.mOwner), mRequiredTags(other.mRequiredTags), mExcludedTags(other.mExcludedTags),
      mColorMult(other.mColorMult), mColorAdd(other.mColorAdd), mImage(other.mImage), mDrawMode(other.mDrawMode),
      mOffsetX(other.mOffsetX), mOffsetY(other.mOffsetY), mSpacing(other.mSpacing),
      mMinPointSize(other.mMinPointSize), mMaxPointSize(other.mMaxPointSize), mPointSize(other.mPointSize),
      mAscent(other.mAscent), mAscentPadding(other.mAscentPadding), mHeight(other.mHeight),
      mLineSpacingOffset(other.mLineSpacingOffset), mBaseOrder(other.mBaseOrder)
{
    for (size_t i = 0; i < mGlyphBlocks.size(); ++i)
        if (other.mGlyphBlocks[i])
            mGlyphBlocks[i] = std::make_unique<GlyphBlock>(*other.mGlyphBlocks[i]);
}

const CharData* FontLayer::FindGlyph(int code) const
{
    const auto& block = mGlyphBlocks[(code >> 8) & 0xFF];
    return block ? &(*block)[code & 0xFF] : nullptr;
}

CharData& FontLayer::GlyphFor(int code)
{
    auto& block = mGlyphBlocks[(code >> 8) & 0xFF];
    // Writing any glyph of a block creates all 256 entries of that block at their default values.
    if (!block)
        block = std::make_unique<GlyphBlock>();
    return (*block)[code & 0xFF];
}

int FontLayer::ComputeHeight() const
{
    // Both values come from the file; their sum may not fit an int.
    int64_t height = 0;
    for (const auto& block : mGlyphBlocks)
        if (block)
            for (const CharData& glyph : *block)
                height = std::max<int64_t>(height, int64_t(glyph.mOffsetY) + glyph.mRect.mHeight);
    // Glyphs with offset 10 and height 20 give 30. An empty layer, or one whose sums are all
    // negative, gives 0, and a sum past INT32_MAX is capped there.
    return static_cast<int>(std::min<int64_t>(height, INT32_MAX));
}
