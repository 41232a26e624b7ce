#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "tests/support/ProgramRun.h"

struct _XDisplay;

namespace platform {
class Window;
}

// Each test program runs on an X server of its own: Xvfb with one screen of
// 1920 x 1080 and no window manager, started before the first test (DISPLAY,
// and SDL's video driver, then point at it) and stopped after the last.
// Xlib stays inside this file's own code: its names clash with the program's.
namespace x11_testing {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

using WindowId = unsigned long;

// The desktop's pointer settings (acceleration and its threshold).
struct PointerControl {
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    bool operator==(const PointerControl&) const = default;
};

// A connection of the test's own to the server. Each request is carried out
// by the server before the call returns.
class Connection {
public:
    // To the test program's server, or to the display named.
    explicit Connection(const std::string& display = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    WindowId Root() const;
    // A mapped window with a plain background.
    WindowId CreateWindow(int x, int y, int width, int height, uint32_t colour);
    void DestroyWindow(WindowId window);
    void GiveKeyboardTo(WindowId window);
    // The desktop's pointer moved by so much, as a hand on the mouse does.
    void MovePointer(int dx, int dy);
    // The pixels (0x00RRGGBB, rows from the top) of a rectangle of the
    // window as the server shows it; empty when it cannot be read.
    std::vector<uint32_t> Capture(WindowId window, int x, int y, int width, int height);
    // The top-level window of that title on the screen; 0 when none is.
    WindowId WindowTitled(const std::string& title);
    // Whether a top-level window of that title is on the screen.
    bool ShowsWindowTitled(const std::string& title);
    // The window's width in pixels; 0 when it has gone.
    int WidthOf(WindowId window);
    // Whether some program holds the pointer: this connection cannot grab it.
    bool PointerIsHeld();
    PointerControl ReadPointerControl();
    void ResizeWindow(WindowId window, int width, int height);
    // The server's own screen saver: its idle time (0: never), and turned on or off at once.
    void SetScreenSaverTimeout(int seconds);
    void ForceScreenSaver(bool on);
    // Kept from starting for as long as this connection asks, as a video player does.
    void SuspendScreenSaver(bool suspend);
    bool ScreenSaverIsOn();
    // Milliseconds since the last input on the server.
    unsigned long IdleTime();

private:
    _XDisplay* mDisplay;
};

// Another program holding the clipboard with a text, as an editor does once
// something is copied in it: from a thread of its own it hands the text to
// each program that asks for it, whole in one reply, until it is dropped.
class ClipboardOwner {
public:
    // On the test program's server; the text in UTF-8.
    explicit ClipboardOwner(std::string text);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // Whether it took the clipboard.
    bool Holds() const { return mHolds; }

private:
    void Serve();

    _XDisplay* mDisplay;
    WindowId mWindow = 0;
    std::string mText;
    bool mHolds = false;
    std::atomic<bool> mStop{false};
    std::thread mServer;
};

// An Xvfb of the caller's own, with one screen of 1920 x 1080, listening
// once it is made; it ends with the object.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"; empty when it could not be started (the failure is reported).
    const std::string& Display() const { return mDisplay; }
    // Ends it at once, as a server crash or a dropped link ends a display
    // under the programs shown there.
    void Kill();

private:
    pid_t mServer = 0;
    std::string mDisplay;
};

// The X11 window under the platform's window; 0 when there is none.
WindowId X11WindowOf(const platform::Window& window);

// Calls the step until the condition holds, at most for the time (real time:
// the server answers when it does); answers the condition.
bool StepUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               std::chrono::seconds limit = testing_support::kProgramPatience);

} // namespace x11_testing
