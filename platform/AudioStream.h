#pragma once

#include "platform/SoundBuffer.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// A sound decoded as it plays (music, long voice clips): 16-bit interleaved
// frames read in order, with seeking.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Always 16 bits per sample.
    virtual PcmFormat Format() const = 0;
    virtual bool SeekFrame(std::uint64_t frame) = 0;
    virtual std::uint64_t FramePosition() const = 0;
    virtual std::uint64_t FrameCount() const = 0;
    // By default the stream starts again from frame 0 at its end.
    virtual void SetLooping(bool looping) { mLooping = looping; }

    // Fills up to frameCount frames; fewer only at the end of a stream that
    // does not loop, and 0 once it has ended.
    std::size_t Read(std::int16_t* frames, std::size_t frameCount);

protected:
    // Up to frameCount frames from the current position, 0 at the end.
    virtual std::size_t ReadSome(std::int16_t* frames, std::size_t frameCount) = 0;

private:
    bool mLooping = false;
};

} // namespace platform
