/*
 * Reads an AU sound file into a platform sound buffer. The big-endian header is checked against
 * the file's size and encoding, then the sample data is read whole. Mu-law data is expanded to
 * 16-bit samples, low byte first, through MuLawToLinear; signed 8-bit data is flipped to unsigned.
 */
#include "audio/AuReader.h"

#include <algorithm>
#include <vector>

#include "audio/SoundFileInput.h"

namespace {

constexpr std::uint32_t kMuLawEncoding = 1;
constexpr std::uint32_t kLinear8Encoding = 2;

// Fields in the order they follow the tag; each is read as a big-endian 32-bit value.
struct AuHeader {
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t encoding = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t channels = 0;
};

bool ReadHeader(SoundFileInput& file, AuHeader& header)
{
    // Stops at the first failed read, so a file shorter than the tag and five fields yields false.
    return file.ReadTag(".snd") && file.ReadU32Be(header.dataOffset) && file.ReadU32Be(header.dataSize) &&
           file.ReadU32Be(header.encoding) && file.ReadU32Be(header.sampleRate) && file.ReadU32Be(header.channels);
}

// AU's linear samples are signed; 8-bit samples in a sound buffer are
// unsigned, centred on 128.
void CopySigned8(const std::vector<std::uint8_t>& in, std::uint8_t* out)
{
    std::transform(in.begin(), in.end(), out, [](std::uint8_t byte) { return std::uint8_t(byte ^ 0x80); });
}

void ExpandMuLaw(const std::vector<std::uint8_t>& in, std::uint8_t* out)
{
    // Each input byte yields two output bytes, low byte first, so out must hold twice as many
    // bytes as in.
    for (std::uint8_t byte : in) {
        const std::int16_t sample = MuLawToLinear(byte);
        *out++ = std::uint8_t(sample & 0xFF);
        *out++ = std::uint8_t((sample >> 8) & 0xFF);
    }
}

} // namespace

std::int16_t MuLawToLinear(std::uint8_t byte)
{
    // Bytes of 128 and up give positive samples, those below negative; OR-ing in 128 folds both
    // halves onto 128..255. Byte 0: sign -1, c 128, magnitude 40672 - 32768 = 7904, sample -31616;
    // bytes 255 and 127 both give 0.
    const int sign = byte >= 128 ? 1 : -1;
    const int c = byte | 128;
    int magnitude;
    if (c >= 240)
        magnitude = (255 - c) * 2;
    else if (c >= 224)
        magnitude = (247 - c) * 4;
    else if (c >= 208)
        magnitude = (235 - c) * 8;
    else if (c >= 192)
        magnitude = (221 - c) * 16;
    else if (c >= 176)
        magnitude = (206 - c) * 32;
    else if (c >= 160)
        magnitude = 12192 - 64 * c;
    else if (c >= 144)
        magnitude = 22368 - 128 * c;
    else
        magnitude = 40672 - 256 * c;
    return std::int16_t(4 * sign * magnitude);
}

std::unique_ptr<platform::SoundBuffer> ReadAUFile(const std::string& path)
{
    SoundFileInput file(path);
    AuHeader header;
    if (!file.IsOpen() || !ReadHeader(file, header) || header.dataOffset > std::uint32_t(file.Size()) ||
        !file.Seek(long(header.dataOffset)))
        return nullptr;
    if (header.encoding != kMuLawEncoding && header.encoding != kLinear8Encoding)
        return nullptr;
    // A size beyond the file (an "unknown" size of all ones among them) is
    // refused before anything is allocated.
    if (header.dataSize > std::uint32_t(file.Remaining()))
        return nullptr;
    // Mu-law doubles to 16 bits, so the buffer below is dataSize * bits / 8 bytes: 1000 data bytes
    // need 2000.
    const int bits = header.encoding == kMuLawEncoding ? 16 : 8;
    // Values beyond int range turn negative and are refused with the format.
    const platform::PcmFormat format{int(header.channels), bits, int(header.sampleRate)};
    std::unique_ptr<platform::SoundBuffer> sound = platform::SoundBuffer::Create(format, std::size_t(header.dataSize) * bits / 8);
    if (!sound)
        return nullptr;
    // Read only after the buffer exists, so a format the platform refuses costs no read.
    std::vector<std::uint8_t> encoded(header.dataSize);
    if (!file.Read(encoded.data(), encoded.size()))
        return nullptr;
    if (bits == 16)
        ExpandMuLaw(encoded, sound->Bytes().data());
    else
        CopySigned8(encoded, sound->Bytes().data());
    return sound;
}
