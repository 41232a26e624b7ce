#pragma once

#include "platform/AudioStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace music {

struct Mp3Decoder;

// An MPEG audio file (MP3) decoded from memory as it plays, with the
// encoder's delay and padding left out where its tag gives them.
class Mp3Stream : public platform::AudioStream {
public:
    // True when the bytes begin as an MP3 file does: a tag or a frame header.
    static bool LooksLikeMp3(const std::vector<std::uint8_t>& file);
    // Null unless the file decodes as mono or stereo MPEG audio.
    static std::unique_ptr<Mp3Stream> Open(std::vector<std::uint8_t> file);
    ~Mp3Stream() override;

    platform::PcmFormat Format() const override { return mFormat; }
    bool SeekFrame(std::uint64_t frame) override;
    std::uint64_t FramePosition() const override;
    std::size_t Read(std::int16_t* frames, std::size_t frameCount) override;
    std::uint64_t FrameCount() const override { return mFrameCount; }

private:
    Mp3Stream(std::unique_ptr<Mp3Decoder> decoder, const platform::PcmFormat& format, std::uint64_t frameCount);

    std::unique_ptr<Mp3Decoder> mDecoder;
    platform::PcmFormat mFormat;
    std::uint64_t mFrameCount;
};

} // namespace music
