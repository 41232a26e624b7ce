/*
 * Tests the processor speed measure and the profiler's start-to-stop timing on the fake clock,
 * where each counter tick counts as one cycle.
 */
#include "app/Profiler.h"

#include "tests/support/InstalledFakeClock.h"

#include <gtest/gtest.h>

namespace {

// On the fake clock the processor's cycles are the counter's ticks.
class ProfilerTest : public ::testing::Test {
protected:
    testing_support::InstalledFakeClock mClock;
    Profiler mProfiler;
};

} // namespace

TEST_F(ProfilerTest, CpuSpeedIsCyclesPerSecondOfTheCounter)
{
    mClock.SetPerformanceFrequency(2'000'000);
    const uint32_t tick = mClock.TickCount();
    // The measure lets the clock run while it works, and at least ten ticks of the tick count pass
    // before it returns.
    EXPECT_EQ(MeasureCpuSpeed(), 2'000'000);
    EXPECT_GE(mClock.TickCount() - tick, 10u);
}

TEST_F(ProfilerTest, WithoutAPerformanceCounterCpuSpeedIsOne)
{
    mClock.SetPerformanceFrequency(0);
    // A zero frequency measures as 0; the profiler reports 1 in its place.
    EXPECT_EQ(MeasureCpuSpeed(), 0);
    EXPECT_EQ(mProfiler.GetCpuSpeed(), 1);
    // The fallback is kept even once a counter appears.
    mClock.SetPerformanceFrequency(1'000'000);
    EXPECT_EQ(mProfiler.GetCpuSpeed(), 1);
}

TEST_F(ProfilerTest, ReportsTheMillisecondsBetweenStartAndStop)
{
    mClock.SetPerformanceFrequency(1'000'000);
    EXPECT_FALSE(mProfiler.IsActive());
    mProfiler.Start();
    EXPECT_TRUE(mProfiler.IsActive());
    mClock.Advance(250);
    mProfiler.Stop();
    EXPECT_FALSE(mProfiler.IsActive());
    // With a 1,000,000 per second counter, 250 milliseconds of advance reads as 250.00; the second
    // run below reports only its own 3.00, not a sum.
    EXPECT_EQ(mProfiler.GetReport(), "Total Time: 250.00\n");

    mProfiler.Start();
    mClock.Advance(3);
    mProfiler.Stop();
    EXPECT_EQ(mProfiler.GetReport(), "Total Time: 3.00\n");
}
