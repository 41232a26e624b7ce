/*
 * Checks whether a PCM format can be played, reads interleaved samples widened to signed 16-bit
 * range, and builds sound buffers only for playable formats.
 */
#include "platform/SoundBuffer.h"

#include <cstring>

namespace platform {

bool PcmFormat::IsPlayable() const
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) && sampleRate > 0;
}

namespace {

int SampleAt(const std::uint8_t* bytes, int bits, std::size_t sampleIndex)
{
    if (bits == 8)
        return (bytes[sampleIndex] - 128) * 256;
    std::int16_t sample;
    // memcpy avoids an unaligned 16-bit read; samples are taken in host byte order.
    std::memcpy(&sample, bytes + sampleIndex * 2, sizeof sample);
    return sample;
}

} // namespace

StereoFrame PcmView::At(std::size_t index) const
{
    const int channels = format.channels;
    const int left = SampleAt(bytes, format.bitsPerSample, index * channels);
    const int right = channels == 2 ? SampleAt(bytes, format.bitsPerSample, index * channels + 1) : left;
    return {left, right};
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(const PcmFormat& format, std::size_t byteCount)
{
    // Refusing unplayable formats keeps BlockAlign at 1, 2 or 4, so FrameCount never divides by
    // zero.
    if (!format.IsPlayable())
        return nullptr;
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(format, byteCount));
}

SoundBuffer::SoundBuffer(const PcmFormat& format, std::size_t byteCount)
    : mFormat(format), mBytes(byteCount)
{
}

} // namespace platform
