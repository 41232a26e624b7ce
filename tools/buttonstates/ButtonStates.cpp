/*
 * Builds a button's four state images from one picture in 0xAARRGGBB pixels. MakeButtonStates
 * checks the size and that the bottom row is fully transparent, then passes the picture through
 * Recolor once per state, each time with a change to the straight-alpha channels. The pressed
 * state is also shifted one row down by MovedDown, which is why the clear bottom row is required.
 * The states come back in the order Up, Over, Down, Disabled.
 */
#include "tools/buttonstates/ButtonStates.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <functional>

namespace {

using ColorChange = std::function<void(double& red, double& green, double& blue, double& alpha)>;

// Applies the change to every visible pixel; a pixel that ends up clear is
// stored as 0, so no colour hides in transparent pixels.
std::vector<uint32_t> Recolor(const std::vector<uint32_t>& pixels, const ColorChange& change)
{
    std::vector<uint32_t> result(pixels.size(), 0);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t pixel = pixels[i];
        double alpha = pixel >> 24;
        // Transparent pixels are skipped and stay 0 whatever the change would do to them.
        if (alpha == 0)
            continue;
        double red = (pixel >> 16) & 0xFF;
        double green = (pixel >> 8) & 0xFF;
        double blue = pixel & 0xFF;
        change(red, green, blue, alpha);
        // Rounds and clamps to a byte: 254.6 becomes 255 and -3 becomes 0.
        const auto channel = [](double value) { return uint32_t(std::lround(std::clamp(value, 0.0, 255.0))); };
        // A pixel whose alpha rounds to 0 is kept fully 0, colour included.
        if (channel(alpha) == 0)
            continue;
        result[i] = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    }
    return result;
}

std::vector<uint32_t> MovedDown(const std::vector<uint32_t>& pixels, int width)
{
    std::vector<uint32_t> moved(pixels.size(), 0);
    // Copies all rows but the last one row lower; the new top row stays clear and the dropped row
    // is the bottom one, which was checked clear.
    std::copy(pixels.begin(), pixels.end() - width, moved.begin() + width);
    return moved;
}

bool BottomRowIsClear(int width, int height, const std::vector<uint32_t>& pixels)
{
    // The start of the last row; casting width first does the multiplication in ptrdiff_t.
    const auto row = pixels.begin() + std::ptrdiff_t(width) * (height - 1);
    return std::all_of(row, row + width, [](uint32_t pixel) { return (pixel >> 24) == 0; });
}

} // namespace

std::vector<StateImage> MakeButtonStates(int width, int height, const std::vector<uint32_t>& pixels,
                                         std::string& error)
{
    // The size check protects the indexing in BottomRowIsClear and MovedDown; one row alone could
    // not keep a clear bottom row.
    if (width <= 0 || height <= 1 || pixels.size() != size_t(width) * height) {
        error = "the picture has no size";
        return {};
    }
    if (!BottomRowIsClear(width, height, pixels)) {
        error = "the picture's bottom row must be clear: the pressed button moves down into it";
        return {};
    }
    const ColorChange lighter = [](double& r, double& g, double& b, double&) {
        // Each channel moves 10% of the way to 255: 100 becomes 115.5, stored as 116.
        for (double* channel : {&r, &g, &b})
            *channel += (255 - *channel) * 0.1;
    };
    const ColorChange darker = [](double& r, double& g, double& b, double&) {
        for (double* channel : {&r, &g, &b})
            *channel *= 0.9;
    };
    // Each channel moves halfway to the grey weighted 0.299, 0.587, 0.114: pure red gives grey
    // 76.2, so red becomes 165.6 and green and blue 38.1; alpha 200 becomes 100.
    const ColorChange greyed = [](double& r, double& g, double& b, double& a) {
        const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
        for (double* channel : {&r, &g, &b})
            *channel += (grey - *channel) * 0.5;
        a *= 0.5;
    };
    const ColorChange unchanged = [](double&, double&, double&, double&) {};
    // Up also goes through Recolor so its transparent pixels are zeroed like the other states'.
    return {{"Up", Recolor(pixels, unchanged)},
            {"Over", Recolor(pixels, lighter)},
            {"Down", MovedDown(Recolor(pixels, darker), width)},
            {"Disabled", Recolor(pixels, greyed)}};
}
