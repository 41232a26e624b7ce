#pragma once

#include "platform/AudioStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace music {

struct VorbisDecoder;

// An Ogg Vorbis file decoded from memory as it plays.
class VorbisStream : public platform::AudioStream {
public:
    // Null unless the file opens as a mono or stereo Vorbis stream.
    static std::unique_ptr<VorbisStream> Open(std::vector<std::uint8_t> file);
    ~VorbisStream() override;

    platform::PcmFormat Format() const override { return mFormat; }
    bool SeekFrame(std::uint64_t frame) override;
    std::uint64_t FramePosition() const override;
    std::size_t Read(std::int16_t* frames, std::size_t frameCount) override;
    std::uint64_t FrameCount() const override;

private:
    VorbisStream(std::unique_ptr<VorbisDecoder> decoder, const platform::PcmFormat& format);

    std::unique_ptr<VorbisDecoder> mDecoder;
    platform::PcmFormat mFormat;
};

} // namespace music
