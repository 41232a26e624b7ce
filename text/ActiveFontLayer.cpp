/*
 * Keeps a layer's glyph rectangles in up to 256 blocks of 256, made on first write and indexed by
 * a code's high and low byte. A copy gets its own blocks but shares the strip image.
 */
#include "text/ActiveFontLayer.h"

#include "graphics/Image.h"

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mLayer(other.mLayer), mImage(other.mImage), mStrip(other.mStrip)
{
    for (size_t i = 0; i < mSourceRects.size(); ++i)
        if (other.mSourceRects[i])
            mSourceRects[i] = std::make_unique<RectBlock>(*other.mSourceRects[i]);
}

void ActiveFontLayer::OwnImage(std::shared_ptr<Image> strip)
{
    mStrip = std::move(strip);
    mImage = mStrip.get();
}

IntRect ActiveFontLayer::GetSourceRect(int code) const
{
    // Only the low 16 bits of the code count: 0x1234 reads block 0x12, slot 0x34.
    const auto& block = mSourceRects[(code >> 8) & 0xFF];
    return block ? (*block)[code & 0xFF] : IntRect{};
}

void ActiveFontLayer::SetSourceRect(int code, const IntRect& rect)
{
    auto& block = mSourceRects[(code >> 8) & 0xFF];
    if (!block)
        block = std::make_unique<RectBlock>();
    (*block)[code & 0xFF] = rect;
}
