/*
 * Owns the platform render device for a renderer host: it creates the device from a window, reads
 * the display and texture limits, sets fixed state, and builds the back buffer image, the draw
 * buffer and the cursor composite. Frames go into the draw buffer. That buffer either aliases the
 * back buffer or is its own texture, which Present copies or stretches into the presentation
 * rectangle, drawing a software cursor on top when one is set. A counted device lock binds the
 * device to the thread that calls it and waits for another thread to hand the device over.
 * mImageSetLock guards the sets of live images and shader effects. Wherever both locks are held,
 * the set lock is taken after the renderer lock. Shutdown releases every image's device objects
 * before it destroys the device.
 */
#include "graphics/D3DInterface.h"

#include "app/ErrorTexts.h"
#include "app/Ratio.h"
#include "app/StringUtils.h"
#include "graphics/DeviceResource.h"
#include "graphics/GraphicsImagePool.h"
#include "graphics/Image.h"
#include "graphics/PresentationRect.h"
#include "graphics/RendererHost.h"
#include "graphics/ShaderEffectBase.h"
#include "graphics/TextureLimits.h"
#include "graphics/TextureTileGrid.h"
#include "graphics/TileDrawing.h"
#include "platform/Cursor.h"
#include "platform/GLRenderDevice.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "resources/ConfigStats.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <optional>

using platform::DeviceResult;

// Init sets this to true once a device exists; nothing in this file clears it.
bool gShadersAvailable = false;
// BeginSceneIfNeeded sets this when binding the render target fails and clears it when binding
// succeeds.
std::atomic<bool> gRenderTargetFailed{false};

namespace {

// ClampRefreshRate clamps reported rates to 60..100. A rate of 0, meaning unknown, becomes 60.
constexpr int kMinRefreshRate = 60;
constexpr int kMaxRefreshRate = 100;
// How long a thread in LockDevice sleeps before it checks again whether the device is free.
constexpr auto kHandOverRecheck = std::chrono::milliseconds(10);
// Result codes of the old device for the error texts of the runtime log.
constexpr uint32_t kInvalidCallCode = 0x8876086C;
constexpr uint32_t kDeviceLostCode = 0x88760868;

// The default device factory. On failure it logs the error text and returns null, which Init
// reports as RESULT_DIRECTX_CREATE_FAIL.
std::unique_ptr<platform::RenderDevice> CreateDefaultDevice(platform::Window& window)
{
    std::string error;
    std::unique_ptr<platform::RenderDevice> device = platform::CreateGLRenderDevice(window, &error);
    if (!device)
        OutputDebugFormat("Render device: %s\n", error.c_str());
    return device;
}

void WriteSizeLine(const char* label, int width, int height)
{
    const Ratio ratio(width, height);
    OutputDebugFormat("%s%4u x %4u [%2d:%2d]\n", label, unsigned(width), unsigned(height), ratio.mNumerator,
                      ratio.mDenominator);
}

} // namespace

// Init calls the factory each time it starts a device.
D3DInterface::D3DInterface(RendererHost* owner) : mOwner(owner), mDeviceFactory(CreateDefaultDevice) {}

bool D3DInterface::DesktopHasRequestedAspect() const
{
    return Ratio(mSizes.mRequestedWidth, mSizes.mRequestedHeight) ==
           Ratio(mSizes.mDesktopWidth, mSizes.mDesktopHeight);
}

// The effects are copied out under the set lock and deleted from the copy, so an effect that
// unregisters itself while it is deleted neither changes the set being walked nor meets the lock
// held. Shutdown comes last, after the images are freed.
D3DInterface::~D3DInterface()
{
    FreeGraphicsImages(*this);
    std::set<ShaderEffectBase*> effects;
    {
        std::lock_guard lock(mImageSetLock);
        effects = mShaderEffects;
    }
    for (ShaderEffectBase* effect : effects)
        delete effect;
    Shutdown();
}

