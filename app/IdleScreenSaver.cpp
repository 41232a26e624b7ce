#include "app/IdleScreenSaver.h"

#include "platform/ScreenSaverState.h"

#include <algorithm>

namespace {

constexpr uint32_t kReadingInterval = 10'000;
// The saver is taken to start this early, so no frame is drawn under it.
constexpr int kStartMargin = 2;

} // namespace

void IdleScreenSaver::ReadSettings(platform::ScreenSaverState& desktop)
{
    int timeout = 0;
    mActive = desktop.ReadTimeout(&timeout);
    if (mActive)
        mLimit = static_cast<uint32_t>(std::max(timeout - kStartMargin, 1)) * 1000;
    else
        mRunning = false;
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
            mRunning = sinceInput > mLimit;
        else if (!desktop.IsRunning() && sinceInput < mLimit)
            mRunning = false;
    }
    return wasRunning && !mRunning;
}
