/*
 * Draws the developer's readout, a frame rate or a mouse position, into one small black image kept
 * for both kinds, then copies that image into the corner of a frame. Fonts are made per kind on
 * first use. The frame rate is counted over spans of at least a second, timed with mTimer.
 */
#include "app/DebugOverlay.h"

#include "app/StringUtils.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "text/SysFont.h"

#include <cmath>

namespace {

constexpr const char* kFace = "Tahoma";
constexpr int kPointSize = 8;
constexpr int kImageWidth = 50;
constexpr int kImagePadding = 4;
constexpr int kTextX = 2;
constexpr int kCornerMargin = 10;
constexpr double kMeasuredMilliseconds = 1000.0;

} // namespace

DebugOverlay::DebugOverlay(D3DInterface& renderer) : mRenderer(renderer) {}

DebugOverlay::~DebugOverlay() = default;

SysFont& DebugOverlay::FontFor(Kind kind)
{
    // Both kinds use the same face and size, but each gets its own font object.
    if (!mFonts[kind])
        mFonts[kind] = std::make_unique<SysFont>(mRenderer, kFace, kPointSize);
    return *mFonts[kind];
}

void DebugOverlay::Restart()
{
    mTimer.Start();
    mFrameCount = 0;
    mFramesPerSecond = 0;
    mRestart = true;
}

void DebugOverlay::DrawFramesPerSecond()
{
    ++mFrameCount;
    // Frames are only counted until a second has passed, unless a restart is waiting.
    if (!mRestart && mTimer.GetDuration() < kMeasuredMilliseconds)
        return;
    mTimer.Stop();
    if (mRestart)
        mFramesPerSecond = 0;
    else
        mFramesPerSecond = static_cast<int>(std::lround(mFrameCount * 1000.0 / mTimer.GetDuration()));
    mRestart = false;
    mTimer.Start();
    mFrameCount = 0;
    Redraw(kFramesPerSecond, StrFormat("FPS: %d", mFramesPerSecond));
}

void DebugOverlay::DrawMousePosition(int x, int y)
{
    Redraw(kMousePosition, StrFormat("%d,%d", x, y));
}

void DebugOverlay::Redraw(Kind kind, const std::string& text)
{
    SysFont& font = FontFor(kind);
    // The image is sized once, 50 wide and the first font's height plus 4 high, and keeps that
    // size afterwards.
    if (!mImage) {
        mImage = std::make_unique<Image>(mRenderer);
        mImage->Create(kImageWidth, font.GetHeight() + kImagePadding);
    }
    mText = text;
    Graphics g(mImage.get());
    g.SetColor(gColorBlack);
    g.FillRect(0, 0, mImage->GetWidth(), mImage->GetHeight());
    g.SetFont(&font);
    g.SetColor(gColorWhite);
    g.DrawString(text, kTextX, font.GetAscent());
}

void DebugOverlay::DrawOnto(Image& destination, int areaWidth, int areaHeight)
{
    if (!mImage)
        return;
    Graphics g(&destination);
    // In an 800 by 600 area, a 50-wide image starts at x = 800 - 50 - 10 = 740.
    g.DrawImage(mImage.get(), areaWidth - mImage->GetWidth() - kCornerMargin,
                areaHeight - mImage->GetHeight() - kCornerMargin);
}