// Maps the codes Init returns to names. Anything outside the table, such as -1 or 7, gives
// RESULT_UNKNOWN.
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
    if (code < 0 || code >= int(std::size(kNames)))
        return "RESULT_UNKNOWN";
    return kNames[code];
}

// Clamps the rate and reports whether it was kept as reported. For example, 144 gives 100 and not
// paceable, 75 gives 75 and paceable, and 0 gives 60 and not paceable.
int D3DInterface::ClampRefreshRate(int reportedRate, bool* paceable)
{
    const int rate = std::clamp(reportedRate, kMinRefreshRate, kMaxRefreshRate);
    if (paceable)
        *paceable = rate == reportedRate;
    return rate;
}

// --- locking ---

void D3DInterface::LockDevice()
{
    // Nested locks by the same thread only raise the depth, and only the outermost lock binds the
    // device, so the mutex must allow the same thread to lock it again.
    mDeviceLock.lock();
    if (mDeviceLockDepth == 0) {
        // The device may be bound to a thread that has let go of it; that
        // thread needs this lock to come back and hand it over.
        while (mDevice && !mDevice->LockUnlessBoundElsewhere())
            WaitForDeviceHandOver();
        // Records whether a device was actually bound, so the outermost UnlockDevice unlocks only
        // what was locked.
        mDeviceBound = mDevice != nullptr;
    }
    ++mDeviceLockDepth;
}

void D3DInterface::WaitForDeviceHandOver()
{
    // The waiter count lets UnlockDevice and the hand-over methods skip the notify when no thread
    // is waiting. wait_for releases mDeviceLock while it sleeps, so the thread that holds the
    // device can take the lock and hand the device over.
    ++mHandOverWaiters;
    // A device handed over by a thread that ended, rather than through this
    // lock, is found by looking again.
    mDeviceHandedOver.wait_for(mDeviceLock, kHandOverRecheck);
    --mHandOverWaiters;
}

void D3DInterface::UnlockDevice()
{
    // Only the outermost unlock releases the device binding and wakes waiters. The mutex is
    // released last, so a waiter wakes into a free device.
    if (--mDeviceLockDepth == 0 && mDeviceBound) {
        mDevice->Unlock();
        mDeviceBound = false;
        if (mHandOverWaiters > 0)
            mDeviceHandedOver.notify_all();
    }
    mDeviceLock.unlock();
}

void D3DInterface::HandOverDevice()
{
    HandOverDeviceWith(&platform::RenderDevice::HandOver);
}

void D3DInterface::HandOverDeviceIfAsked()
{
    HandOverDeviceWith(&platform::RenderDevice::HandOverIfAsked);
}

// Does nothing while this thread holds the lock at depth above zero, or when there is no device.
// Another thread holding the lock makes this call wait for it. Waiters are woken afterwards so
// they retry the bind.
void D3DInterface::HandOverDeviceWith(void (platform::RenderDevice::*handOver)())
{
    std::lock_guard lock(mDeviceLock);
    if (mDeviceLockDepth > 0 || !mDevice)
        return;
    (mDevice.get()->*handOver)();
    if (mHandOverWaiters > 0)
        mDeviceHandedOver.notify_all();
}

// Returns true on failure after logging the operation and error text to the host, for example
// "BeginScene: …". A lost device maps to one code and every other failure to the other.
bool D3DInterface::CheckResult(const std::string& operation, DeviceResult result)
{
    if (result == DeviceResult::Ok)
        return false;
    const uint32_t code = result == DeviceResult::Lost ? kDeviceLostCode : kInvalidCallCode;
    mOwner->RecordRuntimeError(operation + ": " + GetDirectXErrorString(code));
    return true;
}

// --- device creation ---

