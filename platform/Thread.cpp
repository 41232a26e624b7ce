/*
 * Gives each of the program's threads its own alternate signal stack. StartThread wraps the body
 * so that PrepareThreadForCrashes runs first. That function holds a thread_local ThreadAltStack,
 * which is made on a thread's first call and undone when the thread ends.
 */
#include "platform/Thread.h"

#include "platform/CrashSignals.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

// The calling thread's alternate signal stack, with a guard page below it,
// given back when the thread ends.
class ThreadAltStack {
public:
    ThreadAltStack()
    {
        stack_t current = {};
        // A stack already in place is left alone, and this object then owns nothing to free.
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
            return;
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* memory = mmap(nullptr, kCrashStackSize + page, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED)
            return;
        stack_t stack = {};
        // The usable stack starts above the first page. That page is made inaccessible, so an
        // overflow running downward faults instead of writing past the mapping.
        stack.ss_sp = static_cast<char*>(memory) + page;
        stack.ss_size = kCrashStackSize;
        // On any failure the mapping is released, and the thread runs without an alternate stack.
        if (mprotect(memory, page, PROT_NONE) != 0 || sigaltstack(&stack, nullptr) != 0) {
            munmap(memory, kCrashStackSize + page);
            return;
        }
        mMemory = memory;
        mSize = kCrashStackSize + page;
    }

    ~ThreadAltStack()
    {
        if (mMemory == nullptr)
            return;
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(mMemory, mSize);
    }

    ThreadAltStack(const ThreadAltStack&) = delete;
    ThreadAltStack& operator=(const ThreadAltStack&) = delete;

private:
    void* mMemory = nullptr;
    size_t mSize = 0;
};

} // namespace

std::thread StartThread(std::function<void()> body)
{
    return std::thread([body = std::move(body)] {
        PrepareThreadForCrashes();
        body();
    });
}

void PrepareThreadForCrashes()
{
    // Constructed once per thread; later calls on the same thread do nothing.
    thread_local ThreadAltStack stack;
}

uint64_t CurrentThreadId()
{
    return static_cast<uint64_t>(gettid());
}

} // namespace platform
