/*
 * Replaces the global operator new and delete. While an AllocationCount lives on a thread, each
 * size passed to operator new on that thread is added to a thread-local total, which Bytes reads.
 */
#include "tests/resources/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool tCounting = false;
thread_local std::size_t tBytes = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (tCounting)
        tBytes += size;
    // A zero-byte request asks malloc for one byte, so it still gets a distinct block and does not
    // throw when malloc(0) returns null.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    // Blocks come from malloc in operator new, so they go back through free.
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace testing_support {

AllocationCount::AllocationCount()
{
    // The total is reset before counting starts, so Bytes reports only what was allocated while
    // this object lives.
    tBytes = 0;
    tCounting = true;
}

AllocationCount::~AllocationCount()
{
    tCounting = false;
}

std::size_t AllocationCount::Bytes() const
{
    return tBytes;
}

} // namespace testing_support