void D3DInterface::ReadDisplay(platform::Window& window, bool windowed)
{
    // A windowed run requests the client size; a fullscreen run requests the app size. When the
    // display is unknown, the desktop size falls back to the requested size.
    const platform::ScreenRect client = window.ClientRect();
    mSizes.mRequestedWidth = windowed ? client.width : mOwner->GetAppWidth();
    mSizes.mRequestedHeight = windowed ? client.height : mOwner->GetAppHeight();
    platform::DisplayInfo display;
    const bool known = platform::GetDisplayInfo(&display);
    mSizes.mDesktopWidth = known ? display.desktopWidth : mSizes.mRequestedWidth;
    mSizes.mDesktopHeight = known ? display.desktopHeight : mSizes.mRequestedHeight;
    // The display mode is never changed: the back buffer is the window's.
    mDevice->BackBufferSize(&mSizes.mDisplayWidth, &mSizes.mDisplayHeight);
    bool paceable = false;
    mRefreshRate = ClampRefreshRate(known ? display.refreshRate : 0, &paceable);
    // Integer milliseconds: 60 Hz gives 16 and 100 Hz gives 10. The clamp keeps the divisor
    // nonzero.
    mMillisecondsPerFrame = 1000 / mRefreshRate;
    // An unknown rate, or one outside 60..100, marks vsync as broken for the host.
    if (!paceable)
        mOwner->SetVSyncBroken();
}

void D3DInterface::ReadTextureLimits()
{
    const platform::TextureLimits limits = mDevice->GetTextureLimits();
    // The global limits start from defaults on each device. The minimum sizes are set only in the
    // fallback path below.
    gTextureLimits = TextureTileLimits{};
    gTextureLimits.mPowerOfTwo = limits.powerOfTwo;
    // A device that reports no maximum width gets 64 x 64 tiles and an aspect of 1.
    if (limits.maxWidth <= 0) {
        gTextureLimits.mMaxWidth = gTextureLimits.mMaxHeight = 64;
        gTextureLimits.mMinWidth = gTextureLimits.mMinHeight = 64;
        gTextureLimits.mMaxAspect = 1;
        return;
    }
    gTextureLimits.mMaxWidth = limits.maxWidth;
    gTextureLimits.mMaxHeight = limits.maxHeight;
    // A maximum aspect of 0 or less is read as 65536, which in practice means no limit.
    gTextureLimits.mMaxAspect = limits.maxAspect > 0 ? limits.maxAspect : 65536;
}

void D3DInterface::SetFixedDeviceState()
{
    // Both sampler stages start linear, clamped and with no texture bound.
    for (int stage = 0; stage < 2; ++stage) {
        mDevice->SetSamplerState(stage, platform::TextureFilter::Linear, platform::TextureAddress::Clamp);
        mDevice->SetTexture(stage, 0);
    }
    mFilter = platform::TextureFilter::Linear;
    mDevice->SetCullBackFaces(false);
    mDevice->SetTransform(platform::TransformKind::World, platform::DeviceMatrix::Identity());
    mDevice->SetTransform(platform::TransformKind::View, platform::DeviceMatrix::Identity());
    mDevice->SetVSync(true);
    mCachedState = DrawState{};
    // A draw mode of -1 marks the cached draw state as unknown, as UnregisterShaderEffect also
    // does for an effect that is removed.
    mCachedState.mDrawMode = -1;
    mCachedState.mHasMatrix = true;
    mCurrentEffect = nullptr;
}

bool D3DInterface::CreateDeviceImages()
{
    // The back buffer image wraps the device's back buffer. The composite and the draw buffer are
    // sized to the app.
    mBackBufferImage = std::make_unique<Image>(*this, false);
    mBackBufferImage->MarkAsDeviceImage();
    mBackBufferImage->AdoptBackBuffer();
    mCursorCompositeImage = std::make_unique<Image>(*this, true);
    mDrawBuffer = std::make_unique<Image>(*this, true);
    for (Image* image : {mCursorCompositeImage.get(), mDrawBuffer.get()}) {
        image->MarkAsDeviceImage();
        image->Create(mOwner->GetAppWidth(), mOwner->GetAppHeight());
    }
    // Success means the frame has somewhere to go. The composite gets its
    // texture when a cursor is first drawn over a frame, and the draw buffer
    // only once the frame is known not to be drawn into the back buffer:
    // most runs never need either, and clearing a texture of the frame's
    // size costs the first frame its time.
    ChooseFrameSurface();
    // Success depends only on whether the draw buffer could be made the render target.
    return mDrawBuffer->SetAsRenderTarget();
}

