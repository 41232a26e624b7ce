#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// The process's nice value when the program started: the level called Normal.
int BaseNiceValue()
{
    static const int base = [] {
        errno = 0;
        const int value = getpriority(PRIO_PROCESS, 0);
        return errno == 0 ? value : 0;
    }();
    return base;
}

int Steps(ThreadPriority priority)
{
    switch (priority) {
    case ThreadPriority::Normal: return 0;
    case ThreadPriority::AboveNormal: return 1;
    case ThreadPriority::Highest: return 2;
    }
    return 0;
}

} // namespace

bool SetCurrentThreadPriority(ThreadPriority priority)
{
    // On Linux the nice value is per thread when addressed by thread id.
    const int nice = BaseNiceValue() - Steps(priority);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) == 0;
}

} // namespace platform
