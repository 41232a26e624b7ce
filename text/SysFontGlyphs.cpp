/*
 * Renders all 256 byte values once through the rasterizer, shelf-packs the non-blank bitmaps into
 * one atlas image and keeps each byte's placement, offsets and advance in a table. LayOut then
 * walks a string against that table, adding rasterizer kerning between neighbours on a line. It
 * either only measures the text or hands each visible glyph to a callback with its pen and line.
 */
#include "text/SysFontGlyphs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/Image.h"
#include "graphics/ImageData.h"
#include "platform/FontRasterizer.h"

namespace {

constexpr int kGlyphsPerAtlasRow = 16;
constexpr int kWidestAtlas = 2048;
constexpr int kGlyphGap = 1;

// Control characters (C0 and DEL) draw nothing; nor do the bytes the code
// page leaves unassigned, which the rasterizer finds no glyph for.
bool IsDrawable(int character)
{
    return character >= 0x20 && character != 0x7F;
}

struct RenderedGlyphs {
    std::array<platform::GlyphBitmap, 256> bitmaps;
    int widest = 0;
};

RenderedGlyphs RenderAll(const platform::FontRasterizer& rasterizer)
{
    RenderedGlyphs rendered;
    for (int character = 0; character < 256; ++character) {
        platform::GlyphBitmap& bitmap = rendered.bitmaps[character];
        if (IsDrawable(character) && rasterizer.RenderGlyph(static_cast<unsigned char>(character), bitmap))
            rendered.widest = std::max(rendered.widest, bitmap.width);
    }
    return rendered;
}

} // namespace

std::unique_ptr<SysFontGlyphs> SysFontGlyphs::Create(D3DInterface& renderer,
                                                     std::shared_ptr<const platform::FontRasterizer> rasterizer,
                                                     int ascent)
{
    if (!rasterizer)
        return nullptr;
    RenderedGlyphs rendered = RenderAll(*rasterizer);
    // Each row has room for 16 of the widest glyph, capped at 2048 but never narrower than one
    // widest glyph: widest 10 gives 176, widest 200 gives 2048, and widest 3000 gives 3001.
    const int atlasWidth = std::max(std::min(kGlyphsPerAtlasRow * (rendered.widest + kGlyphGap), kWidestAtlas),
                                    rendered.widest + kGlyphGap);
    // Shelf packing: glyphs left to right, a new row when one does not fit.
    std::array<Glyph, 256> glyphs{};
    int x = 0, y = 0, rowHeight = 0;
    for (int character = 0; character < 256; ++character) {
        const platform::GlyphBitmap& bitmap = rendered.bitmaps[character];
        Glyph& glyph = glyphs[character];
        glyph.advance = bitmap.advance;
        glyph.left = bitmap.left;
        // With ascent 12 and a bitmap top of 9, the glyph's first row is 3 rows below the line's
        // top.
        glyph.top = ascent - bitmap.top;
        // A blank glyph keeps its advance and offsets but gets no atlas rectangle, so LayOut moves
        // the pen without placing it.
        if (bitmap.width == 0 || bitmap.height == 0)
            continue;
        // A glyph that would cross the atlas's right edge starts a new row below the tallest glyph
        // of the current one, one gap lower.
        if (x + bitmap.width > atlasWidth) {
            x = 0;
            y += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        glyph.source = IntRect{x, y, bitmap.width, bitmap.height};
        x += bitmap.width + kGlyphGap;
        rowHeight = std::max(rowHeight, bitmap.height);
    }
    // The atlas is at least one row high, so a font with no drawable glyph still gets an atlas 1
    // pixel high.
    const int atlasHeight = std::max(y + rowHeight, 1);
    if (!IsAcceptableImageSize(uint64_t(atlasWidth), uint64_t(atlasHeight)))
        return nullptr;

    std::vector<uint32_t> pixels(size_t(atlasWidth) * atlasHeight, 0);
    for (int character = 0; character < 256; ++character) {
        const platform::GlyphBitmap& bitmap = rendered.bitmaps[character];
        const IntRect& source = glyphs[character].source;
        for (int row = 0; row < source.mHeight; ++row)
            for (int column = 0; column < source.mWidth; ++column) {
                const uint32_t coverage = bitmap.coverage[size_t(row) * bitmap.width + column];
                // Every glyph pixel is white with the coverage as alpha, so the draw colour alone
                // decides the glyph's colour; pixels outside any glyph stay zero and fully
                // transparent.
                pixels[size_t(source.mY + row) * atlasWidth + source.mX + column] = coverage << 24 | 0xFFFFFF;
            }
    }
    auto atlas = std::make_unique<Image>(renderer);
    atlas->SetBits(pixels.data(), atlasWidth, atlasHeight, true);
    std::unique_ptr<SysFontGlyphs> made(new SysFontGlyphs(std::move(rasterizer), std::move(atlas)));
    made->mGlyphs = glyphs;
    return made;
}

SysFontGlyphs::SysFontGlyphs(std::shared_ptr<const platform::FontRasterizer> rasterizer, std::unique_ptr<Image> atlas)
    : mRasterizer(std::move(rasterizer)), mAtlas(std::move(atlas))
{
}

SysFontGlyphs::~SysFontGlyphs() = default;

int SysFontGlyphs::GetKerning(char left, char right) const
{
    // Bytes go to the rasterizer as unsigned values, so characters above 127 keep their code-page
    // value.
    return mRasterizer->GetKerning(static_cast<unsigned char>(left), static_cast<unsigned char>(right));
}

int SysFontGlyphs::LayOut(const std::string& text, const PlaceGlyph& place) const
{
    int widest = 0;
    int pen = 0;
    int line = 0;
    // A zero previous character means the line has just begun and takes no kerning; a line feed
    // resets it.
    char previous = 0;
    for (char character : text) {
        if (character == '\n') {
            pen = 0;
            ++line;
            previous = 0;
            continue;
        }
        if (previous != 0)
            pen += GetKerning(previous, character);
        const Glyph& glyph = GetGlyph(character);
        if (place && glyph.source.mWidth > 0)
            place(glyph, pen, line);
        pen += glyph.advance;
        // The width is the largest pen position reached on any line: "ab\nabc" with every advance
        // 5 measures 15.
        widest = std::max(widest, pen);
        previous = character;
    }
    return widest;
}
