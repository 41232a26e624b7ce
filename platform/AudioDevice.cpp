#include "platform/AudioDevice.h"

#include "platform/SdlAudioOutput.h"
#include "platform/SilentOutput.h"
#include "platform/Thread.h"

#include <algorithm>

namespace platform {

namespace {

// Where no card gives a stream (a card that takes one stream, taken; a card
// gone), the mixer is pulled all the same, as the silent driver would.
std::unique_ptr<AudioOutput> OpenSilentPace(std::size_t framesPerPull, const AudioOutput::Pull& pull)
{
    auto silent = std::make_unique<SilentOutput>(framesPerPull);
    silent->Open(pull);
    return silent;
}

std::unique_ptr<AudioOutput> OpenSoundCard(std::size_t framesPerPull, const AudioOutput::Pull& pull)
{
    if (std::unique_ptr<AudioOutput> card = SdlAudioOutput::OpenFirst(framesPerPull, pull))
        return card;
    return OpenSilentPace(framesPerPull, pull);
}

} // namespace

AudioDevice::AudioDevice(std::size_t framesPerPull, std::unique_ptr<AudioOutput> output)
    : mFramesPerPull(framesPerPull), mOutput(std::move(output))
{
    if (!mOutput)
        mOutput = OpenSoundCard(framesPerPull, PullFunction());
    else if (!mOutput->Open(PullFunction()))
        mOutput = OpenSilentPace(framesPerPull, PullFunction());
    mOpen = true;
    mMixer.SetStartListener([this] {
        {
            std::lock_guard lock(mKeeperLock);
            mVoiceStarted = true;
        }
        mKeeperWake.notify_one();
    });
    mKeeper = StartThread([this] { KeepOutput(); });
}

AudioDevice::~AudioDevice()
{
    mMixer.SetStartListener(nullptr);
    {
        std::lock_guard lock(mKeeperLock);
        mStopping = true;
    }
    mKeeperWake.notify_one();
    mKeeper.join();
    mOutput.reset();
}

AudioOutput::Pull AudioDevice::PullFunction()
{
    return [this](std::int16_t* frames, std::size_t frameCount) { Pull(frames, frameCount); };
}

void AudioDevice::SetPaused(bool paused)
{
    {
        std::lock_guard lock(mKeeperLock);
        mPaused = paused;
    }
    mKeeperWake.notify_one();
}

void AudioDevice::Pull(std::int16_t* frames, std::size_t frameCount)
{
    if (mSilentLongEnough) {
        std::fill_n(frames, 2 * frameCount, std::int16_t(0));
        return;
    }
    if (mMixer.Render(frames, frameCount)) {
        mSilentFrames = 0;
        return;
    }
    mSilentFrames += frameCount;
    if (mSilentFrames < kSilentFramesBeforeClosing)
        return;
    {
        std::lock_guard lock(mKeeperLock);
        mSilentLongEnough = true;
    }
    mKeeperWake.notify_one();
}

void AudioDevice::KeepOutput()
{
    std::unique_lock lock(mKeeperLock);
    for (;;) {
        mKeeperWake.wait(lock, [this] { return mStopping || MustClose() || MustOpen(); });
        if (mStopping)
            return;
        if (MustClose())
            CloseOutput(lock);
        else
            OpenOutput(lock);
    }
}

void AudioDevice::CloseOutput(std::unique_lock<std::mutex>& lock)
{
    mVoiceStarted = false;
    lock.unlock();
    mOutput->Close();
    // A voice that started before the flag was cleared still plays: the
    // pulls after the silent while left it whole, waiting at its first frame.
    const bool playing = mMixer.HasPlayingVoice();
    mSilentFrames = 0;
    lock.lock();
    mOpen = false;
    mSilentLongEnough = false;
    mVoiceStarted = mVoiceStarted || playing;
}

void AudioDevice::OpenOutput(std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    if (!mOutput->Open(PullFunction()))
        mOutput = OpenSilentPace(mFramesPerPull, PullFunction());
    lock.lock();
    mOpen = true;
}

} // namespace platform
