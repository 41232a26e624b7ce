#include "platform/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder)
    : mFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    while (mFd >= 0 && flock(mFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(mFd);
            mFd = -1;
        }
    }
}

FolderLock::~FolderLock()
{
    if (mFd >= 0)
        close(mFd);
}

} // namespace platform
