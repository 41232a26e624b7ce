// The desktop's screen saver over the game's window: the X server's own,
// which the test sets and reads while the game runs without input.
#include "tests/x11/X11App.h"

#include <gtest/gtest.h>

#include <chrono>

namespace x11_testing {
namespace {

class DesktopSaverTest : public X11AppTest {
protected:
    DesktopSaverTest()
    {
        // Well past the start of the clock, as on any running machine: the
        // desktop is read at the first check.
        mClock.SetTickCount(100'000);
        mApp.mWindowed = true;
    }

    ~DesktopSaverTest() override
    {
        mDisplay.SuspendScreenSaver(false);
        mDisplay.SetScreenSaverTimeout(0);
        mDisplay.ForceScreenSaver(false);
    }

    // One pass of the main loop, with the game's clock going on.
    void Step()
    {
        mApp.Step();
        mClock.Advance(10);
    }

    bool StepUntil(const std::function<bool()>& condition)
    {
        return x11_testing::StepUntil(condition, [this] { Step(); });
    }

    void StartLoaded(unsigned long desktopIdleBeforeLoading = 0)
    {
        mApp.Init();
        ASSERT_TRUE(mApp.mRenderer && mApp.mIsWindowedNow);
        ASSERT_TRUE(x11_testing::StepUntil([this, desktopIdleBeforeLoading] {
            return mDisplay.IdleTime() >= desktopIdleBeforeLoading;
        }, [] {})) << "the desktop's idle time";
        // The application base loads nothing of its own.
        mApp.mLoadingThreadCompleted = true;
        ASSERT_TRUE(StepUntil([this] { return mApp.mLoaded.load(); }));
    }

    // The game ticks on over the next second of its own time.
    bool Ticks()
    {
        const int before = mApp.mUpdateCount;
        for (int i = 0; i < 100; ++i)
            Step();
        return mApp.mUpdateCount > before;
    }

    Connection mDisplay;
    X11App mApp;
};

TEST_F(DesktopSaverTest, InAWindowTheServersSaverStartsAndTheGameStandsStill)
{
    mDisplay.SetScreenSaverTimeout(2);
    ASSERT_NO_FATAL_FAILURE(StartLoaded());
    ASSERT_TRUE(StepUntil([this] { return mDisplay.ScreenSaverIsOn() && mApp.mIdleScreenSaver.IsRunning(); }))
        << "no saver after " << mDisplay.IdleTime() << " ms without input";
    EXPECT_FALSE(Ticks());
}

// A game slow to start, on a desktop left idle past the time at which the
// game stands still for the saver: while loading it holds the saver off, so
// none can come; it loads, and then the saver comes.
TEST_F(DesktopSaverTest, AGameStartedLateInTheDesktopsIdleTimeLoadsBeforeTheSaverStarts)
{
    mDisplay.SetScreenSaverTimeout(2);
    ASSERT_NO_FATAL_FAILURE(StartLoaded(1'500));
    ASSERT_TRUE(StepUntil([this] { return mDisplay.ScreenSaverIsOn() && mApp.mIdleScreenSaver.IsRunning(); }))
        << "no saver after " << mDisplay.IdleTime() << " ms without input";
    EXPECT_FALSE(Ticks());
}

TEST_F(DesktopSaverTest, WithTheSaverDisabledTheGameKeepsTicking)
{
    mDisplay.SetScreenSaverTimeout(0);
    ASSERT_NO_FATAL_FAILURE(StartLoaded());
    ASSERT_TRUE(StepUntil([this] { return mDisplay.IdleTime() > 4'000 || mApp.mIdleScreenSaver.IsRunning(); }));
    EXPECT_FALSE(mApp.mIdleScreenSaver.IsRunning());
    EXPECT_TRUE(Ticks());
}

// Another program keeps the saver from starting: the game, which stands still
// for it shortly before its time, goes on once it is clear that none will come.
TEST_F(DesktopSaverTest, ASaverHeldOffByAnotherProgramLetsTheGameGoOn)
{
    mDisplay.SetScreenSaverTimeout(2);
    mDisplay.SuspendScreenSaver(true);
    ASSERT_NO_FATAL_FAILURE(StartLoaded());
    // Well past the saver's time, and the time the game allows it to be late.
    ASSERT_TRUE(StepUntil([this] { return mDisplay.IdleTime() > 4'500; }));
    EXPECT_FALSE(mDisplay.ScreenSaverIsOn());
    EXPECT_TRUE(Ticks());
    EXPECT_FALSE(mApp.mIdleScreenSaver.IsRunning());
}

} // namespace
} // namespace x11_testing
