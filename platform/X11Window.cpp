/*
 * Gives the platform layer X11-level control over SDL's windows: finding the X11 window behind an
 * SDL window, moving it inside another program's window, resizing it in place, lifting the
 * connection's screen-saver suspension and queueing an unmap notice the server will not send. Each
 * operation first asks SDL for the window-manager info through WindowInfo, and does nothing or
 * fails when the window is not an X11 one. A process-wide set of tolerated window numbers, guarded
 * by a mutex, feeds an error handler installed by the first TolerateX11Errors call. Errors naming
 * those windows are dropped, and all others go to the handler that was in place before.
 */
#include "platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <charconv>
#include <iterator>
#include <mutex>
#include <set>

namespace platform {
namespace {

// Both TolerateX11Errors and HandleX11Error take this lock before touching the set, so adding a
// window while an error is handled is serialised.
std::mutex gToleratedLock;
std::set<XID> gToleratedWindows;
// The handler replaced on the first tolerated window, kept so that errors about other resources
// still reach it.
XErrorHandler gPreviousHandler = nullptr;

int HandleX11Error(Display* display, XErrorEvent* error)
{
    {
        // The lock is held only for the lookup and is released before forwarding, so the previous
        // handler never runs with it held.
        std::lock_guard lock(gToleratedLock);
        if (gToleratedWindows.contains(error->resourceid))
            return 0;
    }
    // With no earlier handler, an untolerated error is dropped as well (return 0).
    return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

// As X11's tools print window numbers.
std::string WindowNumberText(uint64_t window)
{
    // 24 characters hold the at most 16 hex digits of a uint64_t, so to_chars cannot run out of
    // room; 44040197 becomes "0x2a00005".
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), window, 16).ptr;
    return "0x" + std::string(std::begin(digits), end);
}

bool WindowInfo(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL_GetWindowWMInfo wants the caller's compiled SDL version filled in first, otherwise the
    // call fails.
    SDL_VERSION(&info.version);
    // False for any other video subsystem, which is how every function below declines to act on
    // non-X11 windows.
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

uint64_t X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    return WindowInfo(window, info) ? info.info.x11.window : 0;
}

void TolerateX11Errors(uint64_t window)
{
    std::lock_guard lock(gToleratedLock);
    if (gToleratedWindows.empty())
        gPreviousHandler = XSetErrorHandler(HandleX11Error);
    gToleratedWindows.insert(static_cast<XID>(window));
}

void ExpectX11Unmap(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, info))
        return;
    // An UnmapNotify whose event and window are both this window, pushed onto the front of SDL's
    // own connection queue, so SDL's wait for the unmap ends even though the server will never
    // report one.
    XEvent event{};
    event.type = UnmapNotify;
    event.xunmap.display = info.info.x11.display;
    event.xunmap.event = info.info.x11.window;
    event.xunmap.window = info.info.x11.window;
    XPutBackEvent(info.info.x11.display, &event);
}

bool EmbedInX11Window(SDL_Window* window, uint64_t parent, std::string* error)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, info)) {
        *error = "only an X11 desktop lets a window be drawn inside another program's";
        return false;
    }
    Display* display = info.info.x11.display;
    // The host may close its window at any moment, which takes this one with it.
    TolerateX11Errors(parent);
    // This window too: once reparented it is destroyed along with the host, while requests for it
    // may still be on their way.
    TolerateX11Errors(info.info.x11.window);
    const auto hostWindow = static_cast<::Window>(parent);
    XWindowAttributes host;
    if (XGetWindowAttributes(display, hostWindow, &host) == 0) {
        *error = "the window " + WindowNumberText(parent) + " does not exist";
        return false;
    }
    // The desktop itself is no program's window, and would be covered whole.
    if (host.root == hostWindow) {
        *error = "the window " + WindowNumberText(parent) + " is the desktop's root window";
        return false;
    }
    // SDL is given the host's size first, so its own record matches the area this window will
    // cover.
    SDL_SetWindowSize(window, host.width, host.height);
    // Placed at (0, 0) inside the host, so together with the size above it covers the host
    // exactly.
    XReparentWindow(display, info.info.x11.window, static_cast<::Window>(parent), 0, 0);
    // XSync waits until the server has processed the reparent, so an error about a vanished host
    // arrives, and is tolerated, before this returns.
    XSync(display, False);
    return true;
}

void ResizeX11Window(SDL_Window* window, int width, int height)
{
    SDL_SysWMinfo info;
    // Zero or negative sizes are skipped, since X11 rejects a window dimension of 0.
    if (width <= 0 || height <= 0 || !WindowInfo(window, info))
        return;
    XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // Flushed rather than synced: the request is sent without waiting for the server's answer.
    XFlush(info.info.x11.display);
}

void ResumeX11ScreenSaver(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, info))
        return;
    Display* display = info.info.x11.display;
    int eventBase = 0;
    int errorBase = 0;
    // Without the screen-saver extension on the server there is no suspension to lift.
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return;
    // The server counts a connection's suspensions; one that holds none ignores this.
    XScreenSaverSuspend(display, False);
    XFlush(display);
}

} // namespace platform
