#include "platform/MallocArenas.h"

#include <malloc.h>

namespace platform {

namespace {

// The main thread's and one that the other threads share: their allocations
// are few and large (whole pictures, sounds), so they seldom wait on each other.
constexpr int kMostArenas = 2;

} // namespace

void LimitMallocArenas()
{
    mallopt(M_ARENA_MAX, kMostArenas);
}

} // namespace platform
