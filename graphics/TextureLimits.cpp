/*
 * Turns a requested region size into a tile size the device limits accept. Without power-of-two
 * textures each side is rounded up to even and capped; with them each side becomes a power of two,
 * rounded down when rounding up wastes too much. Minimums are applied last, then the shorter side
 * is doubled until the aspect limit holds.
 */
#include "graphics/TextureLimits.h"

#include "graphics/ImageFlags.h"

#include <algorithm>
#include <cstdint>

TextureTileLimits gTextureLimits;

namespace {

constexpr int kMostWastedTexels = 64;

// The power of two that holds the size, halved when it wastes too much.
int TightPowerOfTwo(int size)
{
    // NextPowerOfTwo(0) is 0, so max makes it 1. Size 100 gives 128 (28 spare); size 130 gives 256
    // with 126 spare, so 128.
    const int power = std::max(1, NextPowerOfTwo(size));
    return power - size > kMostWastedTexels ? power / 2 : power;
}

int RoundUpToEven(int size)
{
    return size + (size & 1);
}

// Doubles the short side until the long one is within the aspect limit.
void KeepAspect(int& longSide, int& shortSide, int maxAspect)
{
    while (int64_t(longSide) > int64_t(maxAspect) * shortSide)
        shortSide *= 2;
}

} // namespace

int NextPowerOfTwo(int n)
{
    // Copies the top set bit of n-1 into all lower bits: n 100 gives 99, then 127, then 128; n 64
    // gives 63, then 64.
    uint32_t value = uint32_t(n) - 1;
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    return int(value + 1);
}

void ChooseTextureTileSize(int& width, int& height, bool exact, int imageFlags, const TextureTileLimits& limits)
{
    if (!limits.mPowerOfTwo) {
        width = std::min(RoundUpToEven(width), limits.mMaxWidth);
        height = std::min(RoundUpToEven(height), limits.mMaxHeight);
    } else {
        const bool nextPower = exact || (imageFlags & kImageMinSubdivide) != 0;
        auto fit = [nextPower](int size, int maximum) {
            if (size >= maximum)
                return maximum;
            return nextPower ? NextPowerOfTwo(size) : TightPowerOfTwo(size);
        };
        width = fit(width, limits.mMaxWidth);
        height = fit(height, limits.mMaxHeight);
    }
    width = std::max(width, limits.mMinWidth);
    height = std::max(height, limits.mMinHeight);
    if (height < width)
        KeepAspect(width, height, limits.mMaxAspect);
    else if (width < height)
        KeepAspect(height, width, limits.mMaxAspect);
}
