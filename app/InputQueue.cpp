/*
 * Handles ZanduAppBase's window messages in two stages. PumpMessages polls the event pump and
 * passes each message to WindowProc, which deals with painting, end of session and the pointer
 * hand-over at once. The kinds IsQueuedKind accepts go through QueueMessage, which drops redundant
 * entries, into mMessageQueue. ProcessDeferredMessages later takes one message from the front, and
 * HandleQueuedMessage routes it to the handlers for moving, sizing, activation, keys, mouse and
 * timer. Input handlers stamp mLastInputTime with mLastTimerTick, which HandleTimer advances, and
 * UpdateFocusState acts only when focus actually changes.
 */
#include "app/ZanduAppBase.h"

#include "graphics/D3DInterface.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

using namespace platform;

namespace {

bool IsMouseButtonMessage(uint32_t message)
{
    // This relies on the mouse message numbers being contiguous from WM_MOUSEMOVE to
    // WM_MBUTTONDBLCLK, so moves count along with the left, right and middle button messages.
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

// Messages that reach the widget tree only through the main loop's queue.
bool IsQueuedKind(uint32_t message)
{
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_CLOSE:
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_TIMER:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_MOUSEWHEEL:
    case WM_ACTIVATEAPP:
        return true;
    default:
        return IsMouseButtonMessage(message);
    }
}

struct ButtonEvent {
    bool press;
    int signedCount;
};

// Signed click counts: left positive (2 a double click), right negative, middle 0.
bool ButtonEventFor(uint32_t message, ButtonEvent& event)
{
    switch (message) {
    case WM_LBUTTONDOWN: event = {true, 1}; return true;
    case WM_LBUTTONDBLCLK: event = {true, 2}; return true;
    case WM_RBUTTONDOWN: event = {true, -1}; return true;
    case WM_RBUTTONDBLCLK: event = {true, -2}; return true;
    case WM_MBUTTONDOWN:
    // A middle double click counts as a plain middle press.
    case WM_MBUTTONDBLCLK: event = {true, 0}; return true;
    case WM_LBUTTONUP: event = {false, 1}; return true;
    case WM_RBUTTONUP: event = {false, -1}; return true;
    case WM_MBUTTONUP: event = {false, 0}; return true;
    default: return false;
    }
}

} // namespace

void ZanduAppBase::PumpMessages()
{
    if (!mEventPump)
        return;
    WindowMessage message;
    // Once mShutdown is set, any messages left in the pump stay unread.
    while (!mShutdown && mEventPump->Poll(message))
        WindowProc(message);
}

bool ZanduAppBase::WindowProc(const WindowMessage& message)
{
    // In screen-saver mode the password check can swallow a message before anything else sees it.
    if (mScreenSaverMode && CheckScreenSaverPassword(message))
        return false;
    // The pointer position goes out at once for every mouse message on the main window, ahead of
    // the queue.
    if (IsMouseButtonMessage(message.message) && message.window == mMainWindowId)
        HandOverPointer(message);
    switch (message.message) {
    case WM_PAINT:
        // Paint is never queued; it presents only after initialisation and while the main loop
        // runs.
        if (mInitialized && !mTerminating && mInMainLoop)
            PresentScreen();
        return false;
    case WM_ENDSESSION:
        Shutdown();
        return false;
    case WM_ACTIVATEAPP:
        // mActive changes at once, but activation is handled only when the message leaves the
        // queue.
        mActive = message.wParam != 0;
        break;
    default:
        if (!IsQueuedKind(message.message))
            return false;
    }
    // The steps below run whether or not the message was queued.
    const bool queued = QueueMessage(message);
    // This tracks minimising right away, apart from mMinimized, which changes only when HandleSize
    // runs.
    if (message.message == WM_SIZE)
        mIsMinimizedNow = message.wParam == SIZE_MINIMIZED;
    else if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && mEventPump)
        mEventPump->Post(WindowMessage{message.window, WM_CLOSE, 0, 0});
    else if (message.message == WM_CLOSE)
        CloseRequestHook();
    return queued;
}

void ZanduAppBase::HandOverPointer(const WindowMessage& message)
{
    // x is the low half of lParam and y the high half, both signed, so positions left of or above
    // the window stay negative.
    const auto packed = static_cast<uint32_t>(message.lParam);
    mPointerPosition = PointerPosition{LowSigned(packed), HighSigned(packed)};
    ++mPointerMoves;
    // The counter is bumped before the notify, so a thread waiting on mPointerMoves wakes to a new
    // value.
    mPointerMoves.notify_one();
}

