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
    // Up to frameCount frames from the current position, 0 at the end.
    virtual std::size_t Read(std::int16_t* frames, std::size_t frameCount) = 0;

    // A stream with loop points of its own (tracker music) loops itself and
    // answers true; any other is started again from frame 0 by its player.
    virtual bool SetSelfLooping(bool) { return false; }
};

} // namespace platform
