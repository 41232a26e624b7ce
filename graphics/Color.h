#pragma once

#include <cstdint>

// A colour of 0..255 channels; alpha 255 is opaque. A premultiplied colour
// has red, green and blue already scaled by alpha / 255.
struct Color {
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;
    bool mPremultiplied = false;

    bool operator==(const Color&) const = default;

    // From 0xAARRGGBB. An alpha byte of 0 reads as 255: packed colours are
    // always visible, so 0x00RRGGBB and 0xFFRRGGBB are the same colour.
    static Color FromColorValue(uint32_t packed);
    static Color FromRgb(int red, int green, int blue);
    static Color FromRgba(int red, int green, int blue, int alpha);
    static Color FromRgbaPremultiplied(int red, int green, int blue, int alpha, bool premultiplied);

    // The 0xAARRGGBB vertex colour the device blends with: premultiplied,
    // and 0 for a colour with no alpha.
    static uint32_t ToD3DColor(const Color& color);
    static Color ToPremultiplied(const Color& color);
    // Channel-wise product; a premultiplied and a straight operand are both
    // premultiplied first.
    static Color Multiply(const Color& a, const Color& b);
};

extern const Color gColorBlack;
extern const Color gColorWhite;
