// Preloaded into a program (LD_PRELOAD), holds back the start of the first
// thread the program makes by the milliseconds HOLD_FIRST_THREAD names, as a
// busy machine may leave a new thread waiting for its turn: the thread that
// made it goes on meanwhile, and whatever it begins comes first.
#include "LoadMark.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

struct HeldStart {
    void* (*start)(void*);
    void* argument;
    std::chrono::milliseconds hold;
};

std::atomic<bool> gFirstMade{false};

void* StartWhenHeld(void* held)
{
    const HeldStart start = *static_cast<HeldStart*>(held);
    delete static_cast<HeldStart*>(held);
    std::this_thread::sleep_for(start.hold);
    return start.start(start.argument);
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    static const auto next = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    const char* hold = std::getenv("HOLD_FIRST_THREAD");
    if (hold == nullptr || gFirstMade.exchange(true))
        return next(thread, attributes, start, argument);
    auto* held = new HeldStart{start, argument, std::chrono::milliseconds(std::atoi(hold))};
    const int result = next(thread, attributes, StartWhenHeld, held);
    if (result != 0)
        delete held;
    return result;
}
