#pragma once

#include <array>
#include <memory>

#include "graphics/Geometry.h"

class FontLayer;
class Image;

// One layer of the font data as one bitmap font uses it: the layer's own
// image at the size it was drawn for, else a strip of its glyphs rescaled
// for the font. Strips never change once built, so copies share them.
class ActiveFontLayer {
public:
    using RectBlock = std::array<IntRect, 256>;

    explicit ActiveFontLayer(const FontLayer* layer) : mLayer(layer) {}
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer() = default;

    const FontLayer* GetLayer() const { return mLayer; }
    Image* GetImage() const { return mImage; }
    void UseImage(Image* image) { mImage = image; }
    void OwnImage(std::shared_ptr<Image> strip);
    // The glyph's rectangle in GetImage(); empty for a code without a block.
    IntRect GetSourceRect(int code) const;
    void SetSourceRect(int code, const IntRect& rect);

private:
    const FontLayer* mLayer;
    Image* mImage = nullptr;
    std::shared_ptr<Image> mStrip;
    std::array<std::unique_ptr<RectBlock>, 256> mSourceRects;
};
