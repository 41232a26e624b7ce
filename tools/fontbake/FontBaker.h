#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bakes a system font into an image font: a sheet of white glyphs (the text
// colour tints them) and the font descriptor that maps it. With an outline
// the sheet holds under the glyphs the same glyphs grown by the outline, for
// a second layer drawn beneath the first. Both layers share the one sheet:
// a batched text is sent image by image, and only draws from one image keep
// their order, outline before glyph.
struct FontBakeOptions {
    std::string face = "DejaVu Sans";
    bool bold = false;
    int size = 18;                 // pixels per em
    std::string name;              // of the files: name.txt and name.png
    int outlineWidth = 0;          // pixels; 0 bakes no outline layer
    uint32_t outlineColor = 0;     // 0xRRGGBB
};

struct GlyphSheet {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, straight alpha
};

struct BakedFont {
    std::string descriptor;
    GlyphSheet sheet;
};

// False (with the reason) when the face is not installed or the glyphs do
// not fit in one sheet.
bool BakeFont(const FontBakeOptions& options, BakedFont& baked, std::string& error);

// Writes name.txt and name.png into the folder, named as the system names it.
bool WriteBakedFont(const std::string& folder, const FontBakeOptions& options, const BakedFont& baked,
                    std::string& error);

// A descriptor string holding the text: in double quotes, or in single ones
// when the text has a double quote; empty when it holds both kinds.
std::string QuoteForDescriptor(const std::string& text);
