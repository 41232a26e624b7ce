#include "platform/MallocSettings.h"

#include <malloc.h>

namespace platform {

namespace {

// The main thread's and one that the other threads share: their allocations
// are few and large (whole pictures, sounds), so they seldom wait on each other.
constexpr int kMostArenas = 2;

// Free memory a heap keeps at its top before handing it back: more than a
// busy frame frees, less than a level's pictures.
constexpr int kKeptFreeBytes = 64 << 20;

} // namespace

void ConfigureMalloc()
{
    mallopt(M_ARENA_MAX, kMostArenas);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

} // namespace platform
