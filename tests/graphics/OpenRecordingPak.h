#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "resources/PakInterface.h"
#include "tests/support/CrashStack.h"

namespace testing_support {

// The file layer, noting each file opened and whether the thread opening it
// has a crash stack; the decoders open files on threads of their own.
class OpenRecordingPak : public PakInterface {
public:
    PakFile* FOpen(const std::string& fileName, const char* mode) override
    {
        {
            std::lock_guard lock(mLock);
            mOpened.push_back({fileName, CallingThreadHasCrashStack()});
        }
        return PakInterface::FOpen(fileName, mode);
    }

    // For each file opened, in order: whether its thread had a crash stack.
    std::vector<bool> OpenedWithStack()
    {
        std::lock_guard lock(mLock);
        std::vector<bool> withStack;
        for (const Opening& opening : mOpened)
            withStack.push_back(opening.mWithStack);
        return withStack;
    }

    // The times the file was opened.
    int Opened(const std::string& fileName)
    {
        std::lock_guard lock(mLock);
        return int(std::count_if(mOpened.begin(), mOpened.end(),
                                 [&fileName](const Opening& opening) { return opening.mFileName == fileName; }));
    }

private:
    struct Opening {
        std::string mFileName;
        bool mWithStack;
    };

    std::mutex mLock;
    std::vector<Opening> mOpened;
};

} // namespace testing_support
