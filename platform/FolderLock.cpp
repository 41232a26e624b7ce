/*
 * Takes an exclusive flock on the folder's own descriptor, held until destruction, and keeps the
 * errno of any failure.
 */
#include "platform/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& folder, Wait wait)
    : mFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (mFd < 0)
        mError = errno;
    const int operation = wait == Wait::UntilFree ? LOCK_EX : LOCK_EX | LOCK_NB;
    // A signal interrupting the wait retries it. Any other failure, including EWOULDBLOCK under
    // Never, closes the descriptor so IsHeld is false.
    while (mFd >= 0 && flock(mFd, operation) != 0) {
        if (errno != EINTR) {
            mError = errno;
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
