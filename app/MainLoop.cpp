#include "app/ZanduAppBase.h"

#include "app/StringUtils.h"
#include "audio/MusicInterface.h"
#include "graphics/D3DInterface.h"
#include "platform/Clock.h"
#include "platform/ThreadPriority.h"
#include "platform/Window.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Now()
{
    return platform::GetClock().TickCount();
}

constexpr double kMaxTimeAccum = 200.0;
constexpr uint32_t kVSyncFastMeasurement = 800;
constexpr int kVSyncFastMeasurementsToBreak = 3;
constexpr uint32_t kMaxLoadingRest = 250;
// The longest the loop sleeps while its ticks change nothing shown, so that
// what no event announces (another instance asking to come forward) is
// still noticed.
constexpr uint32_t kRestMilliseconds = 100;
// Ticks in a row that drew nothing before a screen counts as still: longer
// than the pauses within an animation, whose frames would otherwise come late.
constexpr int kStillTicksBeforeRest = 50;

// Counts the nesting of update loops for the whole of one step.
class LoopDepthScope {
public:
    explicit LoopDepthScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~LoopDepthScope() { --mDepth; }
    LoopDepthScope(const LoopDepthScope&) = delete;
    LoopDepthScope& operator=(const LoopDepthScope&) = delete;

private:
    int& mDepth;
};

} // namespace

void ZanduAppBase::MainLoop()
{
    while (!mShutdown) {
        mExitLoop = false;
        UpdateApp();
    }
}

bool ZanduAppBase::UpdateApp()
{
    bool updated = false;
    while (UpdateAppStep(&updated)) {
        if (updated)
            return true;
    }
    return false;
}

bool ZanduAppBase::UpdateAppStep(bool* updated)
{
    if (updated != nullptr)
        *updated = false;
    if (mExitLoop)
        return false;
    if (mStepPhase == 3)
        mStepPhase = 0;
    LoopDepthScope depth(mLoopDepth);

    if (mStepPhase == 0) {
        PumpMessages();
        if (!ProcessDeferredMessages())
            mStepPhase = 1;
        return true;
    }
    if (mDebugStepMode == 2) {
        SleepMainThread(mFrameTime);
        mStepPhase = 3;
        return true;
    }
    if (mDebugStepMode == 1) {
        mDebugStepMode = 2;
        UpdateFrame();
        UpdateTickFraction(1.0f);
        RedrawScreen();
        return true;
    }
    const int updateCountBefore = mUpdateCount;
    Process(true);
    if (updated != nullptr)
        *updated = mUpdateCount != updateCountBefore;
    return true;
}

bool ZanduAppBase::IsPacing() const
{
    return !mLastDrawSkipped && !mVSyncBroken && (!mIsWindowedNow || mWaitForVSync) && mSpeedFactor == 1.0;
}

bool ZanduAppBase::Process(bool allowSleep)
{
    if (mShutdownRequested)
        Shutdown();
    const bool worked = mSpeedFactor > 0 ? ProcessStep(allowSleep) : IdleWhileStopped(allowSleep);
    if (!worked)
        return false;
    ProcessDeferredDeletes();
    return true;
}

bool ZanduAppBase::IdleWhileStopped(bool allowSleep)
{
    // The step ends at once, so the messages are still pumped; the nap keeps
    // the stopped loop from spinning.
    mStepPhase = 3;
    if (!allowSleep)
        return false;
    ++mSleepCount;
    SleepMainThread(mFrameTime);
    return true;
}

bool ZanduAppBase::TicksChangeNothingShown()
{
    if (!mLoaded || mLoadingThreadRunning)
        return false;
    // Minimised, the widget tree is not updated; paused, every screen skips
    // its updates.
    if (mMinimized || (IsAppPaused() && mWidgetManager->IsEveryScreenPaused()))
        return true;
    // A still screen: what a batch of ticks marks (a caret's blink, a timed
    // change) is drawn at most a rest late, and input ends the rest at once.
    const bool stillForAWhile = mUpdateCount - mUpdateCountAtLastDraw >= kStillTicksBeforeRest;
    return stillForAWhile && !mWidgetManager->IsDirty() && !(mRenderer && mRenderer->IsSoftwareCursorStale());
}

