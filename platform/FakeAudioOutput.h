#pragma once

#include "platform/AudioOutput.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

// An output for tests: it pulls only when the test asks, as a sound card's
// thread would, and tells when it is opened and closed. It can be made to
// fail to open, as a card that has gone does.
class FakeAudioOutput : public AudioOutput {
public:
    bool Open(const Pull& pull) override;
    void Close() override;

    // The next `count` openings fail (they still count as openings).
    void FailOpenings(int count);

    // The frames of one pull (interleaved stereo); none while closed. With
    // `opening`, also which opening of the output the pull came in.
    std::vector<std::int16_t> PullFrames(std::size_t frameCount, int* opening = nullptr);
    // Waits until the output has been opened that many times in all and is
    // open or closed as asked; false when that has not come within the limit.
    bool WaitFor(int openings, bool open, std::chrono::seconds limit = std::chrono::seconds(10));

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    Pull mPull;
    int mOpenings = 0;
    int mFailingOpenings = 0;
};

} // namespace platform
