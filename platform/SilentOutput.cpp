#include "platform/SilentOutput.h"

#include "platform/AudioMixer.h"
#include "platform/Thread.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kBlockFrames = 1024;
constexpr auto kBlockTime = std::chrono::nanoseconds(std::int64_t(kBlockFrames) * 1'000'000'000 / AudioMixer::kSampleRate);
// After a longer stall (a suspended machine) the pace starts again from now
// rather than catching up in a burst.
constexpr auto kLongestCatchUp = std::chrono::seconds(1);

} // namespace

SilentOutput::SilentOutput(AudioMixer& mixer) : mMixer(mixer), mThread(StartThread([this] { Run(); })) {}

SilentOutput::~SilentOutput()
{
    {
        std::lock_guard lock(mLock);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

void SilentOutput::Run()
{
    std::vector<std::int16_t> block(2 * kBlockFrames);
    auto due = std::chrono::steady_clock::now();
    std::unique_lock lock(mLock);
    while (!mStopping) {
        if (!mPaused)
            mMixer.Render(block.data(), kBlockFrames);
        due += kBlockTime;
        const auto now = std::chrono::steady_clock::now();
        if (now - due > kLongestCatchUp)
            due = now;
        mWake.wait_until(lock, due, [this] { return mStopping; });
    }
}

} // namespace platform