bool ZanduAppBase::RestUntilNeeded(double step, double ticks, bool allowSleep)
{
    mStepPhase = 3;
    mStepsInARow = 0;
    if (!allowSleep)
        return false;
    ++mSleepCount;
    SleepMainThread(kRestMilliseconds);
    // The ticks that came due meanwhile all run now, as a catch-up would run
    // them: the game's clocks count the same, only no frame comes between.
    UpdateTimeAccumulator();
    while (mTimeAccum >= step) {
        if (!UpdateFrame()) {
            mTimeAccum = std::max(0.0, mTimeAccum - step);
            break;
        }
        ProcessDeferredDeletes();
        RunFractionPhase(ticks, step, false);
    }
    RedrawScreen();
    return true;
}

bool ZanduAppBase::ProcessStep(bool allowSleep)
{
    const bool pacing = IsPacing();
    const double step = 1000.0 / (mUpdateRate * mSpeedFactor);
    const double ticks = 1000.0 / (mFrameTime * mUpdateRate);
    const uint32_t now = Now();
    uint32_t slept = 0;
    if (!pacing)
        UpdateTimeAccumulator();

    if (mStepPhase == 1 && TicksChangeNothingShown())
        return RestUntilNeeded(step, ticks, allowSleep);
    bool stepRan = false;
    if (mStepPhase == 1) {
        stepRan = RunUpdateStep(step, pacing, now);
    } else if (mStepPhase == 2) {
        RunFractionPhase(ticks, step, pacing);
        stepRan = true;
    }
    if (!stepRan && !DrawOrSleep(step, allowSleep, slept))
        return false;
    return YieldToLoadingThread(now, slept, allowSleep);
}

bool ZanduAppBase::RunUpdateStep(double step, bool pacing, uint32_t now)
{
    ++mStepsInARow;
    // Once loaded, a long catch-up gives way to a draw now and then.
    if (mLoaded && mStepsInARow >= static_cast<int>(std::ceil(mSpeedFactor * 10)))
        return false;
    const bool due = pacing ? (!mDrawPending || mTimeAccum >= static_cast<int>(step * 0.75)) : mTimeAccum >= step;
    if (!due)
        return false;
    if (mSpeedFactor == 1.0)
        CheckVSync(now);
    if (UpdateFrame()) {
        mStepPhase = 2;
    } else {
        // A declined tick ends the step and uses up its time, so the messages
        // keep being pumped instead of the step being retried without end.
        mStepPhase = 3;
        mTimeAccum = std::max(0.0, mTimeAccum - step);
    }
    mDrawPending = true;
    return true;
}

void ZanduAppBase::CheckVSync(uint32_t now)
{
    ++mVSyncCheckSteps;
    if (mVSyncCheckSteps < (mFrameTime + 999) / mFrameTime)
        return;
    if (now - mVSyncCheckTime <= kVSyncFastMeasurement) {
        if (++mVSyncFastCount >= kVSyncFastMeasurementsToBreak)
            mVSyncBroken = true;
    } else {
        mVSyncFastCount = 0;
    }
    mVSyncCheckTime = now;
    mVSyncCheckSteps = 0;
}

void ZanduAppBase::RunFractionPhase(double ticks, double step, bool pacing)
{
    mStepPhase = 3;
    mFractionAccum += ticks - 1.0;
    ProcessDeferredDeletes();
    while (mFractionAccum >= 1.0) {
        ++mStepsInARow;
        if (!UpdateFrame())
            break;
        ProcessDeferredDeletes();
        mFractionAccum -= 1.0;
    }
    UpdateTickFraction(static_cast<float>(ticks));
    ProcessDeferredDeletes();
    mTimeAccum -= step;
    if (pacing)
        mTimeAccum = std::max(0.0, mTimeAccum - static_cast<double>(0.2f));
}

