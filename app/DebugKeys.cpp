/*
 * The ZanduAppBase developer keys and the corner overlay they control. HandleDebugKey maps F1 to
 * F11, with Shift and Ctrl changing F3, F10 and F11, onto vsync, profiler, overlay, step, slow
 * motion, screenshot and image dump toggles. It returns true for F8, F10 and F11 and false for the
 * rest. The DebugOverlay is created lazily by Overlay once the renderer is initialized.
 * UpdateOverlayImage redraws it by the kind chosen, and DrawOverlayOnFrame copies it onto the draw
 * buffer.
 */
#include "app/ZanduAppBase.h"

#include "app/DebugOverlay.h"
#include "app/ImageDump.h"
#include "app/Profiler.h"
#include "app/Screenshots.h"
#include "app/VideoStats.h"
#include "graphics/D3DInterface.h"
#include "platform/FileSystem.h"
#include "platform/OpenUrl.h"
#include "widgets/WidgetManager.h"

#include <mutex>
#include <optional>

using namespace platform;

namespace {

constexpr double kSlowMotionSpeed = 0.25;

} // namespace

bool ZanduAppBase::HandleDebugKey(int key)
{
    // The modifier states are read once, before the key is sorted.
    const bool shift = mWidgetManager->IsKeyDown(VK_SHIFT);
    const bool ctrl = mWidgetManager->IsKeyDown(VK_CONTROL);
    switch (static_cast<uint32_t>(key)) {
    case VK_F1:
        mWaitForVSync = !mWaitForVSync;
        return false;
    case VK_F2:
        ToggleProfiler();
        return false;
    case VK_F3:
        ToggleOverlay(shift);
        return false;
    case VK_F5:
        ClearUpdateBacklog();
        return false;
    case VK_F8:
        ShowVideoStats();
        return true;
    case VK_F10:
        // Ctrl is tested before Shift, so Ctrl+Shift+F10 toggles slow motion.
        if (ctrl) {
            ToggleSlowMotion();
        } else if (shift) {
            mDebugStepMode = 0;
            ClearUpdateBacklog();
        } else {
            mDebugStepMode = 1; // one step, then hold
        }
        return true;
    case VK_F11:
        if (shift)
            DumpImages();
        else
            TakeScreenshot();
        return true;
    default:
        return false;
    }
}

void ZanduAppBase::ToggleProfiler()
{
    // The backlog is cleared both when profiling starts and after the results box closes.
    if (!gProfiler.IsActive()) {
        ClearUpdateBacklog();
        gProfiler.Start();
        return;
    }
    gProfiler.Stop();
    ShowMessageBox("Perf Results", gProfiler.GetReport());
    ClearUpdateBacklog();
}

void ZanduAppBase::TakeScreenshot()
{
    if (!mRenderer)
        return;
    SaveScreenshot(mRenderer.get());
    ClearUpdateBacklog();
}

void ZanduAppBase::DumpImages()
{
    if (!mRenderer)
        return;
    // Each page of the dump is opened through the application's URL opener, using its native path.
    WriteImageDump(*mRenderer, mMemoryImages, mImageLock, ImageDumpFolder(), [this](const std::string& page) {
        return platform::OpenLocalFile(platform::NativePath(page), mUrlOpener);
    });
}

void ZanduAppBase::ToggleSlowMotion()
{
    // The exact comparison holds because only this line sets the factor to 1.0 or the constant, so
    // 1.0 becomes 0.25 and then 1.0 again.
    mSpeedFactor = mSpeedFactor == kSlowMotionSpeed ? 1.0 : kSlowMotionSpeed;
}

void ZanduAppBase::ToggleOverlay(bool nextKind)
{
    if (nextKind) {
        mShowOverlay = true;
        // Shift always shows the overlay and steps to the next kind, wrapping: kind 1 becomes (1 +
        // 1) % 2 = 0. A plain toggle keeps the kind.
        mOverlayKind = (mOverlayKind + 1) % DebugOverlay::kKindCount;
    } else {
        mShowOverlay = !mShowOverlay;
    }
    mWidgetManager->MarkScreenDirty();
    // Only an overlay being shown is restarted, so its frame count starts afresh.
    if (!mShowOverlay)
        return;
    if (DebugOverlay* overlay = Overlay())
        overlay->Restart();
}

DebugOverlay* ZanduAppBase::Overlay()
{
    // Null until a renderer exists and is initialized, so every caller checks the result.
    if (!mDebugOverlay && mRenderer && mRenderer->IsInitialized())
        mDebugOverlay = std::make_unique<DebugOverlay>(*mRenderer);
    return mDebugOverlay.get();
}

void ZanduAppBase::DrawFpsOverlay()
{
    if (DebugOverlay* overlay = Overlay())
        overlay->DrawFramesPerSecond();
}

void ZanduAppBase::DrawMouseOverlay(int x, int y)
{
    if (DebugOverlay* overlay = Overlay())
        overlay->DrawMousePosition(x, y);
}

void ZanduAppBase::UpdateOverlayImage()
{
    if (mOverlayKind == DebugOverlay::kFramesPerSecond)
        DrawFpsOverlay();
    else
        DrawMouseOverlay(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
}

void ZanduAppBase::DrawOverlayOnFrame()
{
    Image* drawBuffer = mRenderer ? mRenderer->GetDrawBuffer() : nullptr;
    // Draws only an overlay that already exists and never creates one.
    if (mDebugOverlay && drawBuffer)
        mDebugOverlay->DrawOnto(*drawBuffer, mWidth, mHeight);
}

void ZanduAppBase::ShowVideoStats()
{
    VideoStats stats;
    {
        // The device lock goes first, as everywhere both are held.
        std::optional<RendererLock> deviceLock;
        if (mRenderer)
            deviceLock.emplace(*mRenderer);
        std::lock_guard imageLock(mImageLock);
        // The image list is read while both locks are held.
        stats = CollectVideoStats(mMemoryImages);
    }
    // The sound count and texture memory are read after the locks are released; a missing sound
    // manager or memory query gives 0.
    stats.mSounds = mSoundManager ? mSoundManager->GetNumSounds() : 0;
    stats.mAvailableTextureMemory = mTextureMemoryQuery ? mTextureMemoryQuery() : 0;
    ShowMessageBox("Video Stats", FormatVideoStats(stats));
}
