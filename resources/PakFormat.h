#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pack file layout, shared by the reader that mounts "main.pak" and the
// tool that builds it. All integers are little-endian and every stored byte,
// header included, is XORed with kPakScrambleByte.
inline constexpr std::uint32_t kPakMagic = 0xBAC04AC0;
inline constexpr std::uint32_t kPakVersion = 0;
inline constexpr std::uint8_t kPakScrambleByte = 0xF7;
inline constexpr std::uint8_t kPakEndOfDirectoryFlag = 0x80;
inline constexpr std::size_t kPakMaxNameLength = 255;

struct PakDirectoryEntry {
    std::string name;            // as stored: relative path, single backslashes
    std::uint64_t size = 0;      // bytes of content
    std::uint64_t fileTime = 0;  // 100 ns intervals since 1601-01-01 UTC
    std::uint64_t offset = 0;    // start of the content from the start of the pack
};

// Reads the directory of a whole pack image (still scrambled). False for a
// foreign magic, another version, or a directory or contents that run past
// the end of the image: a damaged pack is refused whole, never half-served.
// `problem` then says what is wrong, for a person to read.
bool ReadPakDirectory(const std::uint8_t* image, std::size_t imageSize, std::vector<PakDirectoryEntry>& entries,
                      std::string* problem = nullptr);

// The scrambled header and directory for the given entries (their offsets are
// not used: contents follow the directory in the given order). Empty when an
// entry cannot be stored (name longer than 255 bytes, content of 4 GiB or more).
std::string EncodePakDirectory(const std::vector<PakDirectoryEntry>& entries);

// XORs every byte with kPakScrambleByte; the same call unscrambles.
void ScramblePakBytes(char* bytes, std::size_t count);