bool ZanduAppBase::DrawOrSleep(double step, bool allowSleep, uint32_t& slept)
{
    mStepPhase = 3;
    mStepsInARow = 0;
    if (mDrawPending) {
        RedrawScreen();
        return true;
    }
    // Rounded up: the clock counts whole milliseconds, so sleeping less would
    // leave the loop spinning through the last fraction of the step.
    const int wait = static_cast<int>(std::ceil(step - mTimeAccum));
    if (wait <= 0)
        return true;
    if (!allowSleep)
        return false;
    ++mSleepCount;
    const uint32_t before = Now();
    SleepMainThread(wait);
    // Input may end the sleep early.
    slept = Now() - before;
    return true;
}

bool ZanduAppBase::YieldToLoadingThread(uint32_t now, uint32_t slept, bool allowSleep)
{
    if (!mLoadingThreadRunning)
        return true;
    // Sleep about twice the time this pass worked, so the loader gets the processor.
    const int64_t work = static_cast<int64_t>(Now() - slept - now);
    const int64_t rest = std::min<int64_t>(2 * work - slept, kMaxLoadingRest);
    if (rest < 0)
        return true;
    if (!allowSleep)
        return false;
    SleepMainThread(static_cast<uint32_t>(rest));
    return true;
}

void ZanduAppBase::UpdateTimeAccumulator()
{
    const uint32_t now = Now();
    if (mLastAccumTime != 0)
        mTimeAccum = std::min(mTimeAccum + (now - mLastAccumTime), kMaxTimeAccum);
    mLastAccumTime = now;
}

void ZanduAppBase::ClearUpdateBacklog()
{
    mTimeAccum = 0;
    mLastAccumTime = Now();
}

bool ZanduAppBase::UpdateFrame()
{
    if (mIdleScreenSaver.IsRunning())
        return false;
    if (mLoadingThreadCompleted && !mLoaded) {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Normal);
        mLoaded = true;
        mLoadingThreadRunning = false;
        ApplyScreenSaverPermission();
        LoadingCompleted();
    }
    UpdateTick();
    return true;
}

void ZanduAppBase::UpdateTick()
{
    ++mUpdateCount;
    if (!mMinimized)
        mWidgetManager->UpdateTick();
    if (mMusicInterface)
        mMusicInterface->Update();
}

void ZanduAppBase::UpdateTickFraction(float fraction)
{
    if (!mMinimized)
        mWidgetManager->UpdateTickFraction(fraction);
}

bool ZanduAppBase::SkipFrame()
{
    mLastDrawSkipped = true;
    mDrawPending = false;
    return false;
}

bool ZanduAppBase::RedrawScreen()
{
    if (mDeviceLost) {
        PresentScreen();
        return SkipFrame();
    }
    if (mShowOverlay)
        UpdateOverlayImage();
    const uint32_t drawStart = Now();
    if (drawStart - mLastScreenSaverCheck > 1000) {
        mLastScreenSaverCheck = drawStart;
        CheckIdleScreenSaver(drawStart);
    }
    if (mIdleScreenSaver.IsRunning())
        return SkipFrame();
    // The overlay's figures change each second; anything else is drawn only
    // when a widget asked for it.
    if (mShowOverlay && drawStart - mLastDrawTime >= 1000)
        mWidgetManager->MarkScreenDirty();
    mDrawing = true;
    // A cursor the renderer draws itself moves only with a present.
    const bool drew = mWidgetManager->DrawFrame() || mForceRedraw || (mRenderer && mRenderer->IsSoftwareCursorStale());
    mDrawing = false;
    if (!drew || static_cast<int32_t>(drawStart - mNextDrawTime) < 0)
        return SkipFrame();

    ++mDrawCount;
    mUpdateCountAtLastDraw = mUpdateCount;
    mLastDrawSkipped = false;
    mDrawTime += static_cast<int>(Now() - drawStart);
    if (mShowOverlay)
        DrawOverlayOnFrame();
    mLastDrawTime = Now();
    PresentScreen();
    const uint32_t presentEnd = Now();
    UpdateTimeAccumulator();
    mLastPresentTime = static_cast<int>(presentEnd - mLastDrawTime);
    AdvanceNextDrawTime(drawStart, presentEnd);
    mDrawPending = false;
    mForceRedraw = false;
    return true;
}

