#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MappedFile.h"
#include "resources/PakInterfaceBase.h"

// One file inside a mounted pack.
struct PakEntry {
    std::string name;                       // as stored, in its stored letter case
    std::uint64_t fileTime = 0;
    const std::uint8_t* contents = nullptr;  // scrambled bytes inside the mapping
    std::uint64_t size = 0;
};

// Serves every name from the mounted packs when they hold it and from disk
// otherwise. The first interface made in the process publishes itself for
// the client functions.
class PakInterface : public PakInterfaceBase {
public:
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Mounts a pack. False, with nothing mounted, for a missing, foreign or
    // damaged pack: its names then come from disk. `problem` then names the
    // pack and says what is wrong with it.
    bool AddPakFile(const std::string& fileName, std::string* problem = nullptr);

    PakFile* FOpen(const std::string& fileName, const char* mode) override;
    int FClose(PakFile* file) override;
    int FSeek(PakFile* file, long offset, int origin) override;
    long FTell(PakFile* file) override;
    std::size_t FRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file) override;
    int FGetC(PakFile* file) override;
    int UnGetC(int character, PakFile* file) override;
    char* FGetS(char* buffer, int size, PakFile* file) override;
    int FEof(PakFile* file) override;

    PakSearch* FindFirstFile(const std::string& pattern, PakFindData& found) override;
    bool FindNextFile(PakSearch* search, PakFindData& found) override;
    bool FindClose(PakSearch* search) override;

private:
    void AddEntry(const std::string& name, std::uint64_t fileTime, const std::uint8_t* contents, std::uint64_t size);
    bool FindInPack(PakSearch& search, PakFindData& found) const;

    std::vector<std::unique_ptr<platform::MappedFile>> mArchives;
    std::map<std::string, PakEntry> mCatalogue;  // by normalised name
};
