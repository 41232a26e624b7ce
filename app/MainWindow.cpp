#include "app/ZanduAppBase.h"

#include "app/CrashHandler.h"
#include "app/StringUtils.h"
#include "app/WindowPlacement.h"
#include "graphics/D3DInterface.h"
#include "platform/Clipboard.h"
#include "platform/Cursor.h"
#include "platform/EventPump.h"
#include "platform/LostDisplay.h"
#include "platform/PointerSpeed.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace {

constexpr uint32_t kMainTimerId = 100;
constexpr double kEnlargedPictureRatio = 1.2;
constexpr int kMaxMouseSpeed = platform::kMaxPointerSpeed;

// How far the pointer moves at a mouse speed, against speed 10: an eighth
// more or less per step, a quarter more per step above 10, very slow at 1
// and 2.
double MouseSpeedMultiplier(int speed)
{
    speed = std::clamp(speed, platform::kMinPointerSpeed, platform::kMaxPointerSpeed);
    if (speed <= 2)
        return speed / 32.0;
    if (speed <= 10)
        return (speed - 2) / 8.0;
    return (speed - 6) / 4.0;
}

platform::SystemCursor SystemCursorFor(int number)
{
    switch (number) {
    case CURSOR_TEXT: return platform::SystemCursor::IBeam;
    case CURSOR_NOT_ALLOWED: return platform::SystemCursor::No;
    case CURSOR_SIZE_ALL: return platform::SystemCursor::SizeAll;
    case CURSOR_SIZE_NESW: return platform::SystemCursor::SizeNESW;
    case CURSOR_SIZE_NS: return platform::SystemCursor::SizeNS;
    case CURSOR_SIZE_NWSE: return platform::SystemCursor::SizeNWSE;
    case CURSOR_SIZE_WE: return platform::SystemCursor::SizeWE;
    case CURSOR_NONE: return platform::SystemCursor::None;
    default: return platform::SystemCursor::Arrow;
    }
}

} // namespace

bool ZanduAppBase::PlayingAreaFitsDesktop(int margin) const
{
    platform::DisplayInfo display;
    if (!platform::GetDisplayInfo(&display))
        return true;
    return mWidth < display.workArea.width - margin && mHeight < display.workArea.height - margin;
}

void ZanduAppBase::MakeWindow()
{
    if (mRenderer)
        mRenderer->ReleaseDeviceResources();
    if (mMainWindow) {
        mMainWindowId = 0;
        mMainWindow.reset();
        mWidgetManager->mDrawDestination = nullptr;
    }
    platform::WindowOptions options;
    options.caption = mWindowTitle;
    options.clientWidth = mWidth;
    options.clientHeight = mHeight;
    options.fullScreen = !mWindowed;
    // A window is shown once placed; full screen covers the desktop at once.
    options.visible = !mWindowed;
    options.parent = static_cast<uint64_t>(mPreviewParent);
    std::string error;
    mMainWindow = platform::Window::Create(options, &error);
    if (!mMainWindow) {
        // Mostly the host's window: gone, never there, or not one to draw in.
        if (mPreviewParent != 0)
            RefusePreview(error);
        OutputDebugFormat("Window: %s\n", error.c_str());
        HandleRendererResult(D3DInterface::RESULT_DIRECTX_CREATE_FAIL);
        return;
    }
    if (mWindowed && !mMainWindow->IsEmbedded())
        PlaceWindow();
    mIsWindowedNow = mWindowed;
    ApplyScreenSaverPermission();
    mMainWindowId = mMainWindow->Id();
    if (!mRenderer)
        mRenderer = std::make_unique<D3DInterface>(this);
    if (HandleRendererResult(InitRenderer()))
        AfterRendererReady();
}

void ZanduAppBase::ApplyScreenSaverPermission()
{
    // In a window, once loading has completed; never in full screen.
    if (mMainWindow)
        mMainWindow->AllowScreenSaver(mLoaded && mIsWindowedNow);
}

void ZanduAppBase::PlaceWindow()
{
    platform::DisplayInfo display;
    if (!platform::GetDisplayInfo(&display))
        return;
    const platform::FrameExtents frame = mMainWindow->Frame();
    const int outerWidth = mWidth + frame.left + frame.right;
    const int outerHeight = mHeight + frame.top + frame.bottom;
    const WindowPosition outer = ComputeWindowPosition(display.workArea, outerWidth, outerHeight, mPreferredX, mPreferredY);
    mMainWindow->Move(outer.mX + frame.left, outer.mY + frame.top);
}

