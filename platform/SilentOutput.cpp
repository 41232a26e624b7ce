/*
 * A thread started in the constructor sleeps until Open sets a pull callback. It then calls the
 * callback once per block time with a scratch buffer of two samples per frame and discards the
 * result, advancing a deadline by a fixed step. Close clears the callback, and the destructor sets
 * mStopping and joins the thread.
 */
#include "platform/SilentOutput.h"

#include "platform/AudioMixer.h"
#include "platform/Thread.h"

#include <chrono>
#include <vector>

namespace platform {

namespace {

// After a longer stall (a suspended machine) the pace starts again from now
// rather than catching up in a burst.
constexpr auto kLongestCatchUp = std::chrono::seconds(1);

} // namespace

// mThread is the last member declared, so the lock, condition variable, callback and flag exist
// before Run starts.
SilentOutput::SilentOutput(std::size_t framesPerPull)
    : mFramesPerPull(framesPerPull), mThread(StartThread([this] { Run(); }))
{
}

SilentOutput::~SilentOutput()
{
    {
        std::lock_guard lock(mLock);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

bool SilentOutput::Open(const Pull& pull)
{
    {
        std::lock_guard lock(mLock);
        mPull = pull;
    }
    mWake.notify_one();
    return true;
}

void SilentOutput::Close()
{
    std::lock_guard lock(mLock);
    mPull = nullptr;
}

void SilentOutput::Run()
{
    // Multiplied in 64 bits before dividing by kSampleRate, so the block length keeps nanosecond
    // precision.
    const auto blockTime =
        std::chrono::nanoseconds(std::int64_t(mFramesPerPull) * 1'000'000'000 / AudioMixer::kSampleRate);
    std::vector<std::int16_t> block(2 * mFramesPerPull);
    std::unique_lock lock(mLock);
    while (!mStopping) {
        mWake.wait(lock, [this] { return mStopping || mPull; });
        auto due = std::chrono::steady_clock::now();
        while (!mStopping && mPull) {
            // Runs with mLock held, so Open and Close wait until a pull has returned.
            mPull(block.data(), mFramesPerPull);
            // Stepping from the previous deadline, not from now, keeps the average pace even
            // though each pull takes time.
            due += blockTime;
            const auto now = std::chrono::steady_clock::now();
            if (now - due > kLongestCatchUp)
                due = now;
            // Releases the lock while waiting, and wakes early when stopping or when the callback
            // is cleared.
            mWake.wait_until(lock, due, [this] { return mStopping || !mPull; });
        }
    }
}

} // namespace platform
