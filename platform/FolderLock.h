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
    // Whether a lock that another holds is waited for or given up at once.
    enum class Wait { UntilFree, Never };

    explicit FolderLock(const std::filesystem::path& folder, Wait wait = Wait::UntilFree);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeld() const { return mFd >= 0; }
    // Why it is not held, as an errno value: EWOULDBLOCK when another holds
    // it and it was not waited for.
    int Error() const { return mError; }

private:
    int mFd;
    int mError = 0;
};

} // namespace platform
