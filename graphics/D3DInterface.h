#pragma once

#include "app/CritSect.h"
#include "graphics/Color.h"
#include "graphics/DrawRecords.h"
#include "graphics/DrawState.h"
#include "graphics/Geometry.h"
#include "graphics/PresentationRect.h"
#include "graphics/TextureAtlas.h"
#include "platform/RenderDevice.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DeviceResource;
class Image;
class RendererHost;
class ShaderEffectBase;

namespace platform {
class Cursor;
class Window;
} // namespace platform

// True when the device runs shader programs (always with OpenGL 3.3).
extern bool gShadersAvailable;
// Set while the current render target cannot be bound; every draw of the
// frame then does nothing.
extern std::atomic<bool> gRenderTargetFailed;

// The one renderer of the process. It owns the render device, keeps the draw
// buffer every frame is drawn into and presents it 1:1, letterboxed or
// stretched with the cursor on top, keeps the live images, fonts and effects
// so that all device objects can be dropped and rebuilt, and applies the
// drawing state of every draw. Where the window shows the draw buffer 1:1 and
// the host can redraw its frame on demand, the draw buffer is the window's
// back buffer itself, so a present copies nothing; a present or capture that
// finds no whole frame drawn there since the last present has the host draw
// one first.
//
// The device lock is the only way to the device: its outermost acquire binds
// the device to the acquiring thread, so loading threads may create and draw
// into images as the main thread does. The device stays bound to the thread
// that last held the lock, so frames drawn by one thread bind it once; it is
// handed over when another thread asks (see platform::RenderDevice).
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

    using DeviceFactory = std::function<std::unique_ptr<platform::RenderDevice>(platform::Window&)>;

    explicit D3DInterface(RendererHost* owner);
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Tests hand in devices of their own; the default makes the OpenGL one.
    void SetDeviceFactory(DeviceFactory factory) { mDeviceFactory = std::move(factory); }

    // --- device and presentation ---
    int Init(platform::Window* window, bool windowed, bool stretch);
    static const char* ResultCodeName(int code);
    // Writes the display report and places the draw buffer on the display.
    void LogDisplayModes(bool stretch);
    Image* GetDrawBuffer() const { return mDrawBuffer.get(); }
    // False when there is no device or presenting failed (rebuild the device).
    bool PresentWithCursor();
    int Present();
    // True when the renderer draws the cursor itself (or none).
    bool SetCursorImage(Image* image, bool* softwareCursor = nullptr);
    // While the system shows no pointer (the program holds it), the renderer
    // draws every cursor picture itself; set the picture again afterwards.
    void SetSoftwareCursorsOnly(bool only);
    // Called from the cursor thread; read at the next present.
    void SetMousePosition(int x, int y);
    // True when the renderer draws the cursor and it moved since the last present.
    bool IsSoftwareCursorStale() const;
    // A plain copy of the draw buffer, owned by the caller; null when there
    // is no frame to copy.
    std::unique_ptr<Image> CaptureDrawBuffer();
    // Whether frames are drawn straight into the window's back buffer.
    bool DrawsIntoBackBuffer() const { return mDrawsIntoBackBuffer; }
    // A whole clear of the back buffer begins a frame there (Image::Clear).
    void NoteBackBufferCleared() { mFrameInBackBuffer = true; }
    void ReleaseDeviceResources();
    void Shutdown();

    bool IsInitialized() const { return mInitialized; }
    int GetRefreshRate() const { return mRefreshRate; }
    int GetMillisecondsPerFrame() const { return mMillisecondsPerFrame; }
    const IntRect& GetPresentationRect() const { return mPresentationRect; }
    int GetDisplayWidth() const { return mSizes.mDisplayWidth; }
    int GetDisplayHeight() const { return mSizes.mDisplayHeight; }
    // Whether the desktop has the drawing area's aspect ratio, so stretching
    // the full-screen picture would change nothing.
    bool DesktopHasRequestedAspect() const;
    platform::RenderDevice* GetDevice() const { return mDevice.get(); }
    int GetMouseX() const { return mMouseX; }
    int GetMouseY() const { return mMouseY; }

    // The clamped rate and whether the reported one could pace frames.
    static int ClampRefreshRate(int reportedRate, bool* paceable);

    // --- live sets ---
    void RegisterImage(Image* image);
    void UnregisterImage(Image* image);
    void RegisterSysFont(DeviceResource* font);
    void UnregisterSysFont(DeviceResource* font);
    void RegisterShaderEffect(ShaderEffectBase* effect);
    void UnregisterShaderEffect(ShaderEffectBase* effect);
    size_t LiveImageCount();

    // --- locking, results, scenes ---
    void LockDevice();
    void UnlockDevice();
    // Lets go of the device if this thread keeps it bound without holding the
    // lock: before waiting for a thread that may draw.
    void HandOverDevice();
    // The same, only when another thread has asked for it: before sleeping.
    void HandOverDeviceIfAsked();
    // True on failure, which is recorded as the last runtime error.
    bool CheckResult(const std::string& operation, platform::DeviceResult result);
    bool BeginSceneIfNeeded();
    void EndSceneIfBegun();
    Image* GetCurrentRenderTarget() const { return mCurrentRenderTarget; }
    void SetCurrentRenderTarget(Image* image) { mCurrentRenderTarget = image; }
    ShaderEffectBase* GetCurrentEffect() const { return mCurrentEffect; }
    // The projection of the current render target, which effect stages are given.
    const platform::DeviceMatrix& GetProjectionMatrix() const { return mProjection; }
    void SetProjectionMatrix(const platform::DeviceMatrix& projection) { mProjection = projection; }
    // Renderer-side image work (the tiles and surfaces of Image).
    bool RecoverBits(Image* image);
    bool PrepareImageTexture(Image* image);
    // A render-target texture for an image to draw into; 0 without a device.
    platform::TextureId CreateRenderTargetSurface(int width, int height);
    // The pages that small pictures' tiles share; the caller holds the lock.
    TextureAtlas& GetAtlas() { return mAtlas; }

    // --- drawing state ---
    // Whether draws may leave out texels and blending that change nothing
    // (on at first). Off, every draw reaches the device as asked: for tools
    // that record a frame to draw it elsewhere.
    void SetDrawShortcuts(bool on) { mDrawShortcuts = on; }
    void SetDrawState(const Image* image, const DrawState& state);
    void SetScissor(const FloatRect* clip);

    // --- untextured primitives (the caller holds the lock and set the target) ---
    void DrawLineStrip(const std::vector<FloatPoint>& points, const FloatRect* clip, const Color& color,
                       const DrawState& state);
    void FillRect(const IntRect& rect, const Color& color, const DrawState& state);
    void ClearRect(const IntRect& rect);
    void FillPolygon(const int* points, int count, const FloatRect* clip, int offsetX, int offsetY,
                     const Color& color, const DrawState& state);

    // --- textured draws (nothing happens for an image without tiles) ---
    void DrawImage(Image* image, float x, float y, const FloatRect& source, const Color& color,
                   const DrawState& state);
    void DrawImageMirror(Image* image, float x, float y, const FloatRect& source, const Color& color,
                         const DrawState& state);
    void DrawImageStretched(Image* image, const FloatRect& destination, const FloatRect& source, const Color& color,
                            const DrawState& state, const FloatRect* clip, bool mirror);
    void DrawImageRotated(Image* image, float x, float y, const FloatRect& source, const Color& color,
                          const DrawState& state, const FloatRect* clip, float centreX, float centreY, double angle);
    void DrawImageMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, const Color& color,
                         const DrawState& state, const FloatRect* clip, float x, float y, bool centred);
    void DrawImageWithSecondTexture(Image* image, Image* second, float x, float y, const FloatRect& source,
                                    const FloatRect& secondSource, const Color& color, const DrawState& state);
    void DrawImageBatch(Image* image, const std::vector<ImageRecord>& records, const DrawState& state);
    void DrawImageWithSecondTile(Image* image, Image* second, const std::vector<MaskedRecord>& records,
                                 const DrawState& state);
    void DrawTriangles(Image* image, const TriangleRecord* triangles, int count, const Color& color,
                       const DrawState& state, float offsetX, float offsetY);
    void DrawImageMesh(Image* image, const FloatRect* clip, const Matrix4& matrix, const FloatRect& source,
                       const Color& color, const DrawState& state, int columns, int rows, float x, float y);

