/*
 * Parses a RIFF WAVE file held in memory and plays its PCM samples as 16-bit frames.
 * FindSampleData walks the chunks after the 12-byte RIFF header, reads the format from the "fmt "
 * chunk and returns a view of the "data" chunk's bytes. Open keeps that view next to the vector it
 * points into. SeekFrame and Read share mPosition, which stays between 0 and the frame count.
 */
#include "platform/music/WavStream.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace music {

namespace {

constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kFmtSize = 16;
constexpr std::uint16_t kPcmTag = 1;

// Little-endian: the loop starts at the last byte and shifts each earlier byte in below it, so
// {0x44, 0xAC, 0x00, 0x00} with size 4 gives 0xAC44, which is 44100.
std::uint32_t ReadLe(const std::uint8_t* bytes, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool HasTag(const std::uint8_t* bytes, std::string_view tag)
{
    return std::memcmp(bytes, tag.data(), tag.size()) == 0;
}

std::optional<platform::PcmFormat> ReadFmt(const std::uint8_t* chunk, std::size_t size)
{
    if (size < kFmtSize || ReadLe(chunk, 2) != kPcmTag)
        return std::nullopt;
    platform::PcmFormat format;
    format.channels = int(ReadLe(chunk + 2, 2));
    format.sampleRate = int(std::min<std::uint32_t>(ReadLe(chunk + 4, 4), 1000000));
    format.bitsPerSample = int(ReadLe(chunk + 14, 2));
    if (!format.IsPlayable())
        return std::nullopt;
    return format;
}

// Finds the "fmt " and "data" chunks; every size is checked against the bytes
// that are really there.
std::optional<platform::PcmView> FindSampleData(const std::vector<std::uint8_t>& file)
{
    if (file.size() < kRiffHeaderSize || !HasTag(file.data(), "RIFF") || !HasTag(file.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<platform::PcmFormat> format;
    std::size_t offset = kRiffHeaderSize;
    while (file.size() - offset >= kChunkHeaderSize) {
        const std::uint8_t* header = file.data() + offset;
        const std::size_t available = file.size() - offset - kChunkHeaderSize;
        // A chunk that claims more than the file holds is cut to the bytes left after its header.
        // Offset never passes file.size() here, so the subtraction cannot wrap.
        const std::size_t size = std::min<std::size_t>(ReadLe(header + 4, 4), available);
        const std::uint8_t* body = header + kChunkHeaderSize;
        if (HasTag(header, "fmt ")) {
            format = ReadFmt(body, size);
            if (!format)
                return std::nullopt;
        } else if (HasTag(header, "data")) {
            if (!format)
                return std::nullopt;
            // Integer division drops a trailing partial frame: 1003 bytes with a block align of 4
            // give 250 frames.
            return platform::PcmView{body, *format, size / format->BlockAlign()};
        }
        // Chunks are padded to an even length.
        offset += kChunkHeaderSize + size + (size & 1);
        if (offset > file.size())
            break;
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<WavStream> WavStream::Open(std::vector<std::uint8_t> file)
{
    const std::optional<platform::PcmView> data = FindSampleData(file);
    if (!data)
        return nullptr;
    // Moving the vector keeps its storage, so the view stays valid.
    return std::unique_ptr<WavStream>(new WavStream(std::move(file), *data));
}

WavStream::WavStream(std::vector<std::uint8_t> file, const platform::PcmView& data)
    : mFile(std::move(file)), mData(data)
{
}

platform::PcmFormat WavStream::Format() const
{
    // The format always reports 16 bits, whatever the file holds, because Read writes only int16_t
    // samples.
    return {mData.format.channels, 16, mData.format.sampleRate};
}

bool WavStream::SeekFrame(std::uint64_t frame)
{
    // A frame equal to the count is allowed: it is the end, where Read then returns 0.
    if (frame > mData.frames)
        return false;
    mPosition = frame;
    return true;
}

std::size_t WavStream::Read(std::int16_t* frames, std::size_t frameCount)
{
    // mPosition never exceeds the frame count, so the subtraction cannot wrap. The caller's buffer
    // must hold count times channels samples; for example, 3 stereo frames fill indices 0 to 5.
    const std::size_t count = std::min<std::uint64_t>(frameCount, mData.frames - mPosition);
    const int channels = mData.format.channels;
    for (std::size_t i = 0; i < count; ++i) {
        const platform::StereoFrame frame = mData.At(mPosition + i);
        frames[i * channels] = std::int16_t(frame.left);
        if (channels == 2)
            frames[i * channels + 1] = std::int16_t(frame.right);
    }
    mPosition += count;
    return count;
}

} // namespace music
