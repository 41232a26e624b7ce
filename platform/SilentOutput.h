#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class AudioMixer;

// Pulls a mixer at the pace of a sound card and throws the sound away, on a
// thread of its own: where no driver gives an output, what plays still moves
// on and ends.
class SilentOutput {
public:
    explicit SilentOutput(AudioMixer& mixer);
    // Stops pulling before it returns.
    ~SilentOutput();
    SilentOutput(const SilentOutput&) = delete;
    SilentOutput& operator=(const SilentOutput&) = delete;

    // Paused, the mixer is not pulled, so every voice holds still.
    void SetPaused(bool paused) { mPaused = paused; }

private:
    void Run();

    AudioMixer& mMixer;
    std::atomic<bool> mPaused{false};
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace platform
