/*
 * Builds a rescaled copy of a font layer's glyphs, laid side by side in a single row, for sizes
 * the layer image cannot serve directly. BuildGlyphStrip first measures every glyph of every
 * present block and records its strip rectangle in the active layer. It then allocates the strip
 * and draws the glyphs into it. When the strip exceeds the device's texture limits, DrawPiecewise
 * renders into a work image no larger than those limits. It slides that window along the strip and
 * copies each filled window into the strip's bits.
 */
#include "text/GlyphStrip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/DrawState.h"
#include "graphics/Image.h"
#include "graphics/ImageData.h"
#include "graphics/TextureLimits.h"
#include "text/ActiveFontLayer.h"
#include "text/FontLayer.h"
#include "text/ImageFont.h"

namespace {

struct StripGlyph {
    IntRect source;   // in the layer image
    IntRect target;   // in the strip
};

// True when inner lies wholly inside outer; the edges may touch.
bool Contains(const IntRect& outer, const IntRect& inner)
{
    return inner.mX >= outer.mX && inner.mY >= outer.mY && inner.mX + inner.mWidth <= outer.mX + outer.mWidth &&
           inner.mY + inner.mHeight <= outer.mY + outer.mHeight;
}

// The offsets move a glyph from strip coordinates into the coordinates of the image being drawn
// on, such as the work image.
void DrawGlyph(Image& target, Image* layerImage, const StripGlyph& glyph, int offsetX, int offsetY)
{
    IntRect destination = glyph.target;
    destination.mX += offsetX;
    destination.mY += offsetY;
    target.DrawImageStretched(layerImage, destination, FloatRect(glyph.source), nullptr, gColorWhite, DrawState());
}

// Copies the work image into the strip where the window lies.
void CopyWindow(Image& strip, Image& work, const IntRect& window)
{
    const uint32_t* source = work.GetBits();
    uint32_t* destination = strip.GetBits();
    if (!source || !destination)
        return;
    // A window near the strip's right or bottom edge may stick out, so the copy is cut to the part
    // inside: a window at x 3000 of width 2048 on a 4000-wide strip copies 1000 columns.
    const int columns = std::min(window.mWidth, strip.GetWidth() - window.mX);
    const int rows = std::min(window.mHeight, strip.GetHeight() - window.mY);
    for (int row = 0; row < rows; ++row)
        std::copy_n(source + size_t(row) * work.GetWidth(), columns,
                    destination + size_t(window.mY + row) * strip.GetWidth() + window.mX);
}

void DrawPiecewise(D3DInterface& renderer, Image& strip, Image* layerImage, const std::vector<StripGlyph>& glyphs)
{
    Image work(renderer);
    // The window starts at the strip's top-left corner, no larger than either the strip or the
    // texture limits.
    IntRect window{0, 0, std::min(strip.GetWidth(), gTextureLimits.mMaxWidth),
                   std::min(strip.GetHeight(), gTextureLimits.mMaxHeight)};
    work.Create(window.mWidth, window.mHeight);
    for (const StripGlyph& glyph : glyphs) {
        // Glyphs arrive in strip order, left to right. When a glyph falls outside the window, the
        // filled window is saved, the work image is cleared, and the window jumps to start at that
        // glyph.
        if (!Contains(window, glyph.target)) {
            CopyWindow(strip, work, window);
            work.Clear();
            window.mX = glyph.target.mX;
            window.mY = glyph.target.mY;
        }
        // Negative window offsets turn strip positions into work-image positions.
        DrawGlyph(work, layerImage, glyph, -window.mX, -window.mY);
    }
    CopyWindow(strip, work, window);
    strip.BitsChanged();
}

} // namespace

std::shared_ptr<Image> BuildGlyphStrip(D3DInterface& renderer, const FontLayer& layer, double factor,
                                       ActiveFontLayer& active)
{
    std::vector<StripGlyph> glyphs;
    int64_t stripWidth = 0;
    int stripHeight = 0;
    for (int block = 0; block < 256; ++block) {
        const FontLayer::GlyphBlock* glyphBlock = layer.GetBlock(block);
        if (!glyphBlock)
            continue;
        for (int entry = 0; entry < 256; ++entry) {
            const IntRect& source = (*glyphBlock)[entry].mRect;
            // A negative scale must not turn into a negative size.
            const int width = std::max(0, ScaleFontValue(source.mWidth, factor));
            const int height = std::max(0, ScaleFontValue(source.mHeight, factor));
            // Each glyph starts where the previous one ended. The running width is 64-bit and only
            // the x written here is clamped, so an overflow is caught by the size check below
            // instead of wrapping.
            const IntRect target{int(std::min<int64_t>(stripWidth, INT32_MAX)), 0, width, height};
            // Every entry, even an empty one, gets a rectangle, so a zero-size glyph reads as zero
            // width at the current x.
            active.SetSourceRect(block << 8 | entry, target);
            // Zero-area glyphs take no space and are not drawn.
            if (width > 0 && height > 0)
                glyphs.push_back({source, target});
            stripWidth += width;
            stripHeight = std::max(stripHeight, height);
        }
    }
    // Huge point sizes or scales would ask for more memory than any screen needs.
    if (!IsAcceptableImageSize(uint64_t(stripWidth), uint64_t(stripHeight)))
        return nullptr;
    auto strip = std::make_shared<Image>(renderer);
    strip->Create(int(stripWidth), stripHeight);
    // With no layer image, the strip stays blank but still backs the recorded rectangles.
    if (!layer.mImage)
        return strip;
    // Within the limits, glyphs are drawn straight into the strip.
    if (stripWidth <= gTextureLimits.mMaxWidth && stripHeight <= gTextureLimits.mMaxHeight) {
        for (const StripGlyph& glyph : glyphs)
            DrawGlyph(*strip, layer.mImage, glyph, 0, 0);
    } else {
        DrawPiecewise(renderer, *strip, layer.mImage, glyphs);
    }
    return strip;
}
