/*
 * Wraps a desktop font matched by face name. Each constructor turns a point size into a pixel
 * size, opens a rasterizer for it, takes its ascent and height, and registers the font with the
 * renderer. The glyph atlas (the device font) is made under the renderer lock on the first
 * measurement or draw, and ReleaseDeviceObjects drops it. Drawing lays the text out through that
 * atlas into an image destination, with a shadow pass first when one is set.
 */
#include "text/SysFont.h"

#include <cmath>
#include <cstdlib>

#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "platform/FontRasterizer.h"
#include "text/SysFontGlyphs.h"

namespace {

// Catalogue sizes are converted at this fixed density whatever the screen's, so they give the same
// pixel size on every screen.
constexpr int kCatalogueDotsPerInch = 96;
constexpr int kPointsPerInch = 72;

} // namespace

SysFont::SysFont(D3DInterface& renderer, const std::string& face, int size, bool bold, bool italics, bool)
    : mRenderer(renderer), mFace(face), mBold(bold), mItalic(italics)
{
    // Underlining is not kept: the glyph atlas never underlines.
    Open(size, kCatalogueDotsPerInch);
}

SysFont::SysFont(D3DInterface& renderer, const std::string& face, int size) : mRenderer(renderer), mFace(face)
{
    Open(size, platform::ScreenDotsPerInch());
}

// The rasterizer and the atlas are shared with the source through their shared pointers, not made
// again; the copy registers itself as a font of its own.
SysFont::SysFont(const SysFont& other)
    : Font(other), DeviceResource(other), mRenderer(other.mRenderer), mRasterizer(other.mRasterizer),
      mDeviceFont(other.mDeviceFont), mShadow(other.mShadow), mFace(other.mFace), mBold(other.mBold),
      mItalic(other.mItalic), mPixelSize(other.mPixelSize)
{
    // A copy starts without the source's text-block adjustments.
    mAscentPadding = 0;
    mLineSpacingOffset = 0;
    mBatched = false;
    mRenderer.RegisterSysFont(this);
}

SysFont::~SysFont()
{
    ReleaseDeviceObjects();
    mRenderer.UnregisterSysFont(this);
}

int SysFont::PixelSizeOf(int points, int dotsPerInch)
{
    // Example: 12 points at 96 dots per inch is 12 * 96 / 72 = 16 pixels, and 10 points is 13.33,
    // rounded to 13; the absolute value turns a negative size into the same positive one.
    return static_cast<int>(std::lround(std::abs(double(points) * dotsPerInch / kPointsPerInch)));
}

void SysFont::Open(int size, int dotsPerInch)
{
    mPixelSize = PixelSizeOf(size, dotsPerInch);
    mRasterizer = platform::FontRasterizer::Open(mFace, mPixelSize, mBold, mItalic);
    // When no desktop font could be opened, the ascent and height stay as they were, and every
    // later request for an atlas fails.
    if (mRasterizer) {
        const platform::FontMetrics metrics = mRasterizer->GetMetrics();
        mAscent = metrics.ascent;
        mHeight = metrics.height;
    }
    mRenderer.RegisterSysFont(this);
}

std::unique_ptr<Font> SysFont::Duplicate() const
{
    return std::unique_ptr<Font>(new SysFont(*this));
}

void SysFont::ReleaseDeviceObjects()
{
    RendererLock lock(mRenderer);
    mDeviceFont.reset();
}

bool SysFont::CreateDeviceFont()
{
    RendererLock lock(mRenderer);
    // The atlas is made once and kept until ReleaseDeviceObjects; while it cannot be made, every
    // call tries again and records the failure.
    if (!mDeviceFont)
        mDeviceFont = SysFontGlyphs::Create(mRenderer, mRasterizer, mAscent);
    if (!mDeviceFont)
        mRenderer.CheckResult("D3DXCreateFont", platform::DeviceResult::Failed);
    return mDeviceFont != nullptr;
}

int SysFont::StringWidth(const std::string& text)
{
    if (!CreateDeviceFont())
        return 0;
    return mDeviceFont->LayOut(text);
}

void SysFont::DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                         const FloatRect& clip)
{
    Image* destination = graphics ? dynamic_cast<Image*>(graphics->GetDestination()) : nullptr;
    if (!destination)
        return;
    RendererLock lock(mRenderer);
    // The render target is set before the atlas is made, both under one lock; if either fails,
    // nothing is drawn.
    if (!destination->SetAsRenderTarget() || !CreateDeviceFont())
        return;
    const DrawState& state = graphics->GetState().mDrawState;
    // The rectangle's top left is the first line's top; it reaches to the
    // clip's far corner.
    const int left = int(graphics->GetTranslateX() + x);
    // y is the baseline, so the top is one ascent above it, moved down a pixel; with y 20 and
    // ascent 12, the top is 9.
    const int top = int(graphics->GetTranslateY() + y - mAscent + 1.0);
    const IntRect textRect{left, top, int(clip.mX + clip.mWidth) - left, int(clip.mY + clip.mHeight) - top};
    if (mShadow) {
        const IntRect shadowRect{textRect.mX + 1, textRect.mY + 1, textRect.mWidth, textRect.mHeight};
        DrawGlyphs(*destination, text, shadowRect, clip, gColorBlack, state);
    }
    DrawGlyphs(*destination, text, textRect, clip, Color::Multiply(color, mColor), state);
}

void SysFont::DrawGlyphs(Image& destination, const std::string& text, const IntRect& textRect,
                         const FloatRect& clip, const Color& color, const DrawState& state) const
{
    const FloatRect visible = FloatRect::Intersection(clip, FloatRect(textRect));
    if (visible.mWidth <= 0 || visible.mHeight <= 0)
        return;
    Image* atlas = mDeviceFont->GetAtlas();
    mDeviceFont->LayOut(text, [&](const SysFontGlyphs::Glyph& glyph, int pen, int line) {
        const float glyphX = float(textRect.mX + pen + glyph.left);
        const float glyphY = float(textRect.mY + line * mHeight + glyph.top);
        destination.DrawImageClipped(atlas, glyphX, glyphY, FloatRect(glyph.source), visible, color, state);
    });
}
