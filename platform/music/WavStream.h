#pragma once

#include "platform/AudioStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace music {

// A RIFF WAVE file with 8- or 16-bit PCM, mono or stereo, played from memory.
class WavStream : public platform::AudioStream {
public:
    // Null unless the file is a WAV this stream can play. A data chunk that
    // claims more than the file holds is cut to what is there.
    static std::unique_ptr<WavStream> Open(std::vector<std::uint8_t> file);

    platform::PcmFormat Format() const override;
    bool SeekFrame(std::uint64_t frame) override;
    std::uint64_t FramePosition() const override { return mPosition; }
    std::size_t Read(std::int16_t* frames, std::size_t frameCount) override;
    std::uint64_t FrameCount() const override { return mData.frames; }

private:
    WavStream(std::vector<std::uint8_t> file, const platform::PcmView& data);

    std::vector<std::uint8_t> mFile;
    platform::PcmView mData;
    std::uint64_t mPosition = 0;
};

} // namespace music
