#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct PakEntry;
struct PakSearch;

// An open file: an entry of a mounted pack, or a stream on disk. The caller
// owns it until it hands it to FClose.
struct PakFile {
    const PakEntry* entry = nullptr;  // null for a file opened from disk
    std::uint64_t pos = 0;            // read position inside the entry
    std::FILE* stream = nullptr;      // the disk file's stream
};

// What a file search reports for each file found.
struct PakFindData {
    static constexpr std::uint32_t kDirectoryAttribute = 0x10;

    std::uint32_t attributes = 0;
    std::string fileName;  // without its folder
    std::uint64_t size = 0;
    std::uint64_t creationTime = 0;  // file times: 100 ns intervals since 1601
    std::uint64_t lastAccessTime = 0;
    std::uint64_t lastWriteTime = 0;
};

// The stdio-like file layer every data reader goes through. Readers reach it
// with the client functions of PakClient.h.
class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;

    virtual PakFile* FOpen(const std::string& fileName, const char* mode) = 0;
    virtual int FClose(PakFile* file) = 0;
    virtual int FSeek(PakFile* file, long offset, int origin) = 0;
    virtual long FTell(PakFile* file) = 0;
    virtual std::size_t FRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file) = 0;
    virtual int FGetC(PakFile* file) = 0;
    virtual int UnGetC(int character, PakFile* file) = 0;
    virtual char* FGetS(char* buffer, int size, PakFile* file) = 0;
    virtual int FEof(PakFile* file) = 0;

    // Null when nothing matches; otherwise the search handle for FindNextFile.
    virtual PakSearch* FindFirstFile(const std::string& pattern, PakFindData& found) = 0;
    virtual bool FindNextFile(PakSearch* search, PakFindData& found) = 0;
    virtual bool FindClose(PakSearch* search) = 0;
};
