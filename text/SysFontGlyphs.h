#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "graphics/Geometry.h"

class D3DInterface;
class Image;

namespace platform {
class FontRasterizer;
}

// The device side of a system font: every 8-bit character rendered once into
// a glyph atlas, white with the glyph's coverage as alpha, so text is drawn
// as image regions tinted with its colour. Dropped with the device and made
// again on next use.
class SysFontGlyphs {
public:
    struct Glyph {
        IntRect source;    // in the atlas; empty for a blank glyph
        int left = 0;      // from the pen to the glyph's left edge
        int top = 0;       // from the line's top to the glyph's top row
        int advance = 0;
    };

    // Null when the atlas cannot be made.
    static std::unique_ptr<SysFontGlyphs> Create(D3DInterface& renderer,
                                                 std::shared_ptr<const platform::FontRasterizer> rasterizer,
                                                 int ascent);
    ~SysFontGlyphs();
    SysFontGlyphs(const SysFontGlyphs&) = delete;
    SysFontGlyphs& operator=(const SysFontGlyphs&) = delete;

    const Glyph& GetGlyph(char character) const { return mGlyphs[static_cast<unsigned char>(character)]; }
    int GetKerning(char left, char right) const;
    Image* GetAtlas() const { return mAtlas.get(); }
    using PlaceGlyph = std::function<void(const Glyph& glyph, int pen, int line)>;
    // Walks the text's glyphs with their pen positions and line numbers
    // (lines end at line feeds) and returns the widest line's width.
    int LayOut(const std::string& text, const PlaceGlyph& place = nullptr) const;

private:
    SysFontGlyphs(std::shared_ptr<const platform::FontRasterizer> rasterizer, std::unique_ptr<Image> atlas);

    std::shared_ptr<const platform::FontRasterizer> mRasterizer;
    std::unique_ptr<Image> mAtlas;
    std::array<Glyph, 256> mGlyphs;
};
