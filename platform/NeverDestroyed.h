#pragma once

#include <utility>

namespace platform {

// Holds a process-wide object that is never destroyed. The process's exit,
// however it is reached (a library's exit() as much as the program's own),
// ends static objects in an order of its own while other threads may still
// be at work: a table whose destructor would reach the renderer, the fonts,
// the sounds or another such object must outlive them all. Its memory stays
// reachable to the end, so a leak checker does not count it.
template <typename T>
class NeverDestroyed {
public:
    template <typename... Arguments>
    explicit NeverDestroyed(Arguments&&... arguments) : mObject(std::forward<Arguments>(arguments)...)
    {
    }
    ~NeverDestroyed() {}
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& operator*() { return mObject; }
    T* operator->() { return &mObject; }

private:
    union {
        T mObject;
    };
};

} // namespace platform
