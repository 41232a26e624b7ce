#include <algorithm>
#include <mutex>

#include "graphics/Graphics.h"
#include "text/FontData.h"
#include "text/FontRenderCommand.h"
#include "text/ImageFont.h"

namespace {

// The text colour through the layer's colour multiply and add. It keeps the
// text colour's premultiplied flag: the text colour is what the channels
// come from, and the multiply only scales them.
Color LayerColor(const Color& text, const FontLayer& layer)
{
    const auto channel = [](int textChannel, int multiply, int add) {
        return std::min(textChannel * multiply / 255 + add, 255);
    };
    const Color& multiply = layer.mColorMult;
    const Color& add = layer.mColorAdd;
    return Color{channel(text.mRed, multiply.mRed, add.mRed), channel(text.mGreen, multiply.mGreen, add.mGreen),
                 channel(text.mBlue, multiply.mBlue, add.mBlue), channel(text.mAlpha, multiply.mAlpha, add.mAlpha),
                 text.mPremultiplied};
}

struct GlyphPlacement {
    int64_t mLeft = 0;
    int64_t mTop = 0;
    int64_t mAdvance = 0;
    int64_t mExtra = 0;   // spacing and kerning before the next character
};

// Where the glyph goes for the pen and baseline, and how far it moves the
// pen. At factor 1 every term is the plain value. Without a next code the
// glyph ends the string and takes no spacing.
GlyphPlacement PlaceGlyph(const FontLayer& layer, const CharData& glyph, double factor, int64_t pen, int y,
                          const int* nextCode)
{
    GlyphPlacement place;
    place.mLeft = pen + ScaleFontValue(double(layer.mOffsetX) + glyph.mOffsetX, factor);
    place.mTop = int64_t(y) - ScaleFontValue(double(layer.mAscent) - layer.mOffsetY - glyph.mOffsetY, factor);
    place.mAdvance = ScaleFontValue(glyph.mWidth, factor);
    if (nextCode)
        place.mExtra = ScaleFontValue(double(layer.mSpacing) + glyph.mKerning.Get(*nextCode), factor);
    return place;
}

// Orders -2 and below share the first bucket, 2 and above the last.
int BucketOf(const FontLayer& layer, const CharData& glyph)
{
    const int64_t order = int64_t(glyph.mOrder) + layer.mBaseOrder + 2;
    return int(std::clamp<int64_t>(order, 0, kFontRenderBucketCount - 1));
}

// Draws the buckets in order and leaves the drawing context as it found it.
void DrawQueuedGlyphs(Graphics& graphics, bool batched)
{
    const GraphicsState kept = graphics.GetState();
    graphics.SetColorizeImages(true);
    if (batched)
        graphics.SetBatching(true, 0);
    const int drawMode = graphics.GetDrawMode();
    for (const FontRenderBucket& bucket : gFontRenderBuckets)
        for (const FontRenderCommand* command = bucket.mHead; command; command = command->mNext) {
            // A layer that never got an image still places its glyphs but shows nothing.
            if (!command->mImage)
                continue;
            graphics.SetDrawMode(command->mDrawMode == -1 ? drawMode : command->mDrawMode);
            graphics.SetColor(command->mColor);
            graphics.DrawImageRegion(command->mImage, command->mX, command->mY, command->mSource);
        }
    graphics.CopyState(kept);
}

} // namespace

void ImageFont::DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                           const FloatRect& clip)
{
    DrawStringEx(graphics, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                             const FloatRect&, std::vector<IntRect>* glyphRects, int* width)
{
    std::lock_guard lock(gFontRenderLock);
    gFontRenderBuckets.fill(FontRenderBucket{});
    if (glyphRects)
        glyphRects->clear();
    if (!mFontData->IsLoaded()) {
        if (width)
            *width = 0;
        return;
    }
    Prepare();
    const int64_t pen = QueueGlyphs(x, y, text, Color::Multiply(color, mColor), glyphRects);
    if (width)
        *width = ClampFontValue(pen - x);
    if (graphics)
        DrawQueuedGlyphs(*graphics, mBatched);
}

int64_t ImageFont::QueueGlyphs(int x, int y, const std::string& text, const Color& textColor,
                               std::vector<IntRect>* glyphRects) const
{
    std::vector<Color> layerColors;
    for (const auto& active : mActiveLayers)
        layerColors.push_back(LayerColor(textColor, *active->GetLayer()));

    size_t used = 0;
    int64_t pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = CodeOf(text[i]);
        const bool hasNext = i + 1 < text.size();
        const int nextCode = hasNext ? CodeOf(text[i + 1]) : 0;
        int64_t nextPen = pen;
        for (size_t layerIndex = 0; layerIndex < mActiveLayers.size(); ++layerIndex) {
            const ActiveFontLayer& active = *mActiveLayers[layerIndex];
            const FontLayer& layer = *active.GetLayer();
            const CharData* glyph = layer.FindGlyph(code);
            if (!glyph)
                continue;
            // A full table cuts the string here.
            if (used == gFontRenderCommands.size())
                return nextPen;
            const GlyphPlacement place =
                PlaceGlyph(layer, *glyph, LayerFactor(layer), pen, y, hasNext ? &nextCode : nullptr);
            FontRenderCommand& command = gFontRenderCommands[used++];
            command.mImage = active.GetImage();
            command.mX = ClampFontValue(place.mLeft);
            command.mY = ClampFontValue(place.mTop);
            command.mSource = active.GetSourceRect(code);
            command.mDrawMode = layer.mDrawMode;
            command.mColor = layerColors[layerIndex];
            gFontRenderBuckets[BucketOf(layer, *glyph)].Append(&command);
            if (glyphRects)
                glyphRects->push_back(IntRect{command.mX, command.mY, command.mSource.mWidth, command.mSource.mHeight});
            nextPen = std::max(nextPen, pen + place.mAdvance + place.mExtra);
        }
        pen = nextPen;
    }
    return pen;
}
