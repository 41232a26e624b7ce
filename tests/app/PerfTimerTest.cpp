#include "app/PerfTimer.h"

#include "tests/support/InstalledFakeClock.h"

#include <gtest/gtest.h>

namespace {

class PerfTimerTest : public ::testing::Test {
protected:
    testing_support::InstalledFakeClock mClock;
    PerfTimer mTimer;
};

} // namespace

TEST_F(PerfTimerTest, MeasuresMillisecondsOfTheCounter)
{
    constexpr int64_t kFrequency = 3'579'545;
    // The counter reads whole ticks, so a reading may fall short by one.
    constexpr double kOneTick = 1000.0 / kFrequency;
    mClock.SetPerformanceFrequency(kFrequency);
    mTimer.Start();
    mClock.Advance(250);
    EXPECT_NEAR(mTimer.GetDuration(), 250.0, kOneTick);
    // Reading the duration keeps the timer running.
    mClock.Advance(50);
    EXPECT_NEAR(mTimer.GetDuration(), 300.0, kOneTick);
    mTimer.Stop();
    mClock.Advance(1000);
    EXPECT_NEAR(mTimer.GetDuration(), 300.0, kOneTick);
    // Stopping a stopped timer changes nothing.
    mTimer.Stop();
    EXPECT_NEAR(mTimer.GetDuration(), 300.0, kOneTick);
}

TEST_F(PerfTimerTest, RestartMeasuresFromTheNewStart)
{
    mTimer.Start();
    mClock.Advance(40);
    mTimer.Stop();
    mTimer.Start();
    mClock.Advance(15);
    EXPECT_DOUBLE_EQ(mTimer.GetDuration(), 15.0);
}

TEST_F(PerfTimerTest, WithoutACounterTheDurationStaysZero)
{
    mClock.SetPerformanceFrequency(0);
    mTimer.Start();
    mClock.Advance(100);
    mTimer.Stop();
    EXPECT_EQ(mTimer.GetDuration(), 0.0);
}
