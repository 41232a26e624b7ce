#include "text/SysFont.h"

#include <cmath>
#include <cstdlib>

#include "graphics/D3DInterface.h"
#include "platform/FontRasterizer.h"
#include "text/SysFontGlyphs.h"

namespace {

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
    return static_cast<int>(std::lround(std::abs(double(points) * dotsPerInch / kPointsPerInch)));
}

void SysFont::Open(int size, int dotsPerInch)
{
    mPixelSize = PixelSizeOf(size, dotsPerInch);
    mRasterizer = platform::FontRasterizer::Open(mFace, mPixelSize, mBold, mItalic);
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
