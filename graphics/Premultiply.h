#pragma once

#include <cstddef>
#include <cstdint>

// The pixel 0xAARRGGBB with its colour multiplied by its alpha (integer
// division, truncating); a fully transparent pixel becomes the zero word.
inline std::uint32_t PremultiplyPixel(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    if (alpha == 0)
        return 0;
    const std::uint32_t red = ((pixel >> 16) & 0xFF) * alpha / 255;
    const std::uint32_t green = ((pixel >> 8) & 0xFF) * alpha / 255;
    const std::uint32_t blue = (pixel & 0xFF) * alpha / 255;
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

inline void PremultiplyPixels(std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = PremultiplyPixel(pixels[i]);
}
