#pragma once

#include <filesystem>

namespace platform {

// Holds a folder locked against every other holder, in this process or in
// another, while it lives. Writers of the files in a folder hold it from
// before their temporary file exists until it has been renamed into place,
// so a temporary met while holding it was left by a writer that was killed.
// When the folder cannot be opened nothing is held.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeld() const { return mFd >= 0; }

private:
    int mFd;
};

} // namespace platform
