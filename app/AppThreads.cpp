#include "app/ZanduAppBase.h"

#include "app/StringUtils.h"
#include "graphics/D3DInterface.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Thread.h"
#include "platform/ThreadPriority.h"

#include <chrono>

namespace {

constexpr auto kCursorPollInterval = std::chrono::milliseconds(10);
// From this long on, the main thread lets go of the render device before it sleeps.
constexpr uint32_t kLongSleepMilliseconds = 50;

} // namespace

void ZanduAppBase::StartLoadingThread()
{
    if (mLoadingThreadStarted)
        return;
    mLoadingThreadRunning = true;
    platform::SetCurrentThreadPriority(platform::ThreadPriority::AboveNormal);
    mLoadingThreadStarted = true;
    mLoadingThread = platform::StartThread([this] { LoadingThreadMain(); });
}

void ZanduAppBase::LoadingThreadMain()
{
    // The main thread keeps the render device between frames and hands it
    // over when asked. Asking once now, before holding any lock of its own,
    // makes the two threads take turns from here on: asking first while
    // holding a catalogue's or a font's lock, the loader could wait for a
    // main thread that waits for that lock.
    if (mRenderer) {
        RendererLock ask(*mRenderer);
    }
    LoadingThreadProc();
    OutputDebugFormat("Resource Loading Time: %d\r\n",
                      static_cast<int>(platform::GetClock().TickCount() - mConstructTime));
    mLoadingThreadCompleted = true;
}

void ZanduAppBase::WaitForLoadingThread()
{
    if (!mLoadingThread.joinable())
        return;
    // The loader may still draw, and cannot while this thread keeps the device.
    if (mRenderer)
        mRenderer->HandOverDevice();
    mLoadingThread.join();
}

void ZanduAppBase::SleepMainThread(uint32_t milliseconds)
{
    if (mRenderer) {
        // A thread that asks during a long rest should not wait for its end.
        if (milliseconds >= kLongSleepMilliseconds)
            mRenderer->HandOverDevice();
        else
            mRenderer->HandOverDeviceIfAsked();
    }
    if (!mEventPump) {
        platform::GetClock().Sleep(milliseconds);
        return;
    }
    platform::GetClock().WaitAtMost(milliseconds, [this](uint32_t wait) { mEventPump->WaitAtMost(wait); });
}

void ZanduAppBase::StopCursorThread()
{
    mShutdown = true;
    ++mPointerMoves;
    mPointerMoves.notify_all();
    if (mCursorThread.joinable() && mCursorThread.get_id() != std::this_thread::get_id())
        mCursorThread.join();
}

void ZanduAppBase::StartCursorThread()
{
    if (mCursorThreadRunning || mCursorThread.joinable())
        return;
    mCursorThreadRunning = true;
    platform::SetCurrentThreadPriority(platform::ThreadPriority::AboveNormal);
    mCursorThread = platform::StartThread([this] { CursorThreadMain(); });
}

void ZanduAppBase::CursorThreadMain()
{
    TrackCursor();
}

void ZanduAppBase::TrackCursor()
{
    platform::SetCurrentThreadPriority(platform::ThreadPriority::AboveNormal);
    while (!mShutdown) {
        const uint32_t moves = mPointerMoves;
        const PointerPosition pointer = mPointerPosition;
        if (!mRenderer) {
            // Polled on the wall clock until there is a renderer to hand the
            // pointer to: this thread's naps are no part of game time.
            std::this_thread::sleep_for(kCursorPollInterval);
            continue;
        }
        if (pointer.x != mRenderer->GetMouseX() || pointer.y != mRenderer->GetMouseY())
            mRenderer->SetMousePosition(pointer.x, pointer.y);
        // An idle pointer costs no wake-ups.
        mPointerMoves.wait(moves);
    }
    mCursorThreadRunning = false;
}