int D3DInterface::Init(platform::Window* window, bool windowed, bool stretch)
{
    // Both locks are held across the whole start, and Shutdown first tears down any previous
    // device, which also leaves mDrawBuffer null.
    RendererLock lock(*this);
    std::lock_guard imageSetLock(mImageSetLock);
    Shutdown();
    mWindowed = windowed;
    if (!window || !(mDevice = mDeviceFactory(*window)))
        return RESULT_DIRECTX_CREATE_FAIL;
    // The device is bound here directly. mDeviceBound lets the outermost UnlockDevice release this
    // new binding.
    mDevice->Lock();
    mDeviceBound = true;
    ReadDisplay(*window, windowed);
    gShadersAvailable = true;
    // mSourceRect must be set before LogDisplayModes places the presentation against it.
    mSourceRect = {0, 0, mOwner->GetAppWidth(), mOwner->GetAppHeight()};
    LogDisplayModes(stretch);
    SetFixedDeviceState();
    ReadTextureLimits();
    mSceneOpen = false;
    mScissorOn = false;
    // A failed draw buffer undoes the whole start, so mInitialized stays false.
    if (!CreateDeviceImages()) {
        Shutdown();
        return RESULT_FAIL;
    }
    mInitialized = true;
    for (Image* image : mImages)
        image->DropBitsKeepTexture();
    // The first frame shown is the new draw buffer, empty; no frame of the
    // host's may be asked for before it has taken the new buffer in.
    if (mDrawsIntoBackBuffer)
        mDrawBuffer->Clear();
    PresentWithCursor();
    return RESULT_OK;
}

void D3DInterface::LogDisplayModes(bool stretch)
{
    WriteSizeLine("Application requests ", mSizes.mRequestedWidth, mSizes.mRequestedHeight);
    if (mWindowed) {
        WriteSizeLine("Window is            ", mSizes.mDisplayWidth, mSizes.mDisplayHeight);
    } else {
        WriteSizeLine("Desktop is           ", mSizes.mDesktopWidth, mSizes.mDesktopHeight);
        WriteSizeLine("Display is           ", mSizes.mDisplayWidth, mSizes.mDisplayHeight);
    }
    mStretch = stretch;
    PlacePresentation();
    WriteSizeLine("Draw buffer is       ", mSizes.mRequestedWidth, mSizes.mRequestedHeight);
}

// For example, an 800 x 600 source placed at (112, 84) with size 800 x 600 differs in placement
// but not in size. PresentSource then clears the back buffer and copies the frame 1:1 at that
// offset.
void D3DInterface::PlacePresentation()
{
    mPresentationRect = ComputePresentationRect(mSizes, mWindowed, mStretch);
    mPlacementDiffers = !(mPresentationRect == mSourceRect);
    mSizeDiffers = mPresentationRect.mWidth != mSourceRect.mWidth || mPresentationRect.mHeight != mSourceRect.mHeight;
    // A rectangle without area would divide mouse positions by zero.
    if (mPresentationRect.mWidth > 0 && mPresentationRect.mHeight > 0)
        mOwner->SetMouseRemapRects(mSourceRect, mPresentationRect);
    // A draw buffer that leaves the back buffer starts empty. (While the
    // device starts, the draw buffer is made after this.)
    if (mDrawBuffer && ChooseFrameSurface() && !mDrawsIntoBackBuffer)
        mOwner->RedrawFrame();
}

// A size of zero or less, or an unchanged size, leaves everything as it is. Otherwise the back
// buffer is re-adopted and the presentation placed again.
void D3DInterface::FollowBackBufferSize()
{
    int width = 0;
    int height = 0;
    mDevice->BackBufferSize(&width, &height);
    if (width <= 0 || height <= 0 || (width == mSizes.mDisplayWidth && height == mSizes.mDisplayHeight))
        return;
    mSizes.mDisplayWidth = width;
    mSizes.mDisplayHeight = height;
    mBackBufferImage->AdoptBackBuffer();
    PlacePresentation();
}

