#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Layout of interleaved PCM sample data.
struct PcmFormat {
    int channels = 1;
    int bitsPerSample = 16;
    int sampleRate = 22050;

    int BlockAlign() const { return channels * bitsPerSample / 8; }
    // Mono or stereo, 8-bit unsigned or 16-bit signed, a positive rate.
    bool IsPlayable() const;
};

// One frame widened to signed 16-bit range; mono is copied to both sides.
struct StereoFrame {
    int left = 0;
    int right = 0;
};

// A read-only look at frames of any playable format.
struct PcmView {
    const std::uint8_t* bytes = nullptr;
    PcmFormat format;
    std::size_t frames = 0;

    StereoFrame At(std::size_t index) const;
};

// Sample data of one loaded sound, filled once by its reader and then shared
// read-only by every voice that plays it.
class SoundBuffer {
public:
    // Null when the format cannot be played.
    static std::unique_ptr<SoundBuffer> Create(const PcmFormat& format, std::size_t byteCount);

    const PcmFormat& Format() const { return mFormat; }
    std::span<std::uint8_t> Bytes() { return mBytes; }
    std::span<const std::uint8_t> Bytes() const { return mBytes; }
    // Whole frames only: a trailing partial frame is never played.
    std::size_t FrameCount() const { return mBytes.size() / mFormat.BlockAlign(); }
    PcmView View() const { return {mBytes.data(), mFormat, FrameCount()}; }

private:
    SoundBuffer(const PcmFormat& format, std::size_t byteCount);

    PcmFormat mFormat;
    std::vector<std::uint8_t> mBytes;
};

} // namespace platform
