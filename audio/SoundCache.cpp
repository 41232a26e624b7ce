/*
 * Maps a sound name to a WAV path under the data folder's "cached/" folder, refusing names that
 * could resolve elsewhere, and writes PCM there behind a hand-built canonical header whose fields
 * are packed little-endian.
 */
#include "audio/SoundCache.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "app/PathUtils.h"
#include "platform/FileSystem.h"

namespace {

constexpr std::size_t kWavHeaderSize = 44;

bool ClimbsOut(const std::string& name)
{
    std::size_t start = 0;
    // Uses <= so the last component, even an empty one after a trailing separator, is checked.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsPathSeparator(name[end]))
            ++end;
        // Only a whole component of exactly ".." counts: "a/../b" is caught, "a..b" is not.
        if (name.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsPlainRelative(const std::string& name)
{
    // A length above 2 guarantees name[1] exists, and its check refuses drive paths such as "C:x".
    return name.size() > 2 && !IsPathSeparator(name[0]) && name[1] != ':' && !ClimbsOut(name);
}

void PutLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size)
{
    // Low byte first: 0x12345678 with size 4 gives 78 56 34 12; size 2 drops the upper half.
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<std::uint8_t> WavHeader(const platform::PcmFormat& format, std::uint32_t dataSize)
{
    std::vector<std::uint8_t> header;
    const auto blockAlign = std::uint32_t(format.BlockAlign());
    PutTag(header, "RIFF");
    // The RIFF size counts everything after these first 8 bytes: 44 - 8 = 36 plus the data.
    PutLe(header, dataSize + 36, 4);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutLe(header, 16, 4);
    // Format 1 is uncompressed PCM.
    PutLe(header, 1, 2);
    PutLe(header, std::uint32_t(format.channels), 2);
    PutLe(header, std::uint32_t(format.sampleRate), 4);
    // Bytes per second: stereo 16-bit at 44100 Hz has a block align of 4, giving 176400.
    PutLe(header, blockAlign * std::uint32_t(format.sampleRate), 4);
    PutLe(header, blockAlign, 2);
    PutLe(header, std::uint32_t(format.bitsPerSample), 2);
    PutTag(header, "data");
    PutLe(header, dataSize, 4);
    return header;
}

} // namespace

std::string CachedSoundPath(const std::string& name)
{
    const std::string dataFolder = GetAppDataFolder();
    if (dataFolder.empty() || !IsPlainRelative(name))
        return {};
    return dataFolder + "cached/" + name + ".wav";
}

bool WriteCachedWAVFile(const platform::SoundBuffer& sound, const std::string& cachePath)
{
    const std::size_t dataSize = sound.Bytes().size();
    // The bound keeps dataSize + 36 within 32 bits; an empty path marks an uncacheable name.
    if (cachePath.empty() || dataSize > std::numeric_limits<std::uint32_t>::max() - kWavHeaderSize)
        return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(platform::NativePath(cachePath).c_str(), "wb"),
                                                               std::fclose);
    if (!file)
        return false;
    const std::vector<std::uint8_t> header = WavHeader(sound.Format(), std::uint32_t(dataSize));
    return std::fwrite(header.data(), 1, header.size(), file.get()) == header.size() &&
           std::fwrite(sound.Bytes().data(), 1, dataSize, file.get()) == dataSize;
}
