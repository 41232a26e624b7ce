#include "graphics/D3DInterface.h"

#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "graphics/PresentationRect.h"
#include "platform/GLRenderDevice.h"
#include "platform/RenderDevice.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kMinRefreshRate = 60;
constexpr int kMaxRefreshRate = 100;

platform::DeviceRect ToDeviceRect(const IntRect& rect)
{
    return platform::DeviceRect{rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
}

} // namespace

D3DInterface::D3DInterface(ZanduAppBase* owner) : mOwner(owner) {}

D3DInterface::~D3DInterface()
{
    Shutdown();
}

const char* D3DInterface::ResultCodeName(int code)
{
    static const char* const kNames[] = {
        "RESULT_OK",
        "RESULT_FAIL",
        "RESULT_DIRECTX_CREATE_FAIL",
        "RESULT_SURFACE_FAIL",
        "RESULT_EXCLUSIVE_FAIL",
        "RESULT_DISPCHANGE_FAIL",
        "RESULT_INVALID_COLORDEPTH",
    };
    if (code < 0 || code >= static_cast<int>(std::size(kNames)))
        return "RESULT_UNKNOWN";
    return kNames[code];
}

void D3DInterface::ReadRefreshRate()
{
    platform::DisplayInfo display;
    const bool known = platform::GetDisplayInfo(&display) && display.refreshRate > 0;
    mRefreshRate = known ? display.refreshRate : kMinRefreshRate;
    mDesktopWidth = display.desktopWidth;
    mDesktopHeight = display.desktopHeight;
    // A rate we cannot read or cannot pace to is not trusted for frame pacing.
    if (!known || mRefreshRate < kMinRefreshRate || mRefreshRate > kMaxRefreshRate)
        mOwner->mVSyncBroken = true;
    mRefreshRate = std::clamp(mRefreshRate, kMinRefreshRate, kMaxRefreshRate);
    mMillisecondsPerFrame = 1000 / mRefreshRate;
}

int D3DInterface::Init(platform::Window* window, bool windowed, bool stretch)
{
    std::lock_guard lock(mDeviceLock);
    Shutdown();
    mWindowed = windowed;
    std::string error;
    mDevice = platform::CreateGLRenderDevice(*window, &error);
    if (!mDevice) {
        OutputDebugFormat("Render device: %s\n", error.c_str());
        return RESULT_DIRECTX_CREATE_FAIL;
    }
    ReadRefreshRate();
    const platform::ScreenRect client = window->ClientRect();
    mRequestedWidth = windowed ? client.width : mOwner->mWidth;
    mRequestedHeight = windowed ? client.height : mOwner->mHeight;
    // The display mode is never changed: full screen covers the desktop as it is.
    mDisplayWidth = windowed ? client.width : mDesktopWidth;
    mDisplayHeight = windowed ? client.height : mDesktopHeight;
    mSourceRect = IntRect{0, 0, mOwner->mWidth, mOwner->mHeight};
    LogDisplayModes(stretch);

    mDrawBufferTexture = mDevice->CreateTexture(mOwner->mWidth, mOwner->mHeight, true);
    if (mDrawBufferTexture == 0) {
        Shutdown();
        return RESULT_FAIL;
    }
    mDevice->ColorFill(mDrawBufferTexture, nullptr, 0x00000000);
    mInitialized = true;
    PresentWithCursor();
    return RESULT_OK;
}

void D3DInterface::LogDisplayModes(bool stretch)
{
    const Ratio requested(mRequestedWidth, mRequestedHeight);
    const Ratio desktop(mDesktopWidth, mDesktopHeight);
    const Ratio display(mDisplayWidth, mDisplayHeight);
    OutputDebugFormat("Application requests %4u x %4u [%2d:%2d]\n", unsigned(mRequestedWidth),
                      unsigned(mRequestedHeight), requested.mNumerator, requested.mDenominator);
    if (mWindowed) {
        OutputDebugFormat("Window is            %4u x %4u [%2d:%2d]\n", unsigned(mDisplayWidth),
                          unsigned(mDisplayHeight), display.mNumerator, display.mDenominator);
    } else {
        OutputDebugFormat("Desktop is           %4u x %4u [%2d:%2d]\n", unsigned(mDesktopWidth),
                          unsigned(mDesktopHeight), desktop.mNumerator, desktop.mDenominator);
        OutputDebugFormat("Display is           %4u x %4u [%2d:%2d]\n", unsigned(mDisplayWidth),
                          unsigned(mDisplayHeight), display.mNumerator, display.mDenominator);
    }
    PresentationSizes sizes{mRequestedWidth, mRequestedHeight, mDesktopWidth, mDesktopHeight,
                            mDisplayWidth, mDisplayHeight};
    mPresentationRect = ComputePresentationRect(sizes, mWindowed, stretch);
    OutputDebugFormat("Draw buffer is       %4u x %4u [%2d:%2d]\n", unsigned(mRequestedWidth),
                      unsigned(mRequestedHeight), requested.mNumerator, requested.mDenominator);
    mPlacementDiffers = !(mPresentationRect == mSourceRect);
    mSizeDiffers = mPresentationRect.mWidth != mSourceRect.mWidth ||
                   mPresentationRect.mHeight != mSourceRect.mHeight;
    // A rectangle without area would divide mouse positions by zero.
    if (mPresentationRect.mWidth > 0 && mPresentationRect.mHeight > 0)
        mOwner->mWidgetManager->SetMouseRemapRects(mSourceRect, mPresentationRect);
}

bool D3DInterface::PresentWithCursor()
{
    std::lock_guard lock(mDeviceLock);
    if (!mInitialized)
        return false;
    platform::RenderDeviceLock deviceLock(*mDevice);
    if (mPlacementDiffers) {
        mDevice->SetRenderTarget(platform::kBackBuffer);
        mDevice->Clear(nullptr, 0x00000000);
    }
    const auto filter = mSizeDiffers ? platform::TextureFilter::Linear : platform::TextureFilter::Point;
    mDevice->StretchRect(mDrawBufferTexture, ToDeviceRect(mSourceRect), platform::kBackBuffer,
                         ToDeviceRect(mPresentationRect), filter);
    mDevice->SetRenderTarget(mDrawBufferTexture);
    return mDevice->Present() == platform::DeviceResult::Ok;
}

void D3DInterface::ReleaseDeviceResources()
{
    std::lock_guard lock(mDeviceLock);
    Shutdown();
}

void D3DInterface::Shutdown()
{
    std::lock_guard lock(mDeviceLock);
    mInitialized = false;
    if (mDevice && mDrawBufferTexture != 0)
        mDevice->ReleaseTexture(mDrawBufferTexture);
    mDrawBufferTexture = 0;
    mDevice.reset();
    mCursorImage = nullptr;
    mSoftwareCursor = true;
}

bool D3DInterface::SetCursorImage(Image* image, bool* softwareCursor)
{
    std::lock_guard lock(mDeviceLock);
    if (softwareCursor != nullptr)
        *softwareCursor = mSoftwareCursor;
    if (image == mCursorImage)
        return mSoftwareCursor;
    mCursorImage = image;
    // Image cursors are drawn by the renderer at each present.
    mSoftwareCursor = image != nullptr;
    return true;
}

void D3DInterface::SetMousePosition(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
}
