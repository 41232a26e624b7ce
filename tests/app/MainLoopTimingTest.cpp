#include "app/ZanduAppBase.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/support/InstalledFakeClock.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStartTick = 1000;

// Asks for a repaint on every tick, as an animated screen does.
class AnimatedWidget : public Widget {
public:
    void UpdateStep() override { MarkDirty(); }
};

// The application without a window: presenting is where a real device would
// wait for the display, so a test can give it a duration. Frames are drawn
// into a buffer without a device.
class TimingApp : public ZanduAppBase {
public:
    explicit TimingApp(testing_support::InstalledFakeClock& clock) : mClock(clock)
    {
        mDrawBuffer.Create(64, 48);
        mWidgetManager->mDrawDestination = &mDrawBuffer;
    }
    ~TimingApp() override { mWidgetManager->mDrawDestination = nullptr; }

    void PresentScreen() override
    {
        ++mPresents;
        if (mRetraceRate > 0)
            WaitForRetrace();
    }

    bool IsAppPaused() override { return mPaused; }

    void UpdateTickFraction(float fraction) override
    {
        mFractions.push_back(fraction);
        ZanduAppBase::UpdateTickFraction(fraction);
    }

    // Runs the loop until the fake clock has advanced by the given time.
    void RunFor(uint32_t milliseconds)
    {
        const uint32_t end = mClock.TickCount() + milliseconds;
        while (static_cast<int32_t>(mClock.TickCount() - end) < 0)
            ASSERT_NO_FATAL_FAILURE(Step());
    }

    // One pass of the loop. Passes that neither sleep nor do any work spin
    // on a real clock, which moves on meanwhile; the fake one is moved here.
    void Step()
    {
        const uint32_t before = mClock.TickCount();
        const int work = mUpdateCount + mDrawCount;
        ASSERT_TRUE(UpdateAppStep(nullptr));
        const bool idle = mClock.TickCount() == before && mUpdateCount + mDrawCount == work;
        mIdlePasses = idle ? mIdlePasses + 1 : 0;
        if (mIdlePasses > 4) {
            mClock.Advance(1);
            mIdlePasses = 0;
        }
    }

    // The display's refresh rate while presenting waits for the retrace; 0: it does not wait.
    int mRetraceRate = 0;
    int mIdlePasses = 0;
    int mPresents = 0;
    bool mPaused = false;
    std::vector<float> mFractions;

private:
    void WaitForRetrace()
    {
        const uint64_t now = mClock.TickCount();
        const uint64_t retrace = now * mRetraceRate / 1000 + 1;
        const uint64_t next = (retrace * 1000 + mRetraceRate - 1) / mRetraceRate;
        mClock.Advance(static_cast<uint32_t>(next - now));
    }

    testing_support::InstalledFakeClock& mClock;
    TestRendererHost mBufferHost;
    D3DInterface mBufferRenderer{&mBufferHost};
    Image mDrawBuffer{mBufferRenderer};
};

class MainLoopTimingTest : public ::testing::Test {
protected:
    MainLoopTimingTest()
    {
        mClock.SetTickCount(kStartTick);
        mApp = std::make_unique<TimingApp>(mClock);
        mApp->mWidgetManager->AddChild(new AnimatedWidget);
    }

    testing_support::InstalledFakeClock mClock;
    std::unique_ptr<TimingApp> mApp;
};

struct RateCase {
    std::string name;
    int updateRate;
    double speedFactor;
    bool fullScreen;     // paced to the display's retrace
    int expectedUpdates; // in one second
    int expectedDraws;
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.name;
}

class MainLoopRateTest : public MainLoopTimingTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(MainLoopRateTest, UpdatesAndDrawsPerSecond)
{
    const RateCase& c = GetParam();
    mApp->mUpdateRate = c.updateRate;
    mApp->mSpeedFactor = c.speedFactor;
    mApp->mIsWindowedNow = !c.fullScreen;
    mApp->mLoaded = true;
    if (c.fullScreen)
        mApp->mRetraceRate = c.updateRate;

    mApp->RunFor(200);
    const int updatesBefore = mApp->mUpdateCount;
    const int drawsBefore = mApp->mDrawCount;
    mApp->RunFor(1000);

