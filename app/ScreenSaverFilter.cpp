/*
 * Classifies window messages for a running screen saver: presses and mouse moves are handled by
 * mode, close and deactivation requests lead to a close, and the first close verdict flips the
 * filter into passing everything.
 */
#include "app/ScreenSaverFilter.h"

using namespace platform;

namespace {

bool IsPress(uint32_t message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

} // namespace

ScreenSaverFilter::Verdict ScreenSaverFilter::Filter(const WindowMessage& message, bool preview)
{
    if (mClosing)
        return Verdict::Pass;
    if (IsPress(message.message))
        return preview ? Verdict::Swallow : CloseAttempt();
    if (message.message == WM_MOUSEMOVE)
        return preview ? Verdict::Swallow : FilterMouseMove(message);
    // Unlike presses and moves, these close the saver even in the preview.
    if (message.message == WM_CLOSE || (message.message == WM_ACTIVATEAPP && message.wParam == 0))
        return CloseAttempt();
    return Verdict::Pass;
}

ScreenSaverFilter::Verdict ScreenSaverFilter::FilterMouseMove(const WindowMessage& message)
{
    const int x = LowSigned(static_cast<uint32_t>(message.lParam));
    const int y = HighSigned(static_cast<uint32_t>(message.lParam));
    // The first report says where the pointer rested when the saver started;
    // a window appearing under the pointer sends one without any move.
    if (mHasPosition && (x != mX || y != mY))
        ++mMoveCount;
    mHasPosition = true;
    mX = x;
    mY = y;
    return mMoveCount < kMovesToClose ? Verdict::Swallow : CloseAttempt();
}

ScreenSaverFilter::Verdict ScreenSaverFilter::CloseAttempt()
{
    // Only one Close verdict is ever given; later messages, including the close it triggers, pass.
    mClosing = true;
    return Verdict::Close;
}
