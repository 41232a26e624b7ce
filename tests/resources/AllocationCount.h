#pragma once

#include <cstddef>

namespace testing_support {

// Counts the bytes that operator new hands out on this thread while it
// lives, so a test can tell how the work of a reader grows with its input
// without timing it. This test program's operator new does the counting.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t Bytes() const;
};

} // namespace testing_support