    EXPECT_NEAR(mApp->mUpdateCount - updatesBefore, c.expectedUpdates, 1);
    EXPECT_NEAR(mApp->mDrawCount - drawsBefore, c.expectedDraws, 1);
    EXPECT_FALSE(mApp->mVSyncBroken);
}

INSTANTIATE_TEST_SUITE_P(Rates, MainLoopRateTest,
                         ::testing::Values(RateCase{"Window100Hz", 100, 1.0, false, 100, 100},
                                           RateCase{"Window60Hz", 60, 1.0, false, 100, 60},
                                           RateCase{"FullScreen100Hz", 100, 1.0, true, 100, 100},
                                           RateCase{"FullScreen60Hz", 60, 1.0, true, 100, 60},
                                           RateCase{"QuarterSpeed", 100, 0.25, true, 25, 25},
                                           RateCase{"QuarterSpeedAt60Hz", 60, 0.25, false, 25, 15},
                                           RateCase{"Stopped", 100, 0.0, false, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// A moving screen in a window at 60 Hz: a step due every 16.7 ms. The loop
// sleeps until each step is due; a loop that spins instead makes pass after
// pass on an unmoving fake clock.
TEST(MainLoopIdleTest, IdleLoopSleepsUntilTheNextStep)
{
    testing_support::InstalledFakeClock clock;
    clock.SetTickCount(kStartTick);
    TimingApp app(clock);
    app.mWidgetManager->AddChild(new AnimatedWidget);
    app.mUpdateRate = 60;
    app.mLoaded = true;

    app.RunFor(200);
    const int updatesBefore = app.mUpdateCount;
    const int sleepsBefore = app.mSleepCount;
    int passesInPlace = 0;
    int mostPassesInPlace = 0;
    const uint32_t end = clock.TickCount() + 1000;
    while (static_cast<int32_t>(clock.TickCount() - end) < 0) {
        const uint32_t before = clock.TickCount();
        ASSERT_TRUE(app.UpdateAppStep(nullptr));
        passesInPlace = clock.TickCount() == before ? passesInPlace + 1 : 0;
        mostPassesInPlace = std::max(mostPassesInPlace, passesInPlace);
        ASSERT_LT(passesInPlace, 1000) << "the idle loop spins without sleeping";
    }

    // A frame's passes: messages, step, messages, fraction, messages, draw, messages, sleep.
    EXPECT_LE(mostPassesInPlace, 8);
    EXPECT_NEAR(app.mUpdateCount - updatesBefore, 100, 1);
    EXPECT_NEAR(app.mSleepCount - sleepsBefore, 60, 1);
}

TEST_F(MainLoopTimingTest, At60HzTwoFramesInThreeCarryASecondTick)
{
    mApp->mUpdateRate = 60;
    mApp->mLoaded = true;
    mApp->RunFor(1000);

    ASSERT_FALSE(mApp->mFractions.empty());
    for (float fraction : mApp->mFractions)
        EXPECT_NEAR(fraction, 1.6667f, 1e-4f);
    const int frames = static_cast<int>(mApp->mFractions.size());
    EXPECT_NEAR(mApp->mUpdateCount, frames * 5 / 3, 1);
}

TEST_F(MainLoopTimingTest, At100HzTheFractionStaysZero)
{
    mApp->mLoaded = true;
    mApp->RunFor(500);
    EXPECT_EQ(mApp->mFractionAccum, 0.0);
    for (float fraction : mApp->mFractions)
        EXPECT_EQ(fraction, 1.0f);
}

// Takes the keyboard focus and leaves the tree when a character is typed.
class SelfRemovingWidget : public Widget {
public:
    explicit SelfRemovingWidget(bool* deleted) : mDeleted(deleted) {}
    ~SelfRemovingWidget() override { *mDeleted = true; }
    void CharInput(char) override { RemoveFromParent(); }

private:
    bool* mDeleted;
};

TEST_F(MainLoopTimingTest, StoppedGameStillHandlesInputAndDeletesWidgets)
{
    mApp->mSpeedFactor = 0;
    bool deleted = false;
    auto* widget = new SelfRemovingWidget(&deleted);
    mApp->mWidgetManager->AddChild(widget);
    mApp->mWidgetManager->SetFocusWidget(widget);
    mApp->mMessageQueue.push_back({0, platform::WM_CHAR, 'x', 1});

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(mApp->UpdateAppStep(nullptr));

    EXPECT_TRUE(deleted);
    EXPECT_TRUE(mApp->mDeferredDeletes.empty());
    EXPECT_EQ(mApp->mUpdateCount, 0);
    EXPECT_EQ(mApp->mDrawCount, 0);
}

// Input typed long after the game stopped still arrives, and the stopped
// loop rests between passes instead of spinning.
TEST_F(MainLoopTimingTest, StoppedGameKeepsPumpingAndRests)
{
    mApp->mSpeedFactor = 0;
    mApp->RunFor(100);
    EXPECT_GE(mApp->mSleepCount, 5);

    bool deleted = false;
    auto* widget = new SelfRemovingWidget(&deleted);
    mApp->mWidgetManager->AddChild(widget);
    mApp->mWidgetManager->SetFocusWidget(widget);
    mApp->mMessageQueue.push_back({0, platform::WM_CHAR, 'x', 1});
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(mApp->UpdateAppStep(nullptr));

    EXPECT_TRUE(mApp->mMessageQueue.empty());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mApp->mUpdateCount, 0);
    EXPECT_EQ(mApp->mDrawCount, 0);
}

TEST_F(MainLoopTimingTest, AccumulatorCatchesUpAtMost200Milliseconds)
{
    mApp->mLoaded = true;
    mApp->RunFor(100);
    const int before = mApp->mUpdateCount;
    const int sleepsBefore = mApp->mSleepCount;

    mClock.Advance(5000); // the main thread was stalled
    while (mApp->mSleepCount == sleepsBefore)
        ASSERT_NO_FATAL_FAILURE(mApp->Step());

    EXPECT_EQ(mApp->mUpdateCount - before, 20);
}

TEST_F(MainLoopTimingTest, CatchUpForcesADrawEveryTenStepsOnceLoaded)
{
    mApp->mLoaded = true;
    mApp->RunFor(100);
    const int drawsBefore = mApp->mDrawCount;
    const int sleepsBefore = mApp->mSleepCount;

    mClock.Advance(200);
    while (mApp->mSleepCount == sleepsBefore)
        ASSERT_NO_FATAL_FAILURE(mApp->Step());

    // Ten-step runs: 20 steps of catch-up give at least two draws.
    EXPECT_GE(mApp->mDrawCount - drawsBefore, 2);
}

TEST_F(MainLoopTimingTest, VSyncFoundBrokenAfterThreeFastMeasurements)
{
    mApp->mIsWindowedNow = false;
    mApp->mLoaded = true;
    mApp->mRetraceRate = 1000; // presents that hardly wait: vsync does not work

    int updatesWhenBroken = 0;
    for (int i = 0; i < 100000 && !mApp->mVSyncBroken; ++i) {
        ASSERT_NO_FATAL_FAILURE(mApp->Step());
        updatesWhenBroken = mApp->mUpdateCount;
    }

    ASSERT_TRUE(mApp->mVSyncBroken);
    // The first measurement runs from time 0 and is slow; three fast ones follow.
    EXPECT_EQ(updatesWhenBroken, 400);
}

TEST_F(MainLoopTimingTest, SlowMeasurementResetsTheFastCount)
{
    mApp->mIsWindowedNow = false;
    mApp->mLoaded = true;
    mApp->mRetraceRate = 1000;
    while (mApp->mVSyncFastCount < 2)
        ASSERT_NO_FATAL_FAILURE(mApp->Step());

    mApp->mRetraceRate = 60; // a real retrace: 100 steps take 1.7 s
    while (mApp->mVSyncFastCount != 0)
        ASSERT_NO_FATAL_FAILURE(mApp->Step());
    mApp->RunFor(5000);

    EXPECT_FALSE(mApp->mVSyncBroken);
}

TEST_F(MainLoopTimingTest, DrawsAreSpacedWhileLoading)
{
    // The loading thread is running and has not completed.
    mApp->mLoadingThreadStarted = true;
    mApp->mLoadingThreadRunning = true;

    mApp->RunFor(1000);

    EXPECT_NEAR(mApp->mUpdateCount, 100, 1);
    EXPECT_NEAR(mApp->mDrawCount, 20, 1);
}

TEST_F(MainLoopTimingTest, MinimisedApplicationCountsTicksWithoutUpdatingWidgets)
{
    mApp->mMinimized = true;
    mApp->mLoaded = true;
    mApp->RunFor(100);
    EXPECT_NEAR(mApp->mUpdateCount, 10, 1);
    EXPECT_EQ(mApp->mWidgetManager->mUpdateCount, 0);
}

// A tick declined before loading completes must end the step rather than be
// retried at once for ever without the messages being pumped.
class DecliningApp : public TimingApp {
public:
    using TimingApp::TimingApp;
    bool UpdateFrame() override
    {
        ++mDeclined;
        return false;
    }
    int mDeclined = 0;
};

TEST(MainLoopDeclinedTickTest, DeclinedTickEndsTheStepAndMessagesKeepFlowing)
{
    testing_support::InstalledFakeClock clock;
    clock.SetTickCount(kStartTick);
    DecliningApp app(clock);

    app.RunFor(100);
    // Each declined tick uses up its step: the loop sleeps between them.
    EXPECT_NEAR(app.mDeclined, 10, 1);
    EXPECT_GT(app.mSleepCount, 0);

    app.mMessageQueue.push_back({0, platform::WM_CHAR, 'a', 1});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(app.UpdateAppStep(nullptr));
    EXPECT_TRUE(app.mMessageQueue.empty());
}

// Counts its own steps, as a game clock does, and asks for a repaint only
// when told to. It decides for itself whether it is paused, as a screen that
// plays on while the application is paused does.
class ClockWidget : public Widget {
public:
    void UpdateStep() override
    {
        ++mSteps;
        if (mMarkOnNextStep || mAnimated)
            MarkDirty();
        mMarkOnNextStep = false;
    }
    bool IsPaused() override { return mPaused; }
    // As an edit field shows what is typed.
    void CharInput(char) override { MarkDirty(); }

    int mSteps = 0;
    bool mMarkOnNextStep = false;
    // Asks for a repaint on every step.
    bool mAnimated = false;
    bool mPaused = false;
};

class MainLoopIdleWorkTest : public ::testing::Test {
protected:
    MainLoopIdleWorkTest()
    {
        mClock.SetTickCount(kStartTick);
        mApp = std::make_unique<TimingApp>(mClock);
        mApp->mLoaded = true;
        mWidget = new ClockWidget;
        mApp->mWidgetManager->AddChild(mWidget);
        // Long enough for a still screen to settle.
        mApp->RunFor(1000);
    }

    // What the loop did in the time, counted from now.
    struct Work {
        int ticks;
        int widgetSteps;
        int wakeUps;
        int draws;
        int presents;
    };
    Work RunAndCount(uint32_t milliseconds)
    {
        const Work before = Counts();
        mApp->RunFor(milliseconds);
        const Work after = Counts();
        return {after.ticks - before.ticks, after.widgetSteps - before.widgetSteps, after.wakeUps - before.wakeUps,
                after.draws - before.draws, after.presents - before.presents};
    }
    Work Counts() const
    {
        return {mApp->mUpdateCount, mWidget->mSteps, mApp->mSleepCount, mApp->mDrawCount, mApp->mPresents};
    }

    testing_support::InstalledFakeClock mClock;
    std::unique_ptr<TimingApp> mApp;
    ClockWidget* mWidget = nullptr;
};

// Nothing asks for a repaint: the loop keeps its steps but neither draws nor
// presents, second after second.
TEST_F(MainLoopIdleWorkTest, StillScreenIsNeitherDrawnNorPresented)
{
    const Work work = RunAndCount(3000);
    EXPECT_NEAR(work.widgetSteps, 300, 1);
    EXPECT_EQ(work.draws, 0);
    EXPECT_EQ(work.presents, 0);

    mWidget->mMarkOnNextStep = true;
    const Work marked = RunAndCount(1000);
    EXPECT_EQ(marked.draws, 1);
    EXPECT_EQ(marked.presents, 1);
}

struct RestCase {
    std::string name;
    bool minimised;
    bool appPaused;
    bool screenPaused;
    bool animated;
    bool rests;           // ticks come in batches, a tenth of a second apart
    int widgetSteps;      // in one second
};

void PrintTo(const RestCase& c, std::ostream* out)
{
    *out << c.name;
}

class MainLoopRestTest : public MainLoopIdleWorkTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(MainLoopRestTest, TicksAndWakeUpsPerSecond)
{
    const RestCase& c = GetParam();
    mApp->mMinimized = c.minimised;
    mApp->mPaused = c.appPaused;
    mWidget->mPaused = c.screenPaused;
    mWidget->mAnimated = c.animated;
    mApp->RunFor(1000);

    const Work work = RunAndCount(1000);

    // The game's clocks count every tick whichever way the loop runs them.
    EXPECT_NEAR(work.ticks, 100, 1);
    EXPECT_NEAR(work.widgetSteps, c.widgetSteps, 1);
    if (c.rests)
        EXPECT_LE(work.wakeUps, 11);
    else
        EXPECT_NEAR(work.wakeUps, 100, 1);
    // What updates unseen or paused marks nothing.
    const int draws = c.animated && c.widgetSteps > 0 ? 100 : 0;
    EXPECT_NEAR(work.draws, draws, 1);
    EXPECT_EQ(work.presents, work.draws);
}

INSTANTIATE_TEST_SUITE_P(States, MainLoopRestTest,
                         ::testing::Values(RestCase{"Playing", false, false, false, true, false, 100},
                                           // A title or menu once it has settled.
                                           RestCase{"StillScreen", false, false, false, false, true, 100},
                                           RestCase{"Minimised", true, false, false, true, true, 0},
                                           RestCase{"PausedEverywhere", false, true, true, true, true, 0},
                                           // A screen that plays on while the application is paused.
                                           RestCase{"PausedButAScreenPlays", false, true, false, true, false, 100},
                                           // A paused screen, the application not: nothing moves.
                                           RestCase{"ScreenPausedAlone", false, false, true, true, true, 0}),
                         [](const auto& info) { return info.param.name; });

// Resting changes when the game's ticks run, not how many: a clock paused
// for a while and then resumed has counted what it would have counted.
TEST_F(MainLoopIdleWorkTest, ResumedClockCountsAsIfNoRestHadBeen)
{
    mApp->mPaused = true;
    mWidget->mPaused = true;
    const Work paused = RunAndCount(2000);
    EXPECT_EQ(paused.widgetSteps, 0);

    mApp->mPaused = false;
    mWidget->mPaused = false;
    mWidget->mAnimated = true;
    const Work resumed = RunAndCount(1000);
    EXPECT_NEAR(resumed.widgetSteps, 100, 1);
    EXPECT_GE(resumed.wakeUps, 90);
}

// A still screen that starts to move is stepped and drawn tick by tick again.
TEST_F(MainLoopIdleWorkTest, MovementEndsTheRestOfAStillScreen)
{
    ASSERT_LE(RunAndCount(1000).wakeUps, 11);
    mWidget->mAnimated = true;
    const Work moving = RunAndCount(1000);
    EXPECT_GE(moving.draws, 90);
    EXPECT_GE(moving.wakeUps, 90);
}

// What input changes on a still screen is drawn without waiting for a rest
// to end.
TEST_F(MainLoopIdleWorkTest, InputOnAStillScreenIsDrawnWithoutARest)
{
    ASSERT_LE(RunAndCount(1000).wakeUps, 11);
    mApp->mWidgetManager->SetFocusWidget(mWidget);
    mApp->mMessageQueue.push_back({0, platform::WM_CHAR, 'x', 1});
    const uint32_t typed = mClock.TickCount();
    const int drawsBefore = mApp->mDrawCount;
    while (mApp->mDrawCount == drawsBefore)
        ASSERT_NO_FATAL_FAILURE(mApp->Step());
    EXPECT_LT(mClock.TickCount() - typed, 100u);
}

// A repaint asked for while resting is drawn with the batch that asked for it.
TEST_F(MainLoopIdleWorkTest, RepaintAskedWhileRestingIsDrawn)
{
    mApp->mMinimized = true;
    mApp->RunFor(300);
    mApp->mWidgetManager->MarkScreenDirty();
    const Work work = RunAndCount(300);
    EXPECT_EQ(work.draws, 1);
    EXPECT_EQ(work.presents, 1);
}

} // namespace
