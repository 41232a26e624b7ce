#pragma once

#include <memory>

class ActiveFontLayer;
class D3DInterface;
class FontLayer;
class Image;

// Redraws the glyphs of a layer side by side, rescaled by the factor, into a
// new image, and records where each glyph landed in the active layer. A
// strip larger than the device's textures is drawn piece by piece through a
// work image of at most that size. Null when the strip would be empty or
// too large to hold.
std::shared_ptr<Image> BuildGlyphStrip(D3DInterface& renderer, const FontLayer& layer, double factor,
                                       ActiveFontLayer& active);
