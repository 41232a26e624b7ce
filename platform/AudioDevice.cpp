#include "platform/AudioDevice.h"

#include "platform/DebugOutput.h"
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
    if (!mOutput) {
        mOutput = OpenSoundCard(framesPerPull, PullFunction());
        mOpen = true;
    } else {
        std::unique_lock lock(mKeeperLock);
        OpenCardOrStandIn(lock);
    }
    mMixer.SetStartListener([this] {
        {
            std::lock_guard lock(mKeeperLock);
            mVoiceStarted = true;
            ++mVoiceStarts;
            mHoldForCard = mHoldForCard || (mStandInPlays && MayTryCard());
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
    mStandIn.reset();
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
    if (mMixer.Render(frames, frameCount, &mHoldForCard)) {
        mSilentFrames = 0;
        return;
    }
    // Held, the voices are not silent: they wait for the card.
    if (mHoldForCard)
        return;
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
        mKeeperWake.wait(lock, [this] { return mStopping || MustClose() || MustOpen() || MustTryCardAgain(); });
        if (mStopping)
            return;
        if (MustClose())
            CloseOutput(lock);
        else if (MustOpen())
            OpenCardOrStandIn(lock);
        else
            TryCardAgain(lock);
    }
}

void AudioDevice::CloseOutput(std::unique_lock<std::mutex>& lock)
{
    mVoiceStarted = false;
    AudioOutput& output = PlayingOutput();
    lock.unlock();
    output.Close();
    // A voice that started before the flag was cleared still plays: the
    // pulls after the silent while left it whole, waiting at its first frame.
    const bool playing = mMixer.HasPlayingVoice();
    mSilentFrames = 0;
    lock.lock();
    mOpen = false;
    mSilentLongEnough = false;
    mVoiceStarted = mVoiceStarted || playing;
}

void AudioDevice::TryCardAgain(std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    mStandIn->Close();
    lock.lock();
    OpenCardOrStandIn(lock);
}

void AudioDevice::OpenCardOrStandIn(std::unique_lock<std::mutex>& lock)
{
    const bool tryCard = MayTryCard();
    const std::uint64_t startsBeforeTrying = mVoiceStarts;
    lock.unlock();
    // Nothing pulls now. The stand-in holds until it is known whether a
    // sound started meanwhile has made the card due again.
    mHoldForCard = false;
    const bool cardOpen = tryCard && mOutput->Open(PullFunction());
    if (!cardOpen) {
        if (!mStandIn)
            mStandIn = std::make_unique<SilentOutput>(mFramesPerPull);
        mHoldForCard = true;
        mStandIn->Open(PullFunction());
    }
    lock.lock();
    mOpen = true;
    mStandInPlays = !cardOpen;
    if (cardOpen)
        mCardFailures = 0;
    else if (tryCard)
        NoteCardFailure(startsBeforeTrying);
    mHoldForCard = mStandInPlays && MayTryCard();
}

void AudioDevice::NoteCardFailure(std::uint64_t startsBeforeTrying)
{
    // After the first failure the card is tried at the next sound, after the
    // next at the second sound, and so on up to every 64th.
    constexpr int kMostDoublings = 6;
    mCardRetryStart = startsBeforeTrying + (std::uint64_t(1) << std::min(mCardFailures, kMostDoublings));
    ++mCardFailures;
    if (mCardFailureLogged)
        return;
    mCardFailureLogged = true;
    DebugOutput("Sound: the sound card did not open again; it is tried again at the next sound\n");
}

} // namespace platform
