#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "resources/PakInterfaceBase.h"

namespace testing_support {

// The published pack as the game reads it, with the game's own threads
// slowed on purpose, as on a busy machine: once armed, the next file that a
// thread other than the one that made it opens waits a while first. Made
// armed; it stands in for the pack while it lives, and the pack must outlive
// it.
class SlowedPak : public PakInterfaceBase {
public:
    explicit SlowedPak(std::chrono::milliseconds delay);
    ~SlowedPak() override;
    SlowedPak(const SlowedPak&) = delete;
    SlowedPak& operator=(const SlowedPak&) = delete;

    void Arm() { mArmed = true; }

    PakFile* FOpen(const std::string& fileName, const char* mode) override;
    int FClose(PakFile* file) override { return mPak->FClose(file); }
    int FSeek(PakFile* file, long offset, int origin) override { return mPak->FSeek(file, offset, origin); }
    long FTell(PakFile* file) override { return mPak->FTell(file); }
    std::size_t FRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file) override
    {
        return mPak->FRead(buffer, elementSize, count, file);
    }
    int FGetC(PakFile* file) override { return mPak->FGetC(file); }
    int UnGetC(int character, PakFile* file) override { return mPak->UnGetC(character, file); }
    char* FGetS(char* buffer, int size, PakFile* file) override { return mPak->FGetS(buffer, size, file); }
    int FEof(PakFile* file) override { return mPak->FEof(file); }

    PakSearch* FindFirstFile(const std::string& pattern, PakFindData& found) override
    {
        return mPak->FindFirstFile(pattern, found);
    }
    bool FindNextFile(PakSearch* search, PakFindData& found) override { return mPak->FindNextFile(search, found); }
    bool FindClose(PakSearch* search) override { return mPak->FindClose(search); }

private:
    PakInterfaceBase* mPak;
    std::thread::id mOwner;
    std::chrono::milliseconds mDelay;
    std::atomic<bool> mArmed{true};
};

} // namespace testing_support