// Frames go straight into the back buffer only when the presentation equals the source, the host
// can redraw a frame on demand, and the device draws into its back buffer as it does into
// textures. Returns true only when the choice changes.
bool D3DInterface::ChooseFrameSurface()
{
    const bool intoBackBuffer =
        !mPlacementDiffers && mOwner->CanRedrawFrame() && mDevice->DrawsIntoBackBufferAsIntoTextures();
    if (intoBackBuffer == mDrawsIntoBackBuffer)
        return false;
    // A scene open on the old draw buffer surface is ended and the target forgotten, so the next
    // BeginSceneIfNeeded binds the new surface.
    if (mCurrentRenderTarget == mDrawBuffer.get()) {
        EndSceneIfBegun();
        mCurrentRenderTarget = nullptr;
    }
    mDrawsIntoBackBuffer = intoBackBuffer;
    // After a switch, the back buffer holds no frame that is known to be whole.
    mFrameInBackBuffer = false;
    if (intoBackBuffer)
        mDrawBuffer->AdoptBackBuffer();
    else
        mDrawBuffer->LeaveBackBuffer(mSourceRect.mWidth, mSourceRect.mHeight);
    return true;
}

// When no whole frame is marked, this asks the host to redraw one and reports whether it did.
bool D3DInterface::HasFrameInBackBuffer()
{
    return mFrameInBackBuffer || mOwner->RedrawFrame();
}

// --- presenting ---

bool D3DInterface::CopyWholeFrame(Image& from, Image& to, int x, int y)
{
    const std::optional<platform::TextureId> source = from.GetSurface();
    const std::optional<platform::TextureId> target = to.GetSurface();
    if (!source || !target)
        return false;
    const platform::DeviceRect sourceRect{0, 0, mSourceRect.mWidth, mSourceRect.mHeight};
    const platform::DeviceRect targetRect{x, y, x + mSourceRect.mWidth, y + mSourceRect.mHeight};
    return mDevice->StretchRect(*source, sourceRect, *target, targetRect, platform::TextureFilter::Point) ==
           DeviceResult::Ok;
}

void D3DInterface::CopyFrame(Image& from, Image& to, int x, int y)
{
    // The device's copy moves the pixels unchanged, as an opaque 1:1 draw
    // does, and costs a software rasteriser a fraction of a textured quad.
    if (CopyWholeFrame(from, to, x, y))
        return;
    DrawState opaque;
    opaque.mDrawMode = kDrawModeOpaque;
    to.DrawImage(&from, float(x), float(y), FloatRect(mSourceRect), gColorWhite, opaque);
}

void D3DInterface::PresentSource(Image* source)
{
    // The clear covers any part of the display outside the presentation rectangle.
    if (mPlacementDiffers)
        mBackBufferImage->ClearRect({0, 0, mSizes.mDisplayWidth, mSizes.mDisplayHeight});
    if (!mSizeDiffers) {
        CopyFrame(*source, *mBackBufferImage, mPresentationRect.mX, mPresentationRect.mY);
        return;
    }
    DrawState opaque;
    opaque.mDrawMode = kDrawModeOpaque;
    mBackBufferImage->DrawImageStretched(source, mPresentationRect, FloatRect(mSourceRect), nullptr, gColorWhite,
                                         opaque);
}

// Draws at the mouse minus the hot spot: a mouse at (100, 50) with hot spot (16, 16) draws at (84,
// 34). The recorded position is what IsSoftwareCursorStale compares against.
void D3DInterface::DrawSoftwareCursor()
{
    mLastDrawnMouseX = mMouseX;
    mLastDrawnMouseY = mMouseY;
    const FloatRect whole(0, 0, float(mCursorImage->GetWidth()), float(mCursorImage->GetHeight()));
    mBackBufferImage->DrawImage(mCursorImage, float(mLastDrawnMouseX - mHotSpotX), float(mLastDrawnMouseY - mHotSpotY),
                                whole, gColorWhite, DrawState{});
}

