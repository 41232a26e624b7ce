#pragma once

#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// Frames per pull of an output: more wake the output less often, fewer
// answer sooner. Effects follow the play within about 23 ms; music may lag
// by about 93 ms.
constexpr std::size_t kEffectsFramesPerPull = 1024;
constexpr std::size_t kMusicFramesPerPull = 4096;

// The sound output: a mixer heard through the sound card at 44,100 Hz, 16-bit
// stereo. Without a sound card it plays to nowhere, at the same pace; the
// program never fails for lack of one.
//
// An output that only plays silence still wakes its thread for every block,
// so after a silent while the output is closed, and it opens again as soon as
// a voice starts. The voice waits for it at its first frame: nothing of it is
// lost, and the closing, done in silence, is not heard.
//
// A sound card that does not open again is stood in for by the silent pace,
// and tried again at the next sound; one that keeps failing is tried after
// ever more sounds, so that a card that has gone is not asked at every one.
class AudioDevice {
public:
    // On the output given (tests), else on the sound card's.
    explicit AudioDevice(std::size_t framesPerPull, std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // How long the mixer must have been silent before the output closes.
    static constexpr std::size_t kSilentFramesBeforeClosing = 2 * AudioMixer::kSampleRate;

    AudioMixer& Mixer() { return mMixer; }

    // A paused output stops pulling the mixer, so every voice holds still.
    void SetPaused(bool paused);

private:
    void Pull(std::int16_t* frames, std::size_t frameCount);
    void KeepOutput();
    bool MustClose() const { return mOpen && (mPaused || mSilentLongEnough); }
    bool MustOpen() const { return !mOpen && !mPaused && mVoiceStarted; }
    bool MayTryCard() const { return mVoiceStarts >= mCardRetryStart; }
    bool MustTryCardAgain() const { return mOpen && mStandInPlays && !mPaused && MayTryCard(); }
    AudioOutput& PlayingOutput() { return mStandInPlays ? *mStandIn : *mOutput; }
    void CloseOutput(std::unique_lock<std::mutex>& lock);
    void TryCardAgain(std::unique_lock<std::mutex>& lock);
    // Opens the card when it is its turn, else (or when it fails) the stand-in.
    void OpenCardOrStandIn(std::unique_lock<std::mutex>& lock);
    void NoteCardFailure(std::uint64_t startsBeforeTrying);
    AudioOutput::Pull PullFunction();

    const std::size_t mFramesPerPull;
    AudioMixer mMixer;
    // The sound card's output (the silent pace where no card gave one).
    std::unique_ptr<AudioOutput> mOutput;
    // Pulls in the card's place while it fails to open.
    std::unique_ptr<AudioOutput> mStandIn;
    // Counted by the pulls alone.
    std::size_t mSilentFrames = 0;

    // The keeper thread closes and opens the output: the output's own thread
    // cannot close itself, and the thread that starts a voice need not wait
    // for a sound card.
    std::mutex mKeeperLock;
    std::condition_variable mKeeperWake;
    bool mOpen = false;
    bool mPaused = false;
    // Set by a pull once the silent while is over; from then on the pulls
    // give silence without mixing, so that a voice that starts now is kept
    // whole for the next opening.
    std::atomic<bool> mSilentLongEnough{false};
    // Set when a sound starts that the card is to be tried again for (by the
    // start listener, with the mixer held): the stand-in's pulls give silence
    // without mixing until the card is asked, so that the sound is heard
    // whole if it opens.
    std::atomic<bool> mHoldForCard{false};
    // A voice may have started since the output was last closed.
    bool mVoiceStarted = false;
    // Voices started in all, and the count at which the card is tried again.
    std::uint64_t mVoiceStarts = 0;
    std::uint64_t mCardRetryStart = 0;
    int mCardFailures = 0;
    bool mStandInPlays = false;
    bool mCardFailureLogged = false;
    bool mStopping = false;
    std::thread mKeeper;
};

} // namespace platform
