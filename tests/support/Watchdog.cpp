/*
 * A thread waits on a condition variable for the destructor's flag. If the limit passes first, it
 * prints what was awaited and aborts the whole test process.
 */
#include "tests/support/Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
{
    mThread = std::thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(mMutex);
        // The predicate also covers spurious wakeups and a destructor that ran before this wait
        // began.
        if (!mDone.wait_for(lock, limit, [this] { return mFinished; })) {
            std::fprintf(stderr, "Still waiting after %lld s: %s\n", static_cast<long long>(limit.count()),
                         what.c_str());
            std::abort();
        }
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(mMutex);
        // Setting the flag under the lock means the waiter cannot miss it between its check and
        // its sleep.
        mFinished = true;
    }
    mDone.notify_all();
    mThread.join();
}

} // namespace testing_support