// Returns -1 before Init and otherwise the device's present result. In back-buffer mode it reports
// Ok without presenting while the host is mid-frame or no whole frame can be had.
int D3DInterface::Present()
{
    RendererLock lock(*this);
    if (!mInitialized)
        return -1;
    FollowBackBufferSize();
    if (!mDrawsIntoBackBuffer)
        PresentSource(ComposesCursor() ? mCursorCompositeImage.get() : mDrawBuffer.get());
    else if (mOwner->IsDrawingFrame() || !HasFrameInBackBuffer())
        return int(DeviceResult::Ok);   // nothing whole to show yet
    if (mSoftwareCursor && mCursorImage)
        DrawSoftwareCursor();
    EndSceneIfBegun();
    // Once presented, the back buffer's contents no longer count as a frame.
    mFrameInBackBuffer = false;
    return int(mDevice->Present());
}

// When the composite is in use, it is refreshed from the draw buffer before Present shows it. The
// nested RendererLock in Present relies on the lock's re-entry.
bool D3DInterface::PresentWithCursor()
{
    RendererLock lock(*this);
    if (!mInitialized)
        return false;
    FollowBackBufferSize();
    if (!mDrawsIntoBackBuffer && ComposesCursor())
        CopyFrame(*mDrawBuffer, *mCursorCompositeImage, 0, 0);
    return Present() == int(DeviceResult::Ok);
}

// Without a texture for the composite, the frame is shown without the cursor
// rather than not at all.
bool D3DInterface::ComposesCursor()
{
    return mSoftwareCursor && mCursorImage && mCursorCompositeImage->GetSurface();
}

// Returns null when there is no draw buffer, or in back-buffer mode when no whole frame can be
// had. Otherwise it copies the frame into a new image of the same size that is not a device image.
std::unique_ptr<Image> D3DInterface::CaptureDrawBuffer()
{
    RendererLock lock(*this);
    if (!mDrawBuffer || (mDrawsIntoBackBuffer && !HasFrameInBackBuffer()))
        return nullptr;
    auto capture = std::make_unique<Image>(*this, false);
    capture->Create(mDrawBuffer->GetWidth(), mDrawBuffer->GetHeight());
    CopyFrame(*mDrawBuffer, *capture, 0, 0);
    capture->NoteDrawnInto();
    return capture;
}

// --- cursor ---

void D3DInterface::SetMousePosition(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
}

bool D3DInterface::IsSoftwareCursorStale() const
{
    return mSoftwareCursor && mCursorImage != nullptr && (mMouseX != mLastDrawnMouseX || mMouseY != mLastDrawnMouseY);
}

// Platform cursors are cached per image. An image without bits, or one the platform cannot turn
// into a cursor, returns false and is not cached, so it is tried again next time.
bool D3DInterface::InstallHardwareCursor(Image* image, int hotX, int hotY)
{
    auto cached = mHardwareCursors.find(image);
    if (cached == mHardwareCursors.end()) {
        const uint32_t* pixels = image->GetBits();
        std::unique_ptr<platform::Cursor> cursor =
            pixels ? platform::Cursor::FromPixels(pixels, image->GetWidth(), image->GetHeight(), hotX, hotY) : nullptr;
        if (!cursor)
            return false;
        cached = mHardwareCursors.emplace(image, std::move(cursor)).first;
    }
    cached->second->Apply();
    return true;
}

void D3DInterface::SetSoftwareCursorsOnly(bool only)
{
    RendererLock lock(*this);
    if (only == mSoftwareCursorsOnly)
        return;
    mSoftwareCursorsOnly = only;
    // The next picture set is placed afresh, even the same one.
    mCursorImage = nullptr;
}

