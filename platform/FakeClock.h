#pragma once

#include "platform/Clock.h"

#include <atomic>
#include <mutex>

namespace platform {

// A clock for tests: time stands still until the test advances it or someone
// sleeps (sleeping advances time by the slept amount and returns at once).
// Safe to read and advance from several threads.
class FakeClock : public Clock {
public:
    static constexpr int64_t kDefaultFrequency = 1'000'000;

    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
    int64_t PerformanceCounter() override;
    int64_t PerformanceFrequency() override;
    LocalDateTime LocalTime() override;

    // Moves the tick count and the performance counter forward.
    void Advance(uint32_t milliseconds);
    void SetTickCount(uint32_t tick);
    // The counter reads the time advanced so far at this frequency; 0 means
    // the machine has no performance counter, which then reads 0.
    void SetPerformanceFrequency(int64_t ticksPerSecond);
    void SetLocalTime(const LocalDateTime& time);

private:
    std::atomic<uint32_t> mTick{0};
    std::atomic<int64_t> mElapsedMilliseconds{0};
    std::atomic<int64_t> mFrequency{kDefaultFrequency};
    std::mutex mLocalTimeLock;
    LocalDateTime mLocalTime{2000, 1, 1, 0, 0, 0, 0};
};

} // namespace platform
