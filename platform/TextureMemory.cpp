/*
 * Estimates free texture memory as available physical pages times page size, giving 0 when either
 * figure is unavailable.
 */
#include "platform/TextureMemory.h"

#include <unistd.h>

namespace platform {

uint64_t AvailableTextureMemory()
{
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

} // namespace platform
