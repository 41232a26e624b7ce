#pragma once

#include <array>
#include <mutex>

#include "graphics/Color.h"
#include "graphics/Geometry.h"

class Image;

// One glyph draw queued by a bitmap font while it lays out a string.
struct FontRenderCommand {
    Image* mImage = nullptr;
    int mX = 0;   // top-left corner in drawing-context coordinates
    int mY = 0;
    IntRect mSource;
    int mDrawMode = -1;   // -1: the drawing context's own
    Color mColor;
    FontRenderCommand* mNext = nullptr;   // next of the same bucket
};

// Queued commands of one draw order, drawn in queue order.
struct FontRenderBucket {
    FontRenderCommand* mHead = nullptr;
    FontRenderCommand* mTail = nullptr;

    void Append(FontRenderCommand* command);
};

constexpr int kFontRenderCommandCount = 4096;
constexpr int kFontRenderBucketCount = 5;

// Shared by every bitmap font so laying out a string allocates nothing per
// glyph; a string draw holds gFontRenderLock from start to end. Drawing never
// lays out another string while it holds the lock, so the lock need not be
// re-entrant.
extern std::array<FontRenderCommand, kFontRenderCommandCount> gFontRenderCommands;
extern std::array<FontRenderBucket, kFontRenderBucketCount> gFontRenderBuckets;
extern std::mutex gFontRenderLock;
