#include "app/IdleScreenSaver.h"

#include "platform/ScreenSaverState.h"

#include <algorithm>

namespace {

constexpr uint32_t kReadingInterval = 10'000;
// The saver is taken to start this early, so no frame is drawn under it.
constexpr int kStartMargin = 2;
// A saver that has not started this long after its time is held off. (The
// desktop starts it on time: the margin covers the readings' own delay.)
constexpr uint32_t kStartLateness = 1'000;

} // namespace

void IdleScreenSaver::ReadSettings(platform::ScreenSaverState& desktop)
{
    int timeout = 0;
    mActive = desktop.ReadTimeout(&timeout);
    if (mActive) {
        mLimit = static_cast<uint32_t>(std::max(timeout - kStartMargin, 1)) * 1000;
        mTimeout = static_cast<uint32_t>(timeout) * 1000;
    } else {
        mRunning = false;
    }
}

bool IdleScreenSaver::IsOverdue(uint32_t sinceInput) const
{
    return sinceInput > mTimeout + kStartLateness;
}

bool IdleScreenSaver::Check(platform::ScreenSaverState& desktop, uint32_t now, uint32_t& lastInputTime)
{
    const bool wasRunning = mRunning;
    if (now - mLastReading > kReadingInterval) {
        mLastReading = now;
        ReadSettings(desktop);
    }
    uint32_t idle = 0;
    if (desktop.ReadIdleTime(&idle))
        lastInputTime = now - idle;
    if (mActive) {
        const uint32_t sinceInput = now - lastInputTime;
        if (!mRunning)
            mRunning = (sinceInput > mLimit && !IsOverdue(sinceInput)) || desktop.IsRunning();
        else if (!desktop.IsRunning() && (sinceInput < mLimit || IsOverdue(sinceInput)))
            mRunning = false;
    }
    return wasRunning && !mRunning;
}