void ZanduAppBase::AdvanceNextDrawTime(uint32_t drawStart, uint32_t presentEnd)
{
    if (mLoadingThreadStarted && !mLoadingThreadCompleted) {
        // While loading, frames are spaced out so the loader keeps most of the time.
        mNextDrawTime += std::max<uint32_t>(presentEnd - drawStart, 15) + 35;
        if (static_cast<int32_t>(mNextDrawTime - presentEnd) <= 0)
            mNextDrawTime = presentEnd;
    } else {
        mNextDrawTime = presentEnd;
    }
}

void ZanduAppBase::PresentScreen()
{
    if (mDrawing || mShutdown || mIdleScreenSaver.IsRunning() || !mRenderer)
        return;
    if (mRenderer->PresentWithCursor()) {
        mDeviceLost = false;
        mLastRecoveryTime = 0;
        return;
    }
    mDeviceLost = true;
    RecoverLostDevice();
}

void ZanduAppBase::RecoverLostDevice()
{
    if (mMinimized || (mMainWindow && mMainWindow->IsMinimised()))
        return;
    const uint32_t now = Now();
    if (!mActive && !(now - mLastRecoveryTime > 1000 && mIsWindowedNow))
        return;
    mLastRecoveryTime = now;
    mWidgetManager->mDrawDestination = nullptr;
    if (mWindowed && !PlayingAreaFitsDesktop(0)) {
        if (mFullscreenFailed) {
            ShowFatalError("Please set your desktop color depth to 16 bit.");
            Shutdown();
        } else {
            mForceFullscreen = true;
            SwitchScreenMode(false, false);
        }
        return;
    }
    mRenderer->ReleaseDeviceResources();
    if (InitRenderer() == D3DInterface::RESULT_OK) {
        mWidgetManager->mDrawDestination = mRenderer->GetDrawBuffer();
        mWidgetManager->MarkScreenDirty();
    }
}

void ZanduAppBase::CheckIdleScreenSaver(uint32_t now)
{
    // Full screen keeps the desktop's saver off, and so does the game until
    // it has loaded: it never stands still for a saver that cannot come (the
    // desktop may not even count the idle time meanwhile). A saver watches
    // no other.
    if (mScreenSaverMode || !mIsWindowedNow || !mLoaded || !mScreenSaverState) {
        mIdleScreenSaver.Stop();
        return;
    }
    if (mIdleScreenSaver.Check(*mScreenSaverState, now, mLastInputTime))
        mWidgetManager->MarkScreenDirty();
}

void ZanduAppBase::QueueDeferredDelete(Widget* widget)
{
    mDeferredDeletes.push_back(DeferredDelete{mLoopDepth, widget});
}

void ZanduAppBase::ProcessDeferredDeletes()
{
    // A deleted widget may queue its own children, so look again until none is due.
    for (;;) {
        std::vector<Widget*> due;
        std::vector<DeferredDelete> waiting;
        for (const DeferredDelete& entry : mDeferredDeletes) {
            if (entry.mDepth >= mLoopDepth)
                due.push_back(entry.mWidget);
            else
                waiting.push_back(entry);
        }
        if (due.empty())
            return;
        mDeferredDeletes = std::move(waiting);
        for (Widget* widget : due)
            delete widget;
    }
}

void ZanduAppBase::WriteRunStatistics(uint32_t loopMilliseconds)
{
    OutputDebugFormat("Seconds       = %g\r\n", loopMilliseconds / 1000.0);
    OutputDebugFormat("Sleep Count   = %d\r\n", mSleepCount);
    OutputDebugFormat("Update Count  = %d\r\n", mUpdateCount);
    OutputDebugFormat("Draw Count    = %d\r\n", mDrawCount);
    OutputDebugFormat("Draw Time     = %d\r\n", mDrawTime);
    OutputDebugFormat("Screen Blt    = %d\r\n", mLastPresentTime);
    if (mDrawTime + mLastPresentTime > 0)
        OutputDebugFormat("Avg FPS       = %d\r\n", mDrawCount * 1000 / (mDrawTime + mLastPresentTime));
}
