/*
 * Picks a screen-saver reader: under the x11 video driver it opens its own Xlib connection and
 * queries the screen-saver extension on each call; otherwise, or when setup fails, a reader that
 * reports nothing.
 */
#include "platform/ScreenSaverState.h"

#include "platform/Video.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {
namespace {

class NoScreenSaver final : public ScreenSaverState {
public:
    // Every read fails, as if no saver were set and idle time unknown.
    bool ReadTimeout(int*) override { return false; }
    bool ReadIdleTime(uint32_t*) override { return false; }
    bool IsRunning() override { return false; }
};

class X11ScreenSaver final : public ScreenSaverState {
public:
    // Owns both; the destructor frees the info and closes the connection, and copying is deleted
    // so this happens once.
    X11ScreenSaver(Display* display, XScreenSaverInfo* info) : mDisplay(display), mInfo(info) {}
    ~X11ScreenSaver() override
    {
        XFree(mInfo);
        XCloseDisplay(mDisplay);
    }
    X11ScreenSaver(const X11ScreenSaver&) = delete;
    X11ScreenSaver& operator=(const X11ScreenSaver&) = delete;

    bool ReadTimeout(int* seconds) override
    {
        int timeout = 0;
        int interval = 0;
        int preferBlanking = 0;
        int allowExposures = 0;
        XGetScreenSaver(mDisplay, &timeout, &interval, &preferBlanking, &allowExposures);
        // A core timeout of 0, a failed query or a disabled saver all mean none will start.
        if (timeout <= 0 || !Query() || mInfo->state == ScreenSaverDisabled)
            return false;
        *seconds = timeout;
        return true;
    }

    bool ReadIdleTime(uint32_t* milliseconds) override
    {
        if (!Query())
            return false;
        *milliseconds = static_cast<uint32_t>(mInfo->idle);
        return true;
    }

    bool IsRunning() override { return Query() && mInfo->state == ScreenSaverOn; }

private:
    // Refreshes mInfo in place; each read calls it before using the fields.
    bool Query() { return XScreenSaverQueryInfo(mDisplay, DefaultRootWindow(mDisplay), mInfo) != 0; }

    Display* mDisplay;
    XScreenSaverInfo* mInfo;
};

std::unique_ptr<ScreenSaverState> OpenX11ScreenSaver()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    XScreenSaverInfo* info = nullptr;
    // Info is allocated only when the server has the extension; otherwise the connection is
    // closed.
    if (XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        info = XScreenSaverAllocInfo();
    if (!info) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11ScreenSaver>(display, info);
}

} // namespace

std::unique_ptr<ScreenSaverState> OpenScreenSaverState()
{
    std::unique_ptr<ScreenSaverState> state;
    if (VideoDriverName() == "x11")
        state = OpenX11ScreenSaver();
    if (!state)
        state = std::make_unique<NoScreenSaver>();
    return state;
}

} // namespace platform
