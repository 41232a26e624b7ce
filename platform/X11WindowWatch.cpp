/*
 * Follows one window over a second X connection of its own, so its structure events can be polled
 * without touching SDL's event queue. Start selects structure events, reads the starting size, and
 * hands the display to Connection, which closes it when the watch is destroyed. Size and IsGone
 * both drain pending events first: ConfigureNotify updates the remembered size and DestroyNotify
 * sets the gone flag.
 */
#include "platform/X11WindowWatch.h"

#include <X11/Xlib.h>

namespace platform {

struct X11WindowWatch::Connection {
    explicit Connection(Display* display) : display(display) {}
    // The watch owns this, so the private connection lives exactly as long as the watch does.
    ~Connection() { XCloseDisplay(display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;
};

std::unique_ptr<X11WindowWatch> X11WindowWatch::Start(uint64_t window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    // Wrapped at once so every early return below closes the display.
    auto connection = std::make_unique<Connection>(display);
    const auto id = static_cast<::Window>(window);
    // Selected before the size is read, so no change falls between the two.
    XSelectInput(display, id, StructureNotifyMask);
    XWindowAttributes attributes;
    // 0 when no such window exists; the connection is then closed on the way out and null is
    // returned.
    if (XGetWindowAttributes(display, id, &attributes) == 0)
        return nullptr;
    return std::unique_ptr<X11WindowWatch>(
        new X11WindowWatch(std::move(connection), window, attributes.width, attributes.height));
}

X11WindowWatch::X11WindowWatch(std::unique_ptr<Connection> connection, uint64_t window, int width, int height)
    : mConnection(std::move(connection)), mWindow(window), mWidth(width), mHeight(height)
{
}

X11WindowWatch::~X11WindowWatch() = default;

void X11WindowWatch::ReadEvents()
{
    Display* display = mConnection->display;
    // XPending does not block, so the loop ends as soon as nothing more has been reported and
    // asking never waits on the server.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Only events about the watched window count; a host resized to 800x600 sends
        // ConfigureNotify with those sizes, which Size then reports.
        if (event.type == ConfigureNotify && event.xconfigure.window == mWindow) {
            mWidth = event.xconfigure.width;
            mHeight = event.xconfigure.height;
        } else if (event.type == DestroyNotify && event.xdestroywindow.window == mWindow) {
            // Never cleared again; size events after this change nothing IsGone reports.
            mGone = true;
        }
    }
}

void X11WindowWatch::Size(int* width, int* height)
{
    ReadEvents();
    *width = mWidth;
    *height = mHeight;
}

bool X11WindowWatch::IsGone()
{
    ReadEvents();
    return mGone;
}

} // namespace platform
