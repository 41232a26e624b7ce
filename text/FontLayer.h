#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"

class FontData;
class Image;

// Glyph codes are 16-bit: a character's byte taken as signed and widened, so
// bytes 0x80 to 0xFF give 0xFF80 to 0xFFFF. Block = code >> 8, entry = code & 0xFF.
inline int GlyphCode(char character)
{
    return static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(character)));
}

// Kerning of one glyph followed by another character, by that character's
// code; tables are made on first use.
class KerningTables {
public:
    KerningTables() = default;
    KerningTables(const KerningTables& other);
    KerningTables& operator=(const KerningTables& other);

    int Get(int code) const;
    void Set(int code, int8_t value);

private:
    using Table = std::array<int8_t, 256>;
    using Pages = std::array<std::unique_ptr<Table>, 256>;
    // Most glyphs kern with nothing: the pages are made with the first pair.
    std::unique_ptr<Pages> mPages;
};

// One glyph of a layer.
struct CharData {
    IntRect mRect;          // the glyph's cell in the layer image
    int mOffsetX = 0;       // where the cell goes relative to the pen and baseline
    int mOffsetY = 0;
    KerningTables mKerning;
    int mWidth = 0;         // pen advance after the glyph
    int mOrder = 0;         // draw order among the glyphs of one string
};

// One glyph layer of a bitmap font (a body, a shadow, an outline), with the
// conditions under which a font uses it.
class FontLayer {
public:
    using GlyphBlock = std::array<CharData, 256>;

    explicit FontLayer(FontData* owner) : mOwner(owner) {}
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer() = default;

    const GlyphBlock* GetBlock(int block) const { return mGlyphBlocks[block].get(); }
    // Null when the code's block was never made.
    const CharData* FindGlyph(int code) const;
    // Makes the code's block when it is missing.
    CharData& GlyphFor(int code);
    // The largest offset y + rectangle height over every glyph.
    int ComputeHeight() const;

    FontData* mOwner;
    std::vector<std::string> mRequiredTags;
    std::vector<std::string> mExcludedTags;
    Color mColorMult = gColorWhite;
    Color mColorAdd = Color::FromRgba(0, 0, 0, 0);
    Image* mImage = nullptr;   // owned by the image catalogue
    int mDrawMode = -1;        // -1: the drawing context's own
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1;    // -1: no upper bound
    int mPointSize = 0;        // 0: drawn for every size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;

private:
    std::array<std::unique_ptr<GlyphBlock>, 256> mGlyphBlocks;
};
