#pragma once

#include "app/PerfTimer.h"

#include <memory>
#include <string>

class D3DInterface;
class Image;
class SysFont;

// The developer's overlay in the corner of the screen: the frames per
// second or the mouse position, drawn into a small black image that the
// frame then shows.
class DebugOverlay {
public:
    enum Kind { kFramesPerSecond = 0, kMousePosition = 1, kKindCount = 2 };

    explicit DebugOverlay(D3DInterface& renderer);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // The count starts afresh; the next frame shows 0.
    void Restart();
    // Counts a frame; once a second, and on the first frame after a
    // restart, the image shows the new rate.
    void DrawFramesPerSecond();
    void DrawMousePosition(int x, int y);
    // Draws the image with its right and bottom edges 10 pixels inside an
    // area of that size at the destination's origin.
    void DrawOnto(Image& destination, int areaWidth, int areaHeight);

    int GetFramesPerSecond() const { return mFramesPerSecond; }
    // What the image shows; empty before the first draw.
    const std::string& GetText() const { return mText; }
    Image* GetImage() const { return mImage.get(); }

private:
    SysFont& FontFor(Kind kind);
    void Redraw(Kind kind, const std::string& text);

    D3DInterface& mRenderer;
    std::unique_ptr<SysFont> mFonts[kKindCount];
    std::unique_ptr<Image> mImage;
    PerfTimer mTimer;
    int mFrameCount = 0;
    int mFramesPerSecond = 0;
    bool mRestart = false;
    std::string mText;
};