int ZanduAppBase::InitRenderer()
{
    PreDisplayHook();
    const int result = mRenderer->Init(mMainWindow.get(), mIsWindowedNow, mStretchFullscreen);
    mUpdateRate = mRenderer->GetRefreshRate();
    if (result == D3DInterface::RESULT_OK)
        RecreateShaders();
    return result;
}

bool ZanduAppBase::HandleRendererResult(int result, const std::string& cause)
{
    if (result == D3DInterface::RESULT_OK)
        return true;
    if (mWindowed && result == D3DInterface::RESULT_INVALID_COLORDEPTH) {
        if (mFullscreenFailed) {
            ShowFatalError("Please set your desktop color depth to 16 bit.");
            DoExit(1);
        }
        mForceFullscreen = true;
        SwitchScreenMode(false, false);
        return false;
    }
    if (!mWindowed &&
        (result == D3DInterface::RESULT_EXCLUSIVE_FAIL || result == D3DInterface::RESULT_DISPCHANGE_FAIL)) {
        mFullscreenFailed = true;
        SwitchScreenMode(true, false);
        return true;
    }
    ShowFatalError(std::string("Failed to initialize Direct3D: ") + D3DInterface::ResultCodeName(result) + " " +
                   (cause.empty() ? "" : "\n" + cause));
    DoExit(1);
}

void ZanduAppBase::AfterRendererReady()
{
    mActive = mMainWindow->HasInputFocus();
    mIsMinimizedNow = false;
    if (mMinimized) {
        mMinimized = false;
        Unmute(true);
    }
    UpdateFocusState();
    mWidgetManager->mDrawDestination = mRenderer->GetDrawBuffer();
    mWidgetManager->MarkScreenDirty();

    if (mMouseSpeed == 0)
        mMouseSpeed = mUserMouseSpeed;
    const double ratio = static_cast<double>(mRenderer->GetPresentationRect().mWidth) / mWidth;
    if (ratio > kEnlargedPictureRatio)
        mMouseSpeed = std::min(kMaxMouseSpeed, static_cast<int>(mUserMouseSpeed + 5 * (ratio - kEnlargedPictureRatio)));
    ApplyMouseSpeed(false);

    if (mEventPump)
        mEventPump->SetTimer(mMainWindowId, kMainTimerId, mFrameTime);
}

bool ZanduAppBase::RedrawFrame()
{
    // Never within a frame being drawn, nor from another thread, nor under
    // the desktop's saver, nor before the widgets draw into the renderer's
    // draw buffer.
    if (mDrawing || !IsMainThread() || mIdleScreenSaver.IsRunning() || !mRenderer ||
        !mRenderer->GetDrawBuffer() || mWidgetManager->mDrawDestination != mRenderer->GetDrawBuffer())
        return false;
    mDrawing = true;
    mWidgetManager->DrawWholeFrame();
    mDrawing = false;
    if (mShowOverlay)
        DrawOverlayOnFrame();
    return true;
}

void ZanduAppBase::SwitchScreenMode(bool windowed, bool force)
{
    if (mForceFullscreen)
        windowed = false;
    if (windowed == mWindowed && !force)
        return;
    mWindowed = windowed;
    MakeWindow();
    // A crash report tells the screen mode in force.
    CrashHandler::UpdateApplicationInfo();
    if (!mMainWindow)
        return;
    mMainWindow->Show();
    // An open browser keeps the foreground it was given.
    if (!mUrlOpenPending)
        mMainWindow->Raise();
}

void ZanduAppBase::SetStretchFullscreen(bool stretch)
{
    if (stretch == mStretchFullscreen)
        return;
    mStretchFullscreen = stretch;
    if (!mWindowed && mRenderer)
        mRenderer->LogDisplayModes(stretch);
}

void ZanduAppBase::ShowSystemCursor(int number)
{
    auto& cursor = mSystemCursors[number];
    if (!cursor)
        cursor = platform::Cursor::System(SystemCursorFor(number));
    if (cursor)
        cursor->Apply();
}

