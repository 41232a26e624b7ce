#include "platform/LibraryPreload.h"

#include "platform/Thread.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

// How often a wait looks whether the loads have moved on.
constexpr auto kLookInterval = std::chrono::milliseconds(100);

// The processor-time clocks of the threads whose libraries are loading.
// Never destroyed: a thread may still wait on them while the process ends.
struct LoadingThreads {
    std::mutex lock;
    // Notified as a load begins and as one ends.
    std::condition_variable changed;
    std::vector<clockid_t> clocks;
};

LoadingThreads& Loads()
{
    static LoadingThreads* const loads = new LoadingThreads;
    return *loads;
}

clockid_t ProcessorClockOf(pthread_t thread)
{
    clockid_t clock{};
    pthread_getcpuclockid(thread, &clock);
    return clock;
}

// With the loads' lock held.
std::chrono::nanoseconds ProcessorTimeOfLoads()
{
    std::chrono::nanoseconds total{0};
    for (const clockid_t clock : Loads().clocks) {
        timespec used{};
        if (clock_gettime(clock, &used) == 0)
            total += std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    }
    return total;
}

} // namespace

LibraryPreload::LibraryPreload(std::string path)
{
    // Held until the loader's clock is listed: the loader takes it off the
    // list once its load has ended.
    std::lock_guard listing(Loads().lock);
    mLoader = StartThread([this, path = std::move(path)] {
        mLibrary = SharedLibrary::Open(path);
        std::lock_guard ending(Loads().lock);
        std::erase(Loads().clocks, ProcessorClockOf(pthread_self()));
        Loads().changed.notify_all();
    });
    Loads().clocks.push_back(ProcessorClockOf(mLoader.native_handle()));
    Loads().changed.notify_all();
}

LibraryPreload::~LibraryPreload()
{
    Wait();
}

bool LibraryPreload::Wait()
{
    if (mLoader.joinable())
        mLoader.join();
    return mLibrary != nullptr;
}

bool WaitForLibraryLoads(std::chrono::milliseconds stillness)
{
    std::unique_lock lock(Loads().lock);
    std::chrono::nanoseconds used = ProcessorTimeOfLoads();
    auto lastMoved = std::chrono::steady_clock::now();
    while (!Loads().clocks.empty()) {
        if (std::chrono::steady_clock::now() - lastMoved >= stillness)
            return false;
        Loads().changed.wait_for(lock, kLookInterval);
        if (const std::chrono::nanoseconds usedNow = ProcessorTimeOfLoads(); usedNow != used) {
            used = usedNow;
            lastMoved = std::chrono::steady_clock::now();
        }
    }
    return true;
}

bool WaitForALibraryLoad(const std::function<bool()>& stillWanted)
{
    std::unique_lock lock(Loads().lock);
    while (Loads().clocks.empty()) {
        if (!stillWanted())
            return false;
        Loads().changed.wait_for(lock, kLookInterval);
    }
    return true;
}

} // namespace platform