bool ZanduAppBase::QueueMessage(const QueuedMessage& message)
{
    if (!mMessageQueue.empty()) {
        // Only the newest entry is checked. With [KEYDOWN, TIMER] queued a new TIMER is dropped;
        // with [TIMER, KEYDOWN] it is kept.
        const uint32_t newest = mMessageQueue.back().message;
        // Nothing counts once closing is asked for; one timer or display change at a time is enough.
        if (newest == WM_CLOSE || (message.message == WM_TIMER && newest == WM_TIMER))
            return false;
    }
    // Both kinds only mark the screen dirty, so one of either anywhere in the queue is enough.
    if (message.message == WM_SYSCOLORCHANGE || message.message == WM_DISPLAYCHANGE) {
        const bool waiting = std::any_of(mMessageQueue.begin(), mMessageQueue.end(), [](const QueuedMessage& queued) {
            return queued.message == WM_SYSCOLORCHANGE || queued.message == WM_DISPLAYCHANGE;
        });
        if (waiting)
            return false;
    }
    mMessageQueue.push_back(message);
    return true;
}

bool ZanduAppBase::ProcessDeferredMessages()
{
    if (mMessageQueue.empty())
        return false;
    // The message is copied before pop_front, which would destroy the element a reference points
    // to.
    const QueuedMessage message = mMessageQueue.front();
    mMessageQueue.pop_front();
    HandleQueuedMessage(message);
    // True while more messages wait, so the caller can keep calling.
    return !mMessageQueue.empty();
}

