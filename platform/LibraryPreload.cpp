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
std::mutex gLoadsLock;
std::condition_variable gLoadEnded;
std::vector<clockid_t> gLoadingClocks;

clockid_t ProcessorClockOf(pthread_t thread)
{
    clockid_t clock{};
    pthread_getcpuclockid(thread, &clock);
    return clock;
}

// With gLoadsLock held.
std::chrono::nanoseconds ProcessorTimeOfLoads()
{
    std::chrono::nanoseconds total{0};
    for (const clockid_t clock : gLoadingClocks) {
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
    std::lock_guard listing(gLoadsLock);
    mLoader = StartThread([this, path = std::move(path)] {
        mLibrary = SharedLibrary::Open(path);
        std::lock_guard ending(gLoadsLock);
        std::erase(gLoadingClocks, ProcessorClockOf(pthread_self()));
        gLoadEnded.notify_all();
    });
    gLoadingClocks.push_back(ProcessorClockOf(mLoader.native_handle()));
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
    std::unique_lock lock(gLoadsLock);
    std::chrono::nanoseconds used = ProcessorTimeOfLoads();
    auto lastMoved = std::chrono::steady_clock::now();
    while (!gLoadingClocks.empty()) {
        if (std::chrono::steady_clock::now() - lastMoved >= stillness)
            return false;
        gLoadEnded.wait_for(lock, kLookInterval);
        if (const std::chrono::nanoseconds usedNow = ProcessorTimeOfLoads(); usedNow != used) {
            used = usedNow;
            lastMoved = std::chrono::steady_clock::now();
        }
    }
    return true;
}

} // namespace platform
