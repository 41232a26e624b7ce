/*
 * Checks that SetCurrentThreadPriority changes only the calling thread's nice value, read for each
 * thread through getpriority with its thread id. AboveNormal gives base - 1 and Highest gives base
 * - 2 when allowed, and Normal must always succeed and restore the base.
 */
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

int ThreadNiceValue()
{
    // On Linux, PRIO_PROCESS given a thread id selects that single thread.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

TEST(ThreadPriority, RaisesOnlyTheCallingThreadAndRestoresIt)
{
    const int mainNice = ThreadNiceValue();
    std::thread worker([&] {
        const int base = ThreadNiceValue();
        // Raising may be refused without privilege; the answer tells which.
        const bool raised = SetCurrentThreadPriority(ThreadPriority::AboveNormal);
        EXPECT_EQ(ThreadNiceValue(), raised ? base - 1 : base);
        if (SetCurrentThreadPriority(ThreadPriority::Highest)) {
            EXPECT_EQ(ThreadNiceValue(), base - 2);
        }
        EXPECT_TRUE(SetCurrentThreadPriority(ThreadPriority::Normal));
        EXPECT_EQ(ThreadNiceValue(), base);
    });
    worker.join();
    // The worker changed and restored only its own value, so the main thread's value must be
    // unchanged.
    EXPECT_EQ(ThreadNiceValue(), mainNice);
}

} // namespace
} // namespace platform
