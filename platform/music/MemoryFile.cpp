#include "platform/music/MemoryFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace music {

std::size_t MemoryFile::Read(void* destination, std::size_t count)
{
    const std::size_t available = std::min(count, Remaining());
    // An empty file has no bytes to point at, not even for a copy of none.
    if (available > 0)
        std::memcpy(destination, bytes.data() + cursor, available);
    cursor += available;
    return available;
}

std::int64_t MemoryFile::Seek(std::int64_t offset, int origin)
{
    const auto size = std::int64_t(bytes.size());
    std::int64_t base = 0;
    if (origin == SEEK_CUR)
        base = std::int64_t(cursor);
    else if (origin == SEEK_END)
        base = size;
    const std::int64_t target = base + offset;
    if (target < 0 || target > size)
        return -1;
    cursor = std::size_t(target);
    return target;
}

} // namespace music
