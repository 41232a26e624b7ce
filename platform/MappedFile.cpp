#include "platform/MappedFile.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MappedFile::~MappedFile()
{
    Close();
}

namespace {

constexpr const char* kNotAFile = "it is not a file";

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

std::string SystemReason(int code)
{
    return code == ENOENT ? "there is no such file" : std::strerror(code);
}

} // namespace

bool MappedFile::Open(const std::string& path, std::string* error)
{
    Close();
    // A socket would fail to open with a reason that names no file.
    if (IsNonFile(path))
        return Fail(error, kNotAFile);
    // Without O_NONBLOCK a FIFO would hold the open until a writer came;
    // what is not a plain file is refused below all the same.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Fail(error, SystemReason(errno));
    struct stat info {};
    std::string reason;
    if (::fstat(fd, &info) != 0)
        reason = SystemReason(errno);
    else if (!S_ISREG(info.st_mode))
        reason = kNotAFile;
    else if (info.st_size == 0)
        reason = "it is empty";
    void* view = reason.empty()
                     ? ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
    if (reason.empty() && view == MAP_FAILED)
        reason = SystemReason(errno);
    // The mapping keeps the file alive by itself.
    ::close(fd);
    if (view == MAP_FAILED)
        return Fail(error, reason);
    mData = static_cast<const std::uint8_t*>(view);
    mSize = static_cast<std::size_t>(info.st_size);
    return true;
}

void MappedFile::Close()
{
    if (mData)
        ::munmap(const_cast<std::uint8_t*>(mData), mSize);
    mData = nullptr;
    mSize = 0;
}

} // namespace platform
