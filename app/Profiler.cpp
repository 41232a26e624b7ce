#include "app/Profiler.h"

#include "platform/Clock.h"

#include <cstdio>

Profiler gProfiler;

int64_t MeasureCpuSpeed()
{
    // Raising the thread's priority for the measurement needs a privilege
    // that a game does not have here, so the measurement runs as it is.
    platform::Clock& clock = platform::GetClock();
    const int64_t frequency = clock.PerformanceFrequency();
    if (frequency <= 0)
        return 0;

    const int64_t startCount = clock.PerformanceCounter();
    const int64_t target = startCount + frequency / 100;
    const uint64_t startCycles = platform::ReadCycleCounter();
    int64_t now = startCount;
    while ((now = clock.PerformanceCounter()) < target)
        clock.Sleep(1);
    const uint64_t cycles = platform::ReadCycleCounter() - startCycles;
    // Scaled by the time that really passed, which a sleep may overshoot.
    return static_cast<int64_t>(static_cast<double>(cycles) * static_cast<double>(frequency)
                                / static_cast<double>(now - startCount));
}

bool Profiler::IsActive()
{
    std::lock_guard lock(mLock);
    return mActive;
}

void Profiler::Start()
{
    std::lock_guard lock(mLock);
    mOverheadCycles = 0;
    mActive = true;
    mStartCycles = platform::ReadCycleCounter();
}

void Profiler::Stop()
{
    const uint64_t stopCycles = platform::ReadCycleCounter();
    std::lock_guard lock(mLock);
    mOverheadCycles += platform::ReadCycleCounter() - stopCycles;
    mActive = false;
    // Signed, so that an overhead larger than the run gives 0, not a wrap.
    int64_t cycles = static_cast<int64_t>(stopCycles - mStartCycles - mOverheadCycles);
    if (cycles < 0)
        cycles = 0;
    mTotalMilliseconds = static_cast<double>(cycles) * 1000.0 / static_cast<double>(CpuSpeedLocked());
}

std::string Profiler::GetReport()
{
    std::lock_guard lock(mLock);
    const char* format = "Total Time: %.2f\n";
    std::string report(static_cast<size_t>(std::snprintf(nullptr, 0, format, mTotalMilliseconds)), '\0');
    std::snprintf(report.data(), report.size() + 1, format, mTotalMilliseconds);
    return report;
}

int64_t Profiler::GetCpuSpeed()
{
    std::lock_guard lock(mLock);
    return CpuSpeedLocked();
}

int64_t Profiler::CpuSpeedLocked()
{
    if (mCpuSpeed <= 0) {
        int64_t measured = MeasureCpuSpeed();
        mCpuSpeed = measured > 0 ? measured : 1;
    }
    return mCpuSpeed;
}

int64_t GetCpuSpeed()
{
    return gProfiler.GetCpuSpeed();
}
