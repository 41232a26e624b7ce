#pragma once

#include "app/CritSect.h"
#include "app/Ratio.h"
#include "widgets/Geometry.h"

#include <atomic>
#include <memory>

class Image;
class ZanduAppBase;

namespace platform {
class RenderDevice;
class Window;
} // namespace platform

// The renderer: owns the render device on the main window, keeps the draw
// buffer that every frame is drawn into and presents it 1:1, letterboxed or
// stretched. This holds what the application itself calls; the drawing
// state, images and fonts build on it.
class D3DInterface {
public:
    enum ResultCode {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DIRECTX_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
    };

    explicit D3DInterface(ZanduAppBase* owner);
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    int Init(platform::Window* window, bool windowed, bool stretch);
    static const char* ResultCodeName(int code);
    // Computes the presentation rectangle and hands it to the widget manager.
    void LogDisplayModes(bool stretch);

    Image* GetDrawBuffer() const { return mDrawBuffer; }
    bool PresentWithCursor();
    void ReleaseDeviceResources();
    void Shutdown();
    // True when the renderer draws the cursor itself (or draws none).
    bool SetCursorImage(Image* image, bool* softwareCursor = nullptr);
    // Called from the cursor thread; the next present reads it.
    void SetMousePosition(int x, int y);
    int GetMouseX() const { return mMouseX; }
    int GetMouseY() const { return mMouseY; }

    bool IsInitialized() const { return mInitialized; }
    int GetRefreshRate() const { return mRefreshRate; }
    int GetMillisecondsPerFrame() const { return mMillisecondsPerFrame; }
    const IntRect& GetPresentationRect() const { return mPresentationRect; }
    int GetDisplayWidth() const { return mDisplayWidth; }
    int GetDisplayHeight() const { return mDisplayHeight; }
    platform::RenderDevice* GetDevice() const { return mDevice.get(); }

private:
    void ReadRefreshRate();

    ZanduAppBase* mOwner;
    CritSect mDeviceLock;
    std::unique_ptr<platform::RenderDevice> mDevice;
    uint32_t mDrawBufferTexture = 0;
    Image* mDrawBuffer = nullptr;
    bool mInitialized = false;
    bool mWindowed = true;
    int mRefreshRate = 60;
    int mMillisecondsPerFrame = 16;
    int mRequestedWidth = 0;
    int mRequestedHeight = 0;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    int mDisplayWidth = 0;
    int mDisplayHeight = 0;
    IntRect mSourceRect;
    IntRect mPresentationRect;
    bool mPlacementDiffers = false;
    bool mSizeDiffers = false;
    Image* mCursorImage = nullptr;
    bool mSoftwareCursor = true;
    std::atomic<int> mMouseX{0};
    std::atomic<int> mMouseY{0};
};