private:
    // Places the draw buffer on the display and tells the mouse.
    void PlacePresentation();
    // A window manager may size a full-screen window after it is made, or
    // not at all: the placement follows the back buffer the frame goes to.
    void FollowBackBufferSize();
    // Makes the draw buffer the back buffer, or a texture of its own, as the
    // placement and the host allow; true when that changed.
    bool ChooseFrameSurface();
    // Whether the back buffer holds a whole frame drawn since the last
    // present, once the host was asked to draw one where it did not.
    bool HasFrameInBackBuffer();
    void WaitForDeviceHandOver();
    void HandOverDeviceWith(void (platform::RenderDevice::*handOver)());
    void ReadDisplay(platform::Window& window, bool windowed);
    void ReadTextureLimits();
    void SetFixedDeviceState();
    bool CreateDeviceImages();
    void DeleteDeviceImages();
    void ReleaseAllImageDeviceObjects();
    void DestroyDevice();
    // Copies a frame-sized image into another at (x, y); the first gives false
    // when the device cannot.
    bool CopyWholeFrame(Image& from, Image& to, int x, int y);
    void CopyFrame(Image& from, Image& to, int x, int y);
    void PresentSource(Image* source);
    void DrawSoftwareCursor();
    // Whether a present shows the composite: a cursor the renderer draws
    // itself, and a texture to draw it over the frame in.
    bool ComposesCursor();
    bool InstallHardwareCursor(Image* image, int hotX, int hotY);
    // Opens the scene and applies state and scissor; false when nothing may be drawn.
    bool BeginDraw(const Image* image, const DrawState& state, const FloatRect* clip,
                   platform::TextureFilter filter = platform::TextureFilter::Linear);
    bool BeginUntexturedDraw(const DrawState& state, const FloatRect* clip);
    // The state a draw of the image's source rectangle needs, blending left
    // out where it changes nothing.
    DrawState NeededState(const Image& image, const FloatRect& source, const Color& color,
                          const DrawState& state) const;
    // Whether the applied state lets a draw leave out transparent black texels.
    bool MaySkipTransparentTexels(bool wholePixelCopy) const;
    void DrawThroughMatrix(Image* image, const Matrix4& matrix, const FloatRect& source, const Color& color,
                           const DrawState& state, const FloatRect* clip, float x, float y, bool centred);

    RendererHost* mOwner;
    DeviceFactory mDeviceFactory;
    CritSect mDeviceLock;
    int mDeviceLockDepth = 0;
    bool mDeviceBound = false;   // the device's own lock is held for the outermost acquire
    // Threads waiting for the device to be handed over, without mDeviceLock.
    std::condition_variable_any mDeviceHandedOver;
    int mHandOverWaiters = 0;
    CritSect mImageSetLock;
    std::unique_ptr<platform::RenderDevice> mDevice;
    TextureAtlas mAtlas;

    std::unique_ptr<Image> mBackBufferImage;
    std::unique_ptr<Image> mDrawBuffer;
    std::unique_ptr<Image> mCursorCompositeImage;
    Image* mCurrentRenderTarget = nullptr;

    PresentationSizes mSizes;
    IntRect mSourceRect;
    IntRect mPresentationRect;
    bool mStretch = false;
    bool mPlacementDiffers = false;
    bool mDrawsIntoBackBuffer = false;
    bool mFrameInBackBuffer = false;
    bool mSizeDiffers = false;
    int mRefreshRate = 60;
    int mMillisecondsPerFrame = 16;
    bool mInitialized = false;
    bool mWindowed = true;
    bool mSceneOpen = false;

    bool mDrawShortcuts = true;
    platform::TextureFilter mFilter = platform::TextureFilter::Linear;   // of texture stage 0
    bool mScissorOn = false;
    FloatRect mScissorRect;
    DrawState mCachedState;
    ShaderEffectBase* mCurrentEffect = nullptr;
    platform::DeviceMatrix mProjection = platform::DeviceMatrix::Identity();
    std::vector<platform::Vertex> mLineVertices;

    std::set<Image*> mImages;
    std::set<DeviceResource*> mSysFonts;
    std::set<ShaderEffectBase*> mShaderEffects;

    std::atomic<int> mMouseX{0};
    std::atomic<int> mMouseY{0};
    int mLastDrawnMouseX = 0;
    int mLastDrawnMouseY = 0;
    Image* mCursorImage = nullptr;
    bool mSoftwareCursor = true;
    bool mSoftwareCursorsOnly = false;
    int mHotSpotX = 0;
    int mHotSpotY = 0;
    std::map<Image*, std::unique_ptr<platform::Cursor>> mHardwareCursors;
};

// Holds the renderer's device lock for a scope.
class RendererLock {
public:
    explicit RendererLock(D3DInterface& renderer) : mRenderer(renderer) { mRenderer.LockDevice(); }
    ~RendererLock() { mRenderer.UnlockDevice(); }
    RendererLock(const RendererLock&) = delete;
    RendererLock& operator=(const RendererLock&) = delete;

private:
    D3DInterface& mRenderer;
};
