#pragma once

#include <mutex>

namespace platform {

// The video library shows a message box in a process of its own, forked
// while the box is asked for. For as long as a scope lives, the process its
// thread forks for a box ends with the program, however the program ends
// (even killed outright), and ends at once when the program is asked to
// close. One box at a time.
class BoxProcessScope {
public:
    BoxProcessScope();
    ~BoxProcessScope();
    BoxProcessScope(const BoxProcessScope&) = delete;
    BoxProcessScope& operator=(const BoxProcessScope&) = delete;

    // True once the program was asked to close while the scope lived: its box
    // was ended unread, whatever the video library says of it.
    bool WasEnded() const;

private:
    std::lock_guard<std::mutex> mOneAtATime;
};

// Ends the box now shown, and the one about to be shown; safe in a signal
// handler. The close signals call it.
void EndBoxProcess();

} // namespace platform
