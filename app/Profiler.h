#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// Cycles per second of the processor, measured over 10 ms of the performance
// counter; 0 when there is no performance counter.
int64_t MeasureCpuSpeed();

// Measures the time between Start and Stop in processor cycles. Every
// operation holds the profiler's lock.
class Profiler {
public:
    bool IsActive();
    void Start();
    void Stop();
    // "Total Time: %.2f\n" with the milliseconds of the last run.
    std::string GetReport();
    // The measured processor speed, kept after the first measurement; a
    // failed measurement is kept as 1 so that nothing divides by 0.
    int64_t GetCpuSpeed();

private:
    int64_t CpuSpeedLocked();

    std::mutex mLock;
    bool mActive = false;
    uint64_t mStartCycles = 0;
    uint64_t mOverheadCycles = 0;
    double mTotalMilliseconds = 0.0;
    int64_t mCpuSpeed = 0;
};

extern Profiler gProfiler;

// The processor speed as gProfiler knows it.
int64_t GetCpuSpeed();
