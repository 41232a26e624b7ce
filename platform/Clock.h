#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct LocalDateTime {
    int year = 0;        // e.g. 2011
    int month = 0;       // 1..12
    int day = 0;         // 1..31
    int hour = 0;        // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Every reading of time goes through the current clock so that timing logic
// can be driven by a fake clock in tests.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; wraps around after 2^32 ms.
    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Sleeps at most the time given. A clock of real time hands the wait to
    // `wait`, which may end it early (on the desktop's next event, say); a
    // clock that only counts lets the whole time pass.
    virtual void WaitAtMost(uint32_t milliseconds, const std::function<void(uint32_t)>& /*wait*/)
    {
        Sleep(milliseconds);
    }
    // High-resolution counter and its ticks per second (0 when there is none).
    virtual int64_t PerformanceCounter() = 0;
    virtual int64_t PerformanceFrequency() = 0;
    virtual LocalDateTime LocalTime() = 0;
    // Processor cycles; a clock without a cycle counter counts its
    // performance-counter ticks instead.
    virtual uint64_t CycleCounter() { return static_cast<uint64_t>(PerformanceCounter()); }
};

// The real clock: std::chrono's steady clock for ticks and the counter, the
// time-stamp counter for cycles where the processor has one.
class SystemClock final : public Clock {
public:
    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
    void WaitAtMost(uint32_t milliseconds, const std::function<void(uint32_t)>& wait) override;
    int64_t PerformanceCounter() override;
    int64_t PerformanceFrequency() override;
    LocalDateTime LocalTime() override;
    uint64_t CycleCounter() override;
};

// The clock in force: the system clock unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); null restores the system clock.
void SetClock(Clock* clock);

// Processor cycle counter of the clock in force (time-stamp counter where the
// processor has one, else the performance counter).
uint64_t ReadCycleCounter();

} // namespace platform
