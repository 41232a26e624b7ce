#pragma once

#include <cstdint>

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
    // High-resolution counter and its ticks per second (0 when there is none).
    virtual int64_t PerformanceCounter() = 0;
    virtual int64_t PerformanceFrequency() = 0;
    virtual LocalDateTime LocalTime() = 0;
};

// The clock in force: the system clock unless a test installed another.
Clock& GetClock();
// Installs a clock (not owned); null restores the system clock.
void SetClock(Clock* clock);

// Processor cycle counter (time-stamp counter where the processor has one,
// else the performance counter).
uint64_t ReadCycleCounter();

} // namespace platform
