#pragma once

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/MusicFixtures.h"

// Sound files built in code for the readers' tests; WAV pieces come from the
// music module's fixtures.
namespace sound_files {

using music_fixtures::AsString;
using music_fixtures::Bytes;

inline void PutBe(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

struct AuHeader {
    std::uint32_t dataOffset = 24;
    std::uint32_t dataSize = 0; // 0: the data's own size
    std::uint32_t encoding = 1;
    std::uint32_t sampleRate = 8000;
    std::uint32_t channels = 1;
};

inline Bytes Au(const AuHeader& header, const Bytes& data)
{
    Bytes file{'.', 's', 'n', 'd'};
    PutBe(file, header.dataOffset);
    PutBe(file, header.dataSize != 0 ? header.dataSize : std::uint32_t(data.size()));
    PutBe(file, header.encoding);
    PutBe(file, header.sampleRate);
    PutBe(file, header.channels);
    file.resize(std::max<std::size_t>(file.size(), header.dataOffset), 0);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Mono 16-bit samples all of one value.
inline std::vector<std::int16_t> Constant(std::int16_t value, int frames)
{
    return std::vector<std::int16_t>(std::size_t(frames), value);
}

} // namespace sound_files
