#include "platform/FakeClock.h"

namespace platform {

uint32_t FakeClock::TickCount()
{
    return mTick.load();
}

void FakeClock::Sleep(uint32_t milliseconds)
{
    Advance(milliseconds);
}

int64_t FakeClock::PerformanceCounter()
{
    // Computed from the total so that no rounding piles up over many steps.
    return mElapsedMilliseconds.load() * mFrequency.load() / 1000;
}

int64_t FakeClock::PerformanceFrequency()
{
    return mFrequency.load();
}

LocalDateTime FakeClock::LocalTime()
{
    std::lock_guard lock(mLocalTimeLock);
    return mLocalTime;
}

void FakeClock::Advance(uint32_t milliseconds)
{
    // Unsigned addition wraps at 2^32 as the real tick count does.
    mTick.fetch_add(milliseconds);
    mElapsedMilliseconds.fetch_add(milliseconds);
}

void FakeClock::SetTickCount(uint32_t tick)
{
    mTick.store(tick);
}

void FakeClock::SetPerformanceFrequency(int64_t ticksPerSecond)
{
    mFrequency.store(ticksPerSecond);
}

void FakeClock::SetLocalTime(const LocalDateTime& time)
{
    std::lock_guard lock(mLocalTimeLock);
    mLocalTime = time;
}

} // namespace platform
