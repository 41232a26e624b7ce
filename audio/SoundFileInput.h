#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "resources/PakClient.h"

// A sound file opened through the pack layer for reading, closed when the
// object goes unless its handle was handed on. Every read reports whether it
// got all it asked for.
class SoundFileInput {
public:
    explicit SoundFileInput(const std::string& path);
    ~SoundFileInput();
    SoundFileInput(const SoundFileInput&) = delete;
    SoundFileInput& operator=(const SoundFileInput&) = delete;

    bool IsOpen() const { return mFile != nullptr; }
    // The file's length in bytes, measured once at opening.
    long Size() const { return mSize; }
    long Tell() { return PakFTell(mFile); }
    // The bytes left after the read position.
    long Remaining() { return mSize - Tell(); }
    bool Seek(long offset) { return PakFSeek(mFile, offset, SEEK_SET) == 0; }

    bool Read(void* destination, std::size_t byteCount);
    // True when the next four bytes are the tag.
    bool ReadTag(const char* tag);
    bool ReadU8(std::uint8_t& value) { return Read(&value, 1); }
    bool ReadU16Le(std::uint16_t& value);
    bool ReadU32Le(std::uint32_t& value);
    bool ReadU32Be(std::uint32_t& value);

    // Hands the open file to an owner that closes it.
    PakFile* Release();

private:
    PakFile* mFile;
    long mSize = 0;
};