void ZanduAppBase::HandleQueuedMessage(const QueuedMessage& message)
{
    switch (message.message) {
    case WM_MOVE:
        HandleMove(message);
        break;
    case WM_SIZE:
        HandleSize(message);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
        mWidgetManager->MarkScreenDirty();
        break;
    case WM_ACTIVATEAPP:
        HandleActivation();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HandleKeyDown(message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Key-ups and characters count as input at the last timer tick, not at the current time.
        mLastInputTime = mLastTimerTick;
        mWidgetManager->OnKeyUp(static_cast<int>(message.wParam));
        break;
    case WM_CHAR:
        mLastInputTime = mLastTimerTick;
        mWidgetManager->OnCharInput(static_cast<char>(message.wParam));
        break;
    case WM_TIMER:
        HandleTimer();
        break;
    case WM_MOUSEWHEEL:
        // The wheel delta is the signed high half of wParam; -240 / WHEEL_DELTA (120) gives -2
        // notches.
        mWidgetManager->OnMouseWheel(HighSigned(message.wParam) / WHEEL_DELTA);
        break;
    case WM_CLOSE:
        Shutdown();
        break;
    default:
        if (IsMouseButtonMessage(message.message))
            HandleMouse(message);
        break;
    }
}

void ZanduAppBase::HandleMove(const QueuedMessage& message)
{
    // Only a windowed main window that is neither minimised nor full screen records a position.
    if (!mWindowed || !mMainWindow || message.window != mMainWindowId)
        return;
    if (mMainWindow->IsMinimised() || mMainWindow->IsFullScreen())
        return;
    const FrameExtents frame = mMainWindow->Frame();
    // WM_MOVE gives the client area's origin; subtracting the frame's left and top gives the outer
    // window's position.
    mPreferredX = LowSigned(static_cast<uint32_t>(message.lParam)) - frame.left;
    mPreferredY = HighSigned(static_cast<uint32_t>(message.lParam)) - frame.top;
}

void ZanduAppBase::HandleSize(const QueuedMessage& message)
{
    if (message.window == mMainWindowId && !mShutdown) {
        const bool minimized = message.wParam == SIZE_MINIMIZED;
        // Only a change of state mutes or unmutes; a restore also marks the screen for a full
        // redraw.
        if (minimized != mMinimized) {
            mMinimized = minimized;
            if (minimized) {
                Mute(true);
            } else {
                Unmute(true);
                mWidgetManager->MarkScreenDirty();
            }
        }
    }
    // Focus is recomputed on every size message, even one for another window.
    UpdateFocusState();
    if (message.wParam == SIZE_MAXIMIZED)
        SwitchScreenMode(false, false);
}

void ZanduAppBase::HandleActivation()
{
    // Activation is ignored while the application terminates or shuts down.
    if (mTerminating || mShutdown)
        return;
    UpdateFocusState();
    if (mActive && !mWindowed)
        mWidgetManager->MarkScreenDirty();
    // Losing activation while a URL open is pending counts as the browser having opened it.
    if (mUrlOpenPending && !mActive)
        UrlOpenSucceeded(mPendingUrl);
}

void ZanduAppBase::HandleKeyDown(const QueuedMessage& message)
{
    mLastInputTime = mLastTimerTick;
    const int key = static_cast<int>(message.wParam);
    const bool alt = message.message == WM_SYSKEYDOWN;
    // Alt+Enter toggles windowed mode unless full screen is forced or has failed before; held keys
    // are then cleared and the key goes no further.
    if (alt && key == static_cast<int>(VK_RETURN) && !mForceFullscreen && !mFullscreenFailed) {
        SwitchScreenMode(!mWindowed, false);
        ClearKeyStates();
        return;
    }
    // Ctrl+Alt+D toggles the debug keys with a click; the D still goes on to the handlers below.
    if (key == 'D' && mWidgetManager->IsKeyDown(VK_CONTROL) && mWidgetManager->IsKeyDown(VK_MENU)) {
        PlayClickSound();
        mDebugKeysEnabled = !mDebugKeysEnabled;
    }
    if (alt && key == 'C')
        EnableCustomCursors(!mCustomCursors);
    // A debug key that HandleDebugKey takes never reaches KeyDown.
    if (mDebugKeysEnabled && HandleDebugKey(key))
        return;
    KeyDown(key);
}

void ZanduAppBase::HandleMouse(const QueuedMessage& message)
{
    if (mTerminating)
        return;
    int x = LowSigned(static_cast<uint32_t>(message.lParam));
    int y = HighSigned(static_cast<uint32_t>(message.lParam));
    // Coordinates are remapped before any widget sees them.
    mWidgetManager->RemapMousePoint(x, y);
    mLastInputTime = mLastTimerTick;
    mWidgetManager->OnMouseMove(x, y);
    // The first mouse message after the pointer left marks it as inside and applies the cursor
    // again.
    if (!mMouseInWindow) {
        mMouseInWindow = true;
        EnforceCursor();
    }
    ButtonEvent event{};
    if (!ButtonEventFor(message.message, event))
        return;
    if (event.press) {
        CaptureMouse(true);
        mWidgetManager->OnMouseDown(x, y, event.signedCount);
        return;
    }
    // Capture is released only when no other button's bit stays set; with left and right held,
    // releasing left keeps the capture.
    if ((mWidgetManager->mCapturedButtons & ~WidgetManager::ButtonBit(event.signedCount)) == 0)
        CaptureMouse(false);
    mWidgetManager->OnMouseUp(x, y, event.signedCount);
}

void ZanduAppBase::HandleTimer()
{
    if (mTerminating || !mInMainLoop)
        return;
    // A preview ends with the window it is drawn inside, and covers it at
    // whatever size it is given.
    if (mMainWindow && mMainWindow->IsGone()) {
        Shutdown();
        return;
    }
    if (mMainWindow)
        mMainWindow->FollowHost();
    const uint32_t now = GetClock().TickCount();
    // A gap of more than 500 since the previous tick marks a stall at now.
    if (now - mLastTimerTick > 500)
        mLastStallTick = now;
    mLastTimerTick = now;
    CheckComeForwardRequest();
    WatchUrlOpen(now);
    CheckPointerInWindow();
}

void ZanduAppBase::WatchUrlOpen(uint32_t now)
{
    // Decided only while the loop runs smoothly: a stall says nothing of the browser.
    if (!mUrlOpenPending || now - mLastStallTick <= 5000)
        return;
    // Inactive after 8000 means success; still active after 12000 means failure; active in between
    // keeps waiting.
    if (now - mUrlOpenTime > 8000 && !mActive)
        UrlOpenSucceeded(mPendingUrl);
    else if (now - mUrlOpenTime > 12000 && mActive)
        UrlOpenFailed(mPendingUrl);
}

void ZanduAppBase::CheckPointerInWindow()
{
    if (!mMainWindow || !mRenderer)
        return;
    const PointerState pointer = QueryPointer(mMainWindowId);
    // The game holds a pointer whose speed it scales in its window.
    const bool inWindow = mPointerScaled || (pointer.overWindow && pointer.x >= 0 && pointer.y >= 0 &&
                                             pointer.x < mRenderer->GetDisplayWidth() &&
                                             pointer.y < mRenderer->GetDisplayHeight());
    if (inWindow == mMouseInWindow)
        return;
    // Widgets are told only when the pointer leaves.
    if (!inWindow)
        mWidgetManager->OnMouseExit();
    mMouseInWindow = inWindow;
    EnforceCursor();
}

void ZanduAppBase::UpdateFocusState()
{
    // Focus needs both activation and a window that is not minimised.
    const bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus)
        return;
    mHasFocus = hasFocus;
    if (hasFocus) {
        Unmute(true);
        mWidgetManager->AppGotFocus();
        AppGotFocus();
    } else {
        Mute(true);
        mWidgetManager->AppLostFocus();
        AppLostFocus();
        // Losing focus releases the capture both at window level and in the widget manager.
        CaptureMouse(false);
        mWidgetManager->ReleaseCapture();
    }
}

void ZanduAppBase::ClearKeyStates()
{
    // Clears the widget manager's table of held keys.
    mWidgetManager->mKeyDown.fill(false);
}
