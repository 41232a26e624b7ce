/*
 * Builds 0..255 RGBA colours and converts them between straight and premultiplied forms and to
 * packed 0xAARRGGBB values, all in integer arithmetic. Scaling a channel by alpha truncates, so a
 * premultiplied colour can lose up to one step per channel. Multiply puts both operands in the
 * same form before taking channel products.
 */
#include "graphics/Color.h"

const Color gColorBlack{0, 0, 0, 255, false};
const Color gColorWhite{255, 255, 255, 255, false};

namespace {

// Integer scaling that truncates: a channel of 200 at alpha 128 gives 25600 / 255 = 100.
int ScaleByAlpha(int channel, int alpha)
{
    return channel * alpha / 255;
}

uint32_t Pack(int alpha, int red, int green, int blue)
{
    // Channels are assumed to be in 0..255; a larger value would spill into the byte above it.
    return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}

} // namespace

Color Color::FromColorValue(uint32_t packed)
{
    const int alpha = int(packed >> 24);
    return Color{int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF), alpha == 0 ? 255 : alpha,
                 false};
}

Color Color::FromRgb(int red, int green, int blue)
{
    return Color{red, green, blue, 255, false};
}

Color Color::FromRgba(int red, int green, int blue, int alpha)
{
    return Color{red, green, blue, alpha, false};
}

Color Color::FromRgbaPremultiplied(int red, int green, int blue, int alpha, bool premultiplied)
{
    return Color{red, green, blue, alpha, premultiplied};
}

uint32_t Color::ToD3DColor(const Color& color)
{
    const int alpha = color.mAlpha;
    // A premultiplied colour is packed as it stands, even at alpha 0, so only a straight colour
    // with alpha 0 reaches the next check and packs as 0.
    if (alpha == 255 || color.mPremultiplied)
        return Pack(alpha, color.mRed, color.mGreen, color.mBlue);
    if (alpha == 0)
        return 0;
    return Pack(alpha, ScaleByAlpha(color.mRed, alpha), ScaleByAlpha(color.mGreen, alpha),
                ScaleByAlpha(color.mBlue, alpha));
}

Color Color::ToPremultiplied(const Color& color)
{
    if (color.mPremultiplied)
        return color;
    if (color.mAlpha == 255)
        return Color{color.mRed, color.mGreen, color.mBlue, 255, true};
    return Color{ScaleByAlpha(color.mRed, color.mAlpha), ScaleByAlpha(color.mGreen, color.mAlpha),
                 ScaleByAlpha(color.mBlue, color.mAlpha), color.mAlpha, true};
}

Color Color::Multiply(const Color& a, const Color& b)
{
    // When the forms differ, the result is premultiplied; two straight operands give a straight
    // result. For example, 255 times 128 gives 128 in each channel.
    if (a.mPremultiplied != b.mPremultiplied)
        return Multiply(ToPremultiplied(a), ToPremultiplied(b));
    return Color{a.mRed * b.mRed / 255, a.mGreen * b.mGreen / 255, a.mBlue * b.mBlue / 255, a.mAlpha * b.mAlpha / 255,
                 a.mPremultiplied};
}
