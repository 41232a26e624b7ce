/*
 * Builds in memory the audio files the music tests load. It makes RIFF WAVE files from a format
 * chunk and data chunks whose size fields may claim more than they hold, turns 16-bit samples into
 * raw bytes, and makes a small four-channel tracker module. Most header fields go through PutLe,
 * least significant byte first. The module's big-endian fields are set byte by byte.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace music_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& bytes, std::uint32_t value, int size)
{
    // Appends the low `size` bytes of value, lowest first; for example 16 with size 4 gives 0x10,
    // 0, 0, 0.
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

inline void PutTag(Bytes& bytes, const char* tag)
{
    // Copies exactly four characters and writes no terminator, so the tag must have at least four.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::uint8_t(tag[i]));
}

inline Bytes FmtChunk(int formatTag, int channels, int rate, int bits)
{
    Bytes chunk;
    PutTag(chunk, "fmt ");
    // The size of the format body that follows: 2+2+4+4+2+2 = 16 bytes.
    PutLe(chunk, 16, 4);
    PutLe(chunk, std::uint32_t(formatTag), 2);
    PutLe(chunk, std::uint32_t(channels), 2);
    PutLe(chunk, std::uint32_t(rate), 4);
    // Bytes per second; for example 44,100 Hz stereo 16-bit gives 44100 * 2 * 16 / 8 = 176,400,
    // and the block size on the next line is 4.
    PutLe(chunk, std::uint32_t(rate * channels * bits / 8), 4);
    PutLe(chunk, std::uint32_t(channels * bits / 8), 2);
    PutLe(chunk, std::uint32_t(bits), 2);
    return chunk;
}

// A chunk whose size field may claim more than it holds.
inline Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t claimedSize)
{
    Bytes chunk;
    PutTag(chunk, tag);
    PutLe(chunk, claimedSize, 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

inline Bytes Chunk(const char* tag, const Bytes& body)
{
    return Chunk(tag, body, std::uint32_t(body.size()));
}

inline Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes file;
    PutTag(file, "RIFF");
    // A placeholder for the RIFF size, filled in once every chunk has been appended.
    PutLe(file, 0, 4);
    PutTag(file, "WAVE");
    for (const Bytes& chunk : chunks)
        file.insert(file.end(), chunk.begin(), chunk.end());
    // The size covers everything after the "RIFF" tag and the size field itself, hence the minus
    // 8. memcpy stores it in host byte order.
    const auto riffSize = std::uint32_t(file.size() - 8);
    std::memcpy(file.data() + 4, &riffSize, 4);
    return file;
}

inline Bytes SampleBytes(const std::vector<std::int16_t>& samples)
{
    // Two bytes per sample, copied in host byte order.
    Bytes bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// A 16-bit PCM WAV file.
inline Bytes Wav(int channels, int rate, const std::vector<std::int16_t>& samples)
{
    return Riff({FmtChunk(1, channels, rate, 16), Chunk("data", SampleBytes(samples))});
}

// Stereo frames 0/0, 10/-10, 20/-20, ...
inline std::vector<std::int16_t> StereoRamp(int frames)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(std::int16_t(i * 10));
        samples.push_back(std::int16_t(-i * 10));
    }
    return samples;
}

// A four-channel tracker module with `orders` patterns, each starting a
// looped square-wave note on its first row.
inline Bytes TrackerModule(int orders)
{
    constexpr int kSampleBytes = 64;
    // A 20-byte title field, zero-padded after the 12 characters copied in.
    Bytes file(20, 0);
    std::memcpy(file.data(), "plenova test", 12);
    // 31 sample headers of 30 bytes each; only the first describes real data.
    for (int sample = 0; sample < 31; ++sample) {
        Bytes header(30, 0);
        if (sample == 0) {
            header[22] = 0;
            header[23] = kSampleBytes / 2; // length in words, big-endian
            header[25] = 64;               // volume
            header[29] = kSampleBytes / 2; // loop length in words
        } else {
            header[29] = 1; // no loop
        }
        file.insert(file.end(), header.begin(), header.end());
    }
    file.push_back(std::uint8_t(orders));
    file.push_back(127);
    // The order table always has 128 entries: order i plays pattern i, and unused slots point at
    // pattern 0.
    for (int order = 0; order < 128; ++order)
        file.push_back(std::uint8_t(order < orders ? order : 0));
    PutTag(file, "M.K.");
    constexpr int kPeriod = 428;
    for (int pattern = 0; pattern < orders; ++pattern) {
        // 64 rows × 4 channels × 4 bytes per cell; only the first cell of row 0 gets a note.
        Bytes cells(64 * 4 * 4, 0);
        // The period is split big-endian across the cell's first two bytes.
        cells[0] = std::uint8_t(kPeriod >> 8);
        cells[1] = std::uint8_t(kPeriod & 0xFF);
        cells[2] = 0x10; // sample 1
        file.insert(file.end(), cells.begin(), cells.end());
    }
    // The first sample's data: 32 bytes of one level, then 32 of the other, which is one cycle of
    // the square wave.
    for (int i = 0; i < kSampleBytes; ++i)
        file.push_back(i < kSampleBytes / 2 ? 0x60 : 0xA0);
    return file;
}

inline std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace music_fixtures
