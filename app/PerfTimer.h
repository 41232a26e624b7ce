#pragma once

#include <cstdint>

// A millisecond stopwatch on the performance counter of the clock in force.
class PerfTimer {
public:
    void Start();
    // Fixes the duration; does nothing when the timer is not running.
    void Stop();
    // Milliseconds from Start to Stop, or to now while running.
    double GetDuration();

private:
    void UpdateDuration();

    int64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};
