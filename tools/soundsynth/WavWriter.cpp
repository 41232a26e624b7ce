/*
 * Turns a rendered sound into the bytes of a 16-bit PCM WAV file in memory and writes them in one
 * go. The file is a 44-byte RIFF header with "fmt " and "data" chunks, followed by every sample
 * clamped and scaled to a signed 16-bit value. The two helpers append little-endian integers and
 * four-character tags to the growing buffer.
 */
#include "tools/soundsynth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

void PutLittleEndian(std::vector<char>& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

} // namespace

bool WriteWavFile(const std::string& path, const RenderedSound& sound)
{
    constexpr int kBytesPerSample = 2;
    const uint32_t dataBytes = uint32_t(sound.samples.size() * kBytesPerSample);
    const uint32_t blockAlign = uint32_t(sound.channels * kBytesPerSample);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // data. For example, 100 mono samples give 200 data bytes and a size of 236.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, uint32_t(sound.channels), 2);
    PutLittleEndian(bytes, RenderedSound::kSampleRate, 4);
    PutLittleEndian(bytes, RenderedSound::kSampleRate * blockAlign, 4);
    PutLittleEndian(bytes, blockAlign, 2);
    PutLittleEndian(bytes, kBytesPerSample * 8, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : sound.samples) {
        // Clamping keeps out-of-range samples from wrapping around. For example, 0.5 gives
        // 16383.5, which rounds to 16384, and -1 gives -32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        // Converting through int16_t to uint32_t keeps the two's-complement bit pattern, so the
        // two low bytes written are the signed sample.
        PutLittleEndian(bytes, uint32_t(int16_t(value)), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    // close flushes the file, so a failed write or flush shows in the stream state returned here.
    return bool(file);
}
