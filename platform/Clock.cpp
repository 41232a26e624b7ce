/*
 * Implements the real clock on std::chrono, using the processor's time-stamp counter for cycles.
 * It keeps the clock in force in an atomic pointer that GetClock reads and SetClock replaces,
 * falling back to the static system clock on null.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define PLENOVA_HAS_TSC 1
#endif

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

SystemClock gSystemClock;
// Atomic so that a test may install a clock while other threads read it. The pointee is not owned.
std::atomic<Clock*> gClock{&gSystemClock};

} // namespace

uint32_t SystemClock::TickCount()
{
    auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(
        SteadyClock::now().time_since_epoch());
    // Truncation to 32 bits is the wrap-around every tick reader expects.
    return static_cast<uint32_t>(sinceStart.count());
}

void SystemClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SystemClock::WaitAtMost(uint32_t milliseconds, const std::function<void(uint32_t)>& wait)
{
    wait(milliseconds);
}

int64_t SystemClock::PerformanceCounter()
{
    return SteadyClock::now().time_since_epoch().count();
}

int64_t SystemClock::PerformanceFrequency()
{
    // Gives ticks per second from the period's ratio: for a period of 1/1,000,000,000 second, this
    // is 1,000,000,000.
    return SteadyClock::period::den / SteadyClock::period::num;
}

LocalDateTime SystemClock::LocalTime()
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    std::tm local{};
    // localtime_r fills the caller's own tm, so concurrent calls share no static buffer.
    localtime_r(&seconds, &local);

    LocalDateTime result;
    // tm counts years from 1900 and months from 0, so tm_year 111 and tm_mon 0 give 2011 and 1.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() % 1000);
    return result;
}

uint64_t SystemClock::CycleCounter()
{
#ifdef PLENOVA_HAS_TSC
    return __rdtsc();
#else
    return Clock::CycleCounter();
#endif
}

Clock& GetClock()
{
    return *gClock.load();
}

void SetClock(Clock* clock)
{
    gClock.store(clock ? clock : &gSystemClock);
}

uint64_t ReadCycleCounter()
{
    return GetClock().CycleCounter();
}

} // namespace platform
