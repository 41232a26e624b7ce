/*
 * Parses and prints "#rrggbb" colours and derives tones by mixing each channel in a straight line
 * toward another colour. Every result is rounded and clamped to 0..255, so amounts outside 0..1
 * still give valid channels.
 */
#include "tools/artgen/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Channel(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

Colour Colour::Hex(const std::string& text)
{
    // Only "#" followed by exactly six hex digits, in either case, is accepted; anything else
    // returns the default black.
    if (text.size() != 7 || text[0] != '#')
        return {};
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = HexDigit(text[size_t(i) + 1]);
        if (digits[i] < 0)
            return {};
    }
    return {digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}

std::string Colour::Css() const
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

Colour Colour::Mix(Colour other, double amount) const
{
    // Linear per channel: amount 0 keeps this colour and 1 gives the other; a red of 100 mixed
    // toward 200 at 0.3 gives 130.
    return {Channel(r + (other.r - r) * amount), Channel(g + (other.g - g) * amount),
            Channel(b + (other.b - b) * amount)};
}

Colour Colour::Lit(double amount) const
{
    return Mix(palette::kWarmWhite, amount);
}

Colour Colour::Shaded(double amount) const
{
    return Mix(palette::kOutline, amount);
}

Colour Colour::Saturated(double amount) const
{
    // The grey is a weighted luma. For (200,100,0) it is 118.5, and amount 0.5 gives (159,109,59);
    // amounts above 1 push channels away from grey until the clamp stops them.
    const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
    return {Channel(grey + (r - grey) * amount), Channel(grey + (g - grey) * amount),
            Channel(grey + (b - grey) * amount)};
}
