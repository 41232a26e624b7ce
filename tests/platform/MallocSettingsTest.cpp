// The C library's heaps stay few however many threads allocate, and keep the
// memory a frame frees for the next one.

#include "platform/MallocSettings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The heaps the C library reports, one "<heap nr=" element each.
int HeapCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    if (!report)
        return -1;
    malloc_info(0, report);
    std::fclose(report);
    int count = 0;
    for (std::string_view rest(text, size); rest.find("<heap nr=") != std::string_view::npos; ++count)
        rest.remove_prefix(rest.find("<heap nr=") + 1);
    std::free(text);
    return count;
}

TEST(MallocSettingsTest, ThreadsAllocatingAtOnceShareTwoHeaps)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator has no such heaps";
#endif
    // Heaps that earlier threads of this process left could be taken over.
    if (HeapCount() > 1)
        GTEST_SKIP() << "this process has run other threads: run the test in a process of its own";
    platform::ConfigureMalloc();
    constexpr int kThreads = 6;
    // All allocate while all are alive, so none can take over another's heap.
    std::barrier allAllocated(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            std::vector<char> block(1 << 16, 1);
            allAllocated.arrive_and_wait();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(HeapCount(), 2);
}

TEST(MallocSettingsTest, MemoryFreedAtTheTopOfTheHeapIsKeptForTheNextFrame)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator has no such heaps";
#endif
    platform::ConfigureMalloc();
    // Blocks below the size the library maps on its own, as a frame's bins are.
    constexpr size_t kBlock = 64 << 10;
    constexpr int kBlocks = 256;
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(std::malloc(kBlock));
    const size_t grown = mallinfo2().arena;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        std::free(*block);
    EXPECT_GE(mallinfo2().arena + kBlock, grown);
}

// Whether the kernel gives large pages to memory that asks for them.
bool LargePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

// The largest mapping of the process marked for large pages, in bytes.
size_t LargestLargePageMapping()
{
    std::ifstream maps("/proc/self/smaps");
    size_t largest = 0;
    size_t size = 0;
    for (std::string line; std::getline(maps, line);) {
        unsigned long low = 0;
        unsigned long high = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &low, &high) == 2)
            size = high - low;
        else if (line.rfind("VmFlags:", 0) == 0 && (line + " ").find(" hg ") != std::string::npos)
            largest = std::max(largest, size);
    }
    return largest;
}

TEST(MallocSettingsTest, TheMainHeapReservesItsSpaceInLargePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator has no such heap";
#endif
    if (!LargePagesOnRequest())
        GTEST_SKIP() << "this kernel gives no large pages on request";
    platform::ConfigureMalloc();
    EXPECT_GE(LargestLargePageMapping(), size_t(64) << 20);
}

} // namespace