// The out flag is first written with the old state, then with the new one. The return value is
// true when the renderer draws the cursor or the image is null, and false when the system shows
// it.
bool D3DInterface::SetCursorImage(Image* image, bool* softwareCursor)
{
    RendererLock lock(*this);
    if (softwareCursor)
        *softwareCursor = mSoftwareCursor;
    if (image == mCursorImage)
        return mSoftwareCursor;
    mCursorImage = image;
    if (!image) {
        mSoftwareCursor = false;
        return true;
    }
    const std::string& name = image->GetName();
    if (CursorHotSpotTable().Contains(name)) {
        const CursorHotSpot hotSpot = CursorHotSpotTable().Lookup(name);
        mHotSpotX = hotSpot.x;
        mHotSpotY = hotSpot.y;
        // Where the system cannot show the picture, the renderer draws it.
        mSoftwareCursor = mSoftwareCursorsOnly || !InstallHardwareCursor(image, hotSpot.x, hotSpot.y);
    } else {
        // An image with no hot-spot entry is always drawn in software, with its hot spot at the
        // centre: a 32 x 32 image gives (16, 16).
        mHotSpotX = image->GetWidth() / 2;
        mHotSpotY = image->GetHeight() / 2;
        mSoftwareCursor = true;
    }
    if (softwareCursor)
        *softwareCursor = mSoftwareCursor;
    if (!mSoftwareCursor)
        return false;
    // Presenting at once shows the new software cursor without waiting for the next frame.
    PresentWithCursor();
    return true;
}

// --- live sets ---

void D3DInterface::RegisterImage(Image* image)
{
    {
        // Only the set lock is taken; the host is told after it is released.
        std::lock_guard lock(mImageSetLock);
        mImages.insert(image);
    }
    mOwner->AddMemoryImage(image);
}

void D3DInterface::UnregisterImage(Image* image)
{
    {
        // Every renderer reference to the image goes first, so none remains as render target,
        // cursor or cached cursor once the image leaves the set.
        RendererLock lock(*this);
        if (mCurrentRenderTarget == image)
            mCurrentRenderTarget = nullptr;
        if (mCursorImage == image)
            mCursorImage = nullptr;
        mHardwareCursors.erase(image);
    }
    {
        std::lock_guard lock(mImageSetLock);
        mImages.erase(image);
    }
    mOwner->RemoveMemoryImage(image);
}

void D3DInterface::RegisterSysFont(DeviceResource* font)
{
    RendererLock lock(*this);
    mSysFonts.insert(font);
}

void D3DInterface::UnregisterSysFont(DeviceResource* font)
{
    RendererLock lock(*this);
    mSysFonts.erase(font);
}

void D3DInterface::RegisterShaderEffect(ShaderEffectBase* effect)
{
    RendererLock lock(*this);
    std::lock_guard setLock(mImageSetLock);
    mShaderEffects.insert(effect);
}

void D3DInterface::UnregisterShaderEffect(ShaderEffectBase* effect)
{
    RendererLock lock(*this);
    std::lock_guard setLock(mImageSetLock);
    mShaderEffects.erase(effect);
    if (mCurrentEffect == effect)
        mCurrentEffect = nullptr;
    // A cached draw state that used the effect is marked unknown, so it is not reused.
    if (mCachedState.mEffect == effect)
        mCachedState.mDrawMode = -1;
}

size_t D3DInterface::LiveImageCount()
{
    std::lock_guard lock(mImageSetLock);
    return mImages.size();
}

// --- loss and shut-down ---

void D3DInterface::ReleaseAllImageDeviceObjects()
{
    for (Image* image : mImages)
        image->ReleaseDeviceObjects();
}

// Shutdown takes both locks again while they are held here, so both must allow the same thread to
// re-enter.
void D3DInterface::ReleaseDeviceResources()
{
    RendererLock lock(*this);
    std::lock_guard imageSetLock(mImageSetLock);
    mInitialized = false;
    mCurrentRenderTarget = nullptr;
    ReleaseAllImageDeviceObjects();
    for (DeviceResource* font : mSysFonts)
        font->ReleaseDeviceObjects();
    if (mDevice)
        mDevice->SetShaderProgram(0);
    mCurrentEffect = nullptr;
    for (ShaderEffectBase* effect : mShaderEffects)
        effect->ReleaseDeviceObjects();
    Shutdown();
}

