#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MappedFile::~MappedFile()
{
    Close();
}

bool MappedFile::Open(const std::string& path)
{
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    void* view = usable ? ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                        : MAP_FAILED;
    // The mapping keeps the file alive by itself.
    ::close(fd);
    if (view == MAP_FAILED)
        return false;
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
