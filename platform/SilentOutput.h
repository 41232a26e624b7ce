#pragma once

#include "platform/AudioOutput.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Pulls at the pace of a sound card and throws the sound away, on a thread of
// its own: where no driver gives an output, what plays still moves on and
// ends. Closed, the thread waits without waking until it is opened again.
class SilentOutput : public AudioOutput {
public:
    explicit SilentOutput(std::size_t framesPerPull);
    // Stops pulling before it returns.
    ~SilentOutput() override;
    SilentOutput(const SilentOutput&) = delete;
    SilentOutput& operator=(const SilentOutput&) = delete;

    bool Open(const Pull& pull) override;
    void Close() override;

private:
    void Run();

    const std::size_t mFramesPerPull;
    // Held while a pull runs, so that Close returns only between pulls.
    std::mutex mLock;
    std::condition_variable mWake;
    Pull mPull;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace platform
