/*
 * Checks the clock that platform::GetClock returns. With a FakeClock installed through the
 * fixture, time moves only when it is advanced, slept or waited. The counter scales with the
 * frequency that was set, the tick count wraps at 32 bits, and concurrent advances all count.
 * SetClock(nullptr) puts the SystemClock back. The SystemClock tests check that real time passes
 * and that a wait is handed to the given callback.
 */
#include "platform/Clock.h"
#include "tests/support/InstalledFakeClock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Installs a fake clock for one test and puts the system clock back after.
class FakeClockTest : public ::testing::Test {
protected:
    // Built before each test and destroyed after it, so each test gets a freshly installed fake
    // clock and leaves the system clock in place.
    testing_support::InstalledFakeClock mClock;
};

} // namespace

TEST_F(FakeClockTest, StandsStillUntilAdvancedOrSlept)
{
    // At 1'000'000 counts a second, one millisecond is 1000 counts, so advancing 15 ms adds 15'000
    // to the counter.
    mClock.SetPerformanceFrequency(1'000'000);
    platform::Clock& clock = platform::GetClock();
    const uint32_t tick = clock.TickCount();
    const int64_t counter = clock.PerformanceCounter();
    // Reading the fake clock does not move it.
    EXPECT_EQ(clock.TickCount(), tick);

    mClock.Advance(15);
    EXPECT_EQ(clock.TickCount(), tick + 15);
    EXPECT_EQ(clock.PerformanceCounter(), counter + 15'000);

    // Sleep on the fake clock advances it by the whole 250 ms: 15 + 250 = 265 ms, or 265'000
    // counts.
    clock.Sleep(250);
    EXPECT_EQ(clock.TickCount(), tick + 265);
    EXPECT_EQ(clock.PerformanceCounter(), counter + 265'000);
    // With the fake clock installed, the cycle counter reads the same value as the performance
    // counter.
    EXPECT_EQ(platform::ReadCycleCounter(), static_cast<uint64_t>(counter + 265'000));
}

TEST_F(FakeClockTest, TickWrapsAtTwoToThe32)
{
    mClock.SetTickCount(0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x1'0000'0010, which is cut to 32 bits and leaves 0x10.
    mClock.Advance(0x20);
    EXPECT_EQ(platform::GetClock().TickCount(), 0x10u);
    // Differences taken in unsigned arithmetic stay right across the wrap.
    EXPECT_EQ(platform::GetClock().TickCount() - 0xFFFFFFF0u, 0x20u);
}

TEST_F(FakeClockTest, WithoutACounterTheCounterReadsZero)
{
    // A frequency of zero stands for having no performance counter; it then reads zero however far
    // the clock moves.
    mClock.SetPerformanceFrequency(0);
    mClock.Advance(1000);
    EXPECT_EQ(platform::GetClock().PerformanceFrequency(), 0);
    EXPECT_EQ(platform::GetClock().PerformanceCounter(), 0);
}

TEST_F(FakeClockTest, LocalTimeIsWhatWasSet)
{
    mClock.SetLocalTime({2011, 4, 3, 9, 5, 3, 120});
    platform::LocalDateTime time = platform::GetClock().LocalTime();
    EXPECT_EQ(time.year, 2011);
    EXPECT_EQ(time.month, 4);
    EXPECT_EQ(time.day, 3);
    EXPECT_EQ(time.hour, 9);
    EXPECT_EQ(time.minute, 5);
    EXPECT_EQ(time.second, 3);
    EXPECT_EQ(time.millisecond, 120);
}

TEST_F(FakeClockTest, AdvancesFromSeveralThreadsAddUp)
{
    mClock.SetPerformanceFrequency(1000);
    auto advanceMany = [this] {
        for (int i = 0; i < 10'000; ++i)
            mClock.Advance(1);
    };
    std::thread other(advanceMany);
    advanceMany();
    other.join();
    // Two threads each make 10'000 advances of 1 ms, so the total is 20'000. At 1000 counts a
    // second the counter also reads 20'000; a lost update would leave less.
    EXPECT_EQ(mClock.TickCount(), 20'000u);
    EXPECT_EQ(mClock.PerformanceCounter(), 20'000);
}

TEST(Clock, SetClockNullRestoresTheSystemClock)
{
    platform::FakeClock fake;
    platform::SetClock(&fake);
    EXPECT_EQ(&platform::GetClock(), &fake);
    platform::SetClock(nullptr);
    // The dynamic_cast succeeds only if the installed clock is a SystemClock again.
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::GetClock()), nullptr);
}

TEST(SystemClock, TicksAndCounterFollowRealTime)
{
    platform::SystemClock clock;
    ASSERT_GT(clock.PerformanceFrequency(), 0);
    const uint32_t tick = clock.TickCount();
    const int64_t counter = clock.PerformanceCounter();
    clock.Sleep(20);
    EXPECT_GE(clock.TickCount() - tick, 20u);
    // PerformanceFrequency / 50 is the number of counts in 20 ms.
    EXPECT_GE(clock.PerformanceCounter() - counter, clock.PerformanceFrequency() / 50);
}

TEST(SystemClock, LocalTimeFieldsAreInRange)
{
    platform::LocalDateTime time = platform::SystemClock().LocalTime();
    EXPECT_GE(time.year, 2020);
    EXPECT_GE(time.month, 1);
    EXPECT_LE(time.month, 12);
    EXPECT_GE(time.day, 1);
    EXPECT_LE(time.day, 31);
    EXPECT_LE(time.hour, 23);
    EXPECT_LE(time.minute, 59);
    // Up to 60 rather than 59, so that a leap second is allowed.
    EXPECT_LE(time.second, 60);
    EXPECT_GE(time.millisecond, 0);
    EXPECT_LE(time.millisecond, 999);
}

// A wait that input may end early is the desktop's business on the real
// clock; on the fake one the whole time passes at once, so that a loop that
// waits for input still moves through game time in tests.
TEST_F(FakeClockTest, WaitingLetsTheWholeTimePassWithoutTheDesktop)
{
    platform::Clock& clock = platform::GetClock();
    const uint32_t tick = clock.TickCount();
    bool waitedOnDesktop = false;
    // The callback stands for the desktop's wait; the fake clock never calls it.
    clock.WaitAtMost(120, [&](uint32_t) { waitedOnDesktop = true; });
    EXPECT_FALSE(waitedOnDesktop);
    EXPECT_EQ(clock.TickCount(), tick + 120);
}

TEST(SystemClock, WaitingIsHandedToTheDesktop)
{
    platform::SystemClock clock;
    uint32_t handed = 0;
    // The system clock hands the whole 120 ms to the callback.
    clock.WaitAtMost(120, [&](uint32_t milliseconds) { handed = milliseconds; });
    EXPECT_EQ(handed, 120u);
}
