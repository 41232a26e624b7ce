#include "platform/MallocSettings.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// The main thread's and one that the other threads share: their allocations
// are few and large (whole pictures, sounds), so they seldom wait on each other.
constexpr int kMostArenas = 2;

// Free memory a heap keeps at its top before handing it back: more than a
// busy frame frees, less than a level's pictures.
constexpr int kKeptFreeBytes = 64 << 20;

// Address space the main heap takes ahead of need, and keeps when it trims:
// it costs nothing until touched, and all of it can be given large pages.
constexpr int kHeapReserve = 128 << 20;
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
// A block the heap must grow for: taken from its top, not mapped apart.
constexpr size_t kGrowingBlock = size_t(16) << 20;
constexpr int kMapApartAbove = 128 << 10;  // the library's usual least

uintptr_t CurrentBreak()
{
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

// The kernel backs the main heap with 2 MB pages where it can: the loaders,
// the shader compiler and the rasteriser's bins touch hundreds of megabytes
// of fresh memory on the way to the first frames, and one fault per 2 MB
// instead of one per 4 KB takes tens of milliseconds off the start.
void ReserveHeapInLargePages()
{
    mallopt(M_TOP_PAD, kHeapReserve);
    mallopt(M_MMAP_THRESHOLD, int(2 * kGrowingBlock));
    const uintptr_t start = (CurrentBreak() + kLargePage - 1) & ~(kLargePage - 1);
    // Volatile: an allocation freed unused may otherwise be left out.
    void* volatile block = std::malloc(kGrowingBlock);
    std::free(block);
    mallopt(M_MMAP_THRESHOLD, kMapApartAbove);
    const uintptr_t end = CurrentBreak() & ~(kLargePage - 1);
    // No growth (another allocator, or no room above the heap): nothing to mark.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace

void ConfigureMalloc()
{
    mallopt(M_ARENA_MAX, kMostArenas);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    ReserveHeapInLargePages();
}

} // namespace platform
