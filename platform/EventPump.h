#pragma once

#include "platform/WindowMessage.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Turns the desktop's events into window messages for the main loop: keys
// as virtual-key codes (Alt combinations as system keys), typed text as 8-bit
// characters, mouse buttons with double clicks, the wheel, activation, close,
// move, size, paint and display changes; the desktop's request to end the
// program arrives as WM_ENDSESSION. Timers set here add WM_TIMER messages
// whenever nothing else is waiting. Main thread only.
//
// While a pump exists its thread also shows the message boxes that other
// threads ask for, each time it polls.
class EventPump {
public:
    // Milliseconds from any start; drives timers and double clicks.
    using TickSource = std::function<uint32_t()>;

    static constexpr uint32_t kDoubleClickTimeMs = 500;
    // Largest distance on either axis between the two presses of a double click.
    static constexpr int kDoubleClickDistance = 2;

    // Without a tick source the pump reads SDL's millisecond counter.
    explicit EventPump(TickSource ticks = {});
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Takes the oldest waiting message; false when none is waiting. Never blocks.
    bool Poll(WindowMessage& message);
    // Blocks until the desktop has an event for the pump or the time is up;
    // timers do not end the wait. Without a desktop to wait on it sleeps.
    void WaitAtMost(uint32_t milliseconds);
    // Queues a message behind those already waiting.
    void Post(const WindowMessage& message);

    // A WM_TIMER (first parameter: id) for the window every interval; setting
    // an existing timer again restarts it. A late timer gives one message.
    void SetTimer(uint32_t window, uint32_t id, uint32_t intervalMs);
    void KillTimer(uint32_t window, uint32_t id);

    // Scales the pointer's motion over the window by the factor. Meanwhile
    // the desktop's pointer is held and hidden, and the positions reported
    // are the program's own, for it to draw a cursor there; the desktop's
    // pointer settings are never changed. A factor of 1 lets the pointer go
    // where the program's was. False when the desktop will not lend its
    // pointer: the motion is then not scaled.
    bool ScalePointerMotion(uint32_t window, double factor);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// Keeps mouse events coming while the pointer is outside the window (a drag
// that leaves it); false when the system refuses.
bool CaptureMouse(bool capture);

struct PointerState {
    int x = 0;              // relative to the window's client area
    int y = 0;
    bool overWindow = false; // the pointer is over this window, no other on top
};

PointerState QueryPointer(uint32_t window);

} // namespace platform
