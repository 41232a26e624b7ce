/*
 * Measures elapsed milliseconds from the platform clock's performance counter, between Start and
 * Stop or up to now while running.
 */
#include "app/PerfTimer.h"

#include "platform/Clock.h"

void PerfTimer::Start()
{
    mRunning = true;
    mStart = platform::GetClock().PerformanceCounter();
}

void PerfTimer::Stop()
{
    if (!mRunning)
        return;
    UpdateDuration();
    mRunning = false;
}

double PerfTimer::GetDuration()
{
    if (mRunning)
        UpdateDuration();
    return mDuration;
}

void PerfTimer::UpdateDuration()
{
    platform::Clock& clock = platform::GetClock();
    int64_t frequency = clock.PerformanceFrequency();
    // Without a counter no time can be measured.
    if (frequency <= 0)
        return;
    int64_t elapsed = clock.PerformanceCounter() - mStart;
    // With frequency 1,000,000, an elapsed count of 2,500 gives 2.5 ms.
    mDuration = static_cast<double>(elapsed * 1000) / static_cast<double>(frequency);
}
