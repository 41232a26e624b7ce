/*
 * Owns a pack-layer file handle, measuring its length once at opening, and builds integers from
 * raw bytes in a fixed byte order regardless of the host's. Release hands the handle on so the
 * destructor leaves it open.
 */
#include "audio/SoundFileInput.h"

#include <cstring>

SoundFileInput::SoundFileInput(const std::string& path) : mFile(PakFOpen(path, "rb"))
{
    if (!mFile)
        return;
    // If seeking to the end fails the size stays 0; the rewind runs either way.
    if (PakFSeek(mFile, 0, SEEK_END) == 0)
        mSize = PakFTell(mFile);
    PakFSeek(mFile, 0, SEEK_SET);
}

SoundFileInput::~SoundFileInput()
{
    if (mFile)
        PakFClose(mFile);
}

bool SoundFileInput::Read(void* destination, std::size_t byteCount)
{
    // A zero-byte read succeeds without touching the file; a short read fails.
    return byteCount == 0 || PakFRead(destination, 1, byteCount, mFile) == byteCount;
}

bool SoundFileInput::ReadTag(const char* tag)
{
    char bytes[4];
    return Read(bytes, sizeof bytes) && std::memcmp(bytes, tag, sizeof bytes) == 0;
}

bool SoundFileInput::ReadU16Le(std::uint16_t& value)
{
    std::uint8_t bytes[2];
    if (!Read(bytes, sizeof bytes))
        return false;
    value = std::uint16_t(bytes[0] | bytes[1] << 8);
    return true;
}

bool SoundFileInput::ReadU32Le(std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (!Read(bytes, sizeof bytes))
        return false;
    value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
            std::uint32_t(bytes[3]) << 24;
    return true;
}

bool SoundFileInput::ReadU32Be(std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (!Read(bytes, sizeof bytes))
        return false;
    // Big-endian: bytes 01 02 03 04 give 0x01020304.
    value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
            std::uint32_t(bytes[3]);
    return true;
}

PakFile* SoundFileInput::Release()
{
    PakFile* file = mFile;
    mFile = nullptr;
    return file;
}
