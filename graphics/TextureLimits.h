#pragma once

// The texture sizes the device takes, as the tiles size themselves by them.
struct TextureTileLimits {
    bool mPowerOfTwo = false;
    int mMaxWidth = 4096;
    int mMaxHeight = 4096;
    int mMaxAspect = 65536;   // longest side over shortest
    int mMinWidth = 2;
    int mMinHeight = 2;
};

// Read from the device when the renderer starts it.
extern TextureTileLimits gTextureLimits;

// The smallest power of two not below n; 0 for 0.
int NextPowerOfTwo(int n);

// The tile size for a region of width x height. Without exact, a power-of-two
// device rounds a size down rather than waste more than 64 texels.
void ChooseTextureTileSize(int& width, int& height, bool exact, int imageFlags,
                           const TextureTileLimits& limits = gTextureLimits);
