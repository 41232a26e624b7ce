/*
 * Walks the RIFF chunks of a WAVE file, the fmt, dep and xor chunks filling WavSettings or
 * refusing the file. At the data chunk, its bytes become a SoundBuffer in the format seen so far,
 * XOR-decoded with the byte set so far.
 */
#include "audio/WavReader.h"

#include <algorithm>
#include <cstdint>

#include "audio/SoundFileInput.h"
#include "platform/FileSystem.h"

namespace {

constexpr std::uint16_t kPcmFormatTag = 1;
constexpr std::uint16_t kLongestDependencyName = 255;

struct WavSettings {
    platform::PcmFormat format;
    std::uint8_t xorByte = 0;
};

bool ReadFormatChunk(SoundFileInput& file, WavSettings& settings)
{
    // Fields are read in their order in a PCM format chunk; blockAlign and bytesPerSecond are read
    // only to move past them.
    std::uint16_t formatTag, channels, blockAlign, bits;
    std::uint32_t sampleRate, bytesPerSecond;
    if (!file.ReadU16Le(formatTag) || !file.ReadU16Le(channels) || !file.ReadU32Le(sampleRate) ||
        !file.ReadU32Le(bytesPerSecond) || !file.ReadU16Le(blockAlign) || !file.ReadU16Le(bits))
        return false;
    if (formatTag != kPcmFormatTag)
        return false;
    // A rate beyond int range reads as negative and is refused with the format.
    settings.format = {channels, bits, static_cast<int>(sampleRate)};
    return true;
}

// True while the named file still has the write time stored in the chunk.
bool DependencyHolds(SoundFileInput& file)
{
    std::uint16_t nameLength;
    if (!file.ReadU16Le(nameLength))
        return false;
    std::string name(std::min(nameLength, kLongestDependencyName), '\0');
    std::uint32_t low, high;
    if (!file.Read(name.data(), name.size()) || !file.ReadU32Le(low) || !file.ReadU32Le(high))
        return false;
    platform::FileTime actual = 0;
    platform::GetLastWriteTime(name, actual);
    // The stored time is two little-endian 32-bit halves, low first, joined into one 64-bit value.
    return actual == (platform::FileTime(high) << 32 | low);
}

std::unique_ptr<platform::SoundBuffer> ReadSamples(SoundFileInput& file, const WavSettings& settings,
                                                   std::uint32_t dataSize)
{
    // The size is checked against the file before anything is allocated.
    if (dataSize > std::uint32_t(std::max(file.Remaining(), 0L)))
        return nullptr;
    std::unique_ptr<platform::SoundBuffer> sound = platform::SoundBuffer::Create(settings.format, dataSize);
    if (!sound || !file.Read(sound->Bytes().data(), dataSize))
        return nullptr;
    if (settings.xorByte != 0) {
        for (std::uint8_t& byte : sound->Bytes())
            byte ^= settings.xorByte;
    }
    return sound;
}

} // namespace

std::unique_ptr<platform::SoundBuffer> ReadWAVFile(const std::string& path)
{
    SoundFileInput file(path);
    // Seek(8) moves to absolute offset 8, past the tag and the 32-bit RIFF size, where the WAVE
    // tag stands.
    if (!file.IsOpen() || !file.ReadTag("RIFF") || !file.Seek(8) || !file.ReadTag("WAVE"))
        return nullptr;
    WavSettings settings;
    // A file that ends without a data chunk falls out of the loop and yields null.
    while (file.Tell() < file.Size()) {
        char id[4];
        std::uint32_t size;
        if (!file.Read(id, sizeof id) || !file.ReadU32Le(size))
            return nullptr;
        const std::string chunk(id, sizeof id);
        const long chunkStart = file.Tell();
        if (chunk == "data")
            return ReadSamples(file, settings, size);
        if (chunk == "fmt " && !ReadFormatChunk(file, settings))
            return nullptr;
        if (chunk == "dep " && !DependencyHolds(file))
            return nullptr;
        if (chunk == "xor " && !file.ReadU8(settings.xorByte))
            return nullptr;
        // No pad byte is skipped after an odd size: the files we read were
        // written that way.
        if (!file.Seek(chunkStart + long(size)))
            return nullptr;
    }
    return nullptr;
}