void ZanduAppBase::ShowBuiltInOrSystemCursor(int number)
{
    const platform::Cursor* builtIn = number == CURSOR_HAND ? mHandCursor.get()
                                      : number == CURSOR_DRAGGING ? mDraggingCursor.get()
                                                                  : nullptr;
    if (builtIn != nullptr)
        builtIn->Apply();
    else
        ShowSystemCursor(number);
}

void ZanduAppBase::EnforceCursor()
{
    if (!mRenderer)
        return;
    if (mTerminating || !mMouseInWindow) {
        ShowSystemCursor(CURSOR_POINTER);
        if (mRenderer->SetCursorImage(nullptr))
            mForceRedraw = true;
        return;
    }
    Image* image = mCursorImages[mCursorNumber];
    // The desktop shows no pointer while the game holds it: a cursor without
    // a picture of its own shows the pointer's.
    if (image == nullptr && mPointerScaled && mCursorNumber != CURSOR_NONE)
        image = mCursorImages[CURSOR_POINTER];
    if (image != nullptr && (mCustomCursors || mCursorNumber == CURSOR_IMAGE)) {
        if (mRenderer->SetCursorImage(image)) {
            mForceRedraw = true;
            platform::ShowPointer(false);
        }
        return;
    }
    ShowBuiltInOrSystemCursor(mCursorNumber);
    if (mRenderer->SetCursorImage(nullptr))
        mForceRedraw = true;
}

void ZanduAppBase::SetCursorNumber(int number)
{
    // The saver hides the pointer in full screen; its preview keeps the arrow.
    if (mScreenSaverMode)
        number = mPreviewParent != 0 ? CURSOR_POINTER : CURSOR_NONE;
    mCursorNumber = number;
    EnforceCursor();
}

void ZanduAppBase::SetCursorImage(int number, Image* image)
{
    if (number < 0 || number >= CURSOR_COUNT)
        return;
    mCursorImages[number] = image;
    // The game's mouse speed needs the pointer's picture.
    ApplyMouseSpeed(false);
}

void ZanduAppBase::EnableCustomCursors(bool enable)
{
    mCustomCursors = enable;
    ApplyMouseSpeed(false);
}

bool ZanduAppBase::CanDrawPointer() const
{
    return mCustomCursors && mCursorImages[CURSOR_POINTER] != nullptr;
}

void ZanduAppBase::SetClipboardText(const std::string& text)
{
    platform::SetClipboardText(text);
}

std::string ZanduAppBase::GetClipboardText()
{
    return platform::GetClipboardText();
}

void ZanduAppBase::SetMouseSpeed(int speed)
{
    mMouseSpeed = speed;
    ApplyMouseSpeed(false);
}

void ZanduAppBase::ApplyMouseSpeed(bool restore)
{
    // A display that is gone has no pointer to scale or hand back.
    if (platform::IsDisplayLost())
        return;
    // The game's speed is its own scaling of the pointer's motion over its
    // full-screen window, with the cursor drawn by the renderer: the desktop's
    // pointer settings are never changed, so however the program ends, even
    // killed, the desktop's pointer is as it was.
    const bool gameSpeed = !restore && !mWindowed && mHasFocus && !mShutdown && CanDrawPointer();
    const double factor = gameSpeed ? MouseSpeedMultiplier(mMouseSpeed) / MouseSpeedMultiplier(mUserMouseSpeed) : 1.0;
    mPointerScaled = factor != 1.0 && mEventPump && mEventPump->ScalePointerMotion(mMainWindowId, factor);
    if (!mPointerScaled && mEventPump)
        mEventPump->ScalePointerMotion(mMainWindowId, 1.0);
    if (mRenderer)
        mRenderer->SetSoftwareCursorsOnly(mPointerScaled);
    EnforceCursor();
}

void ZanduAppBase::SetMouseRemapRects(const IntRect& source, const IntRect& presentation)
{
    mWidgetManager->SetMouseRemapRects(source, presentation);
}

void ZanduAppBase::AddMemoryImage(Image* image)
{
    std::lock_guard lock(mImageLock);
    mMemoryImages.insert(image);
}

void ZanduAppBase::RemoveMemoryImage(Image* image)
{
    std::lock_guard lock(mImageLock);
    mMemoryImages.erase(image);
}
