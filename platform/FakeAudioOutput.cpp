/*
 * Test audio output: Open counts every attempt and can be made to fail, tests pull frames by hand,
 * and WaitFor sleeps until Open or Close signals the expected state.
 */
#include "platform/FakeAudioOutput.h"

namespace platform {

bool FakeAudioOutput::Open(const Pull& pull)
{
    bool opened = false;
    {
        std::lock_guard lock(mLock);
        ++mOpenings;
        // Only when no failures are pending; each failed opening uses one up, so FailOpenings(2)
        // fails the next two.
        opened = mFailingOpenings == 0;
        if (opened)
            mPull = pull;
        else
            --mFailingOpenings;
    }
    mChanged.notify_all();
    return opened;
}

void FakeAudioOutput::FailOpenings(int count)
{
    std::lock_guard lock(mLock);
    mFailingOpenings = count;
}

void FakeAudioOutput::Close()
{
    {
        std::lock_guard lock(mLock);
        mPull = nullptr;
    }
    mChanged.notify_all();
}

std::vector<std::int16_t> FakeAudioOutput::PullFrames(std::size_t frameCount, int* opening)
{
    // Held through the pull, so that Close returns only between pulls.
    std::lock_guard lock(mLock);
    if (opening)
        *opening = mOpenings;
    if (!mPull)
        return {};
    // Two samples a frame for interleaved stereo: 256 frames fill 512 values.
    std::vector<std::int16_t> frames(2 * frameCount);
    mPull(frames.data(), frameCount);
    return frames;
}

bool FakeAudioOutput::WaitFor(int openings, bool open, std::chrono::seconds limit)
{
    std::unique_lock lock(mLock);
    return mChanged.wait_for(lock, limit, [&] { return mOpenings == openings && bool(mPull) == open; });
}

} // namespace platform