void D3DInterface::DeleteDeviceImages()
{
    mBackBufferImage.reset();
    mCursorCompositeImage.reset();
    mDrawBuffer.reset();
    mDrawsIntoBackBuffer = false;
    mFrameInBackBuffer = false;
}

// Waking every waiter lets the LockDevice loops see no device and stop waiting.
void D3DInterface::DestroyDevice()
{
    if (!mDevice)
        return;
    if (mDeviceBound) {
        mDevice->Unlock();
        mDeviceBound = false;
    }
    mDevice.reset();
    mDeviceHandedOver.notify_all();
}

void D3DInterface::Shutdown()
{
    RendererLock lock(*this);
    std::lock_guard imageSetLock(mImageSetLock);
    // Order matters: the scene ends and the scratch buffers go while the device lives, and the
    // atlas is cleared with the device still passed in. The device itself is destroyed last.
    EndSceneIfBegun();
    FreeScratchVertexBuffers(*this);
    mInitialized = false;
    DeleteDeviceImages();
    // Whatever still holds textures of this device saves its pixels first.
    ReleaseAllImageDeviceObjects();
    mAtlas.Clear(mDevice.get());
    mCurrentRenderTarget = nullptr;
    // Cached platform cursors would otherwise outlive the images and device they were made for.
    mHardwareCursors.clear();
    DestroyDevice();
    // With no device, the cursor is treated as software until SetCursorImage decides again.
    mSoftwareCursor = true;
}

// --- scenes and image work ---

bool D3DInterface::BeginSceneIfNeeded()
{
    // No scene opens without a device or target, or while the host is minimized and the target is
    // the draw buffer. A scene that is already open is reused without rebinding.
    if (!mDevice || !mCurrentRenderTarget)
        return false;
    if (mOwner->IsMinimizedNow() && mCurrentRenderTarget == mDrawBuffer.get())
        return false;
    if (mSceneOpen)
        return true;
    const std::optional<platform::TextureId> surface = mCurrentRenderTarget->GetSurface();
    if (!surface || CheckResult("SetRenderTarget", mDevice->SetRenderTarget(*surface))) {
        gRenderTargetFailed = true;
        return false;
    }
    gRenderTargetFailed = false;
    if (CheckResult("BeginScene", mDevice->BeginScene()))
        return false;
    mSceneOpen = true;
    return true;
}

void D3DInterface::EndSceneIfBegun()
{
    if (!mSceneOpen)
        return;
    // The flag is cleared before the call, so a failing EndScene is logged once and not retried.
    mSceneOpen = false;
    if (mDevice)
        CheckResult("EndScene", mDevice->EndScene());
}

bool D3DInterface::RecoverBits(Image* image)
{
    RendererLock lock(*this);
    TextureTileGrid* tiles = image->GetTextureTiles();
    // Reads pixels back from the texture tiles into the image's bits. This is refused for images
    // without tiles, for device images, and for render targets that own a surface.
    if (!tiles || image->IsDeviceImage() || (image->IsRenderTarget() && image->mSurface))
        return false;
    return tiles->RecoverBits(image->mBits.get());
}

bool D3DInterface::PrepareImageTexture(Image* image)
{
    RendererLock lock(*this);
    if (!mDevice)
        return false;
    if (!image->mTextureTiles)
        image->mTextureTiles = std::make_unique<TextureTileGrid>(*image, *this);
    // The image's wish to drop its bits is read before the tiles are built. The bits are dropped
    // only when building succeeds, so a failed build keeps them.
    const bool dropBits = image->mDropBitsWhenTextured;
    const bool built = image->mTextureTiles->CreateTextureTiles(nullptr);
    if (built && dropBits)
        image->DropBitsKeepTexture();
    return built;
}

platform::TextureId D3DInterface::CreateRenderTargetSurface(int width, int height)
{
    RendererLock lock(*this);
    // Returns texture id 0 when there is no device.
    return mDevice ? mDevice->CreateTexture(width, height, true) : 0;
}
