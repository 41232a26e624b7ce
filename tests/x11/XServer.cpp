/*
 * Provides the X server the tests run on and the tools they use to look at it and act on it. A
 * global gtest environment starts a private Xvfb before the first test and points DISPLAY and SDL
 * at it. Connection wraps an Xlib display and syncs after its requests, so the server has handled
 * each one before the call returns. Lookups of windows that may vanish run with X errors ignored.
 * ClipboardOwner answers selection requests on its own connection from a thread, and StepUntil is
 * the bounded polling loop that the other helpers build on.
 */
#include "tests/x11/XServer.h"

#include "platform/Window.h"

// Before X11's headers, whose macros would rename parts of it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace x11_testing {
namespace {

constexpr int kStartTimeoutMs = 60'000;

// Reads one byte at a time until a newline, end of file, or 60 s without data. Each byte restarts
// the wait. Xvfb writing "1\n" gives "1".
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    char c = 0;
    while (poll(&waiting, 1, kStartTimeoutMs) == 1 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

// The test program's own server, which every test shows its windows on.
class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // An empty display means Xvfb failed; the ASSERT then returns before any variable is set.
        mServer = std::make_unique<XvfbServer>();
        ASSERT_FALSE(mServer->Display().empty());
        setenv("DISPLAY", mServer->Display().c_str(), 1);
        // Leaves programs started from here with only the X server to connect to.
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void TearDown() override { mServer.reset(); }

private:
    std::unique_ptr<XvfbServer> mServer;
};

// gtest owns the environment once it is registered during static initialisation. It runs SetUp
// before the first test and TearDown after the last.
[[maybe_unused]] ::testing::Environment* const gXServer = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

} // namespace

// Xvfb picks a free display itself and writes its number once it listens.
XvfbServer::XvfbServer()
{
    int ready[2];
    if (pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe for Xvfb's display number";
        return;
    }
    // The write end is inherited by Xvfb under the same number, and -displayfd tells Xvfb to write
    // the chosen display number to it.
    const std::string readyFd = std::to_string(ready[1]);
    // 1920 x 1080 at 24 bits gives "1920x1080x24".
    const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    const char* arguments[] = {"Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(),
                               "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    const int result = posix_spawnp(&mServer, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, an Xvfb that exits without writing gives end
    // of file at once rather than a 60 s wait.
    close(ready[1]);
    if (result != 0) {
        close(ready[0]);
        mServer = 0;
        ADD_FAILURE() << "Xvfb cannot be started (scripts/setup installs it)";
        return;
    }
    const std::string number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    if (number.empty())
        ADD_FAILURE() << "Xvfb gave no display number";
    else
        mDisplay = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (mServer == 0)
        return;
    kill(mServer, SIGTERM);
    waitpid(mServer, nullptr, 0);
}

// Zeroing mServer makes the destructor do nothing afterwards.
void XvfbServer::Kill()
{
    if (mServer == 0)
        return;
    kill(mServer, SIGKILL);
    waitpid(mServer, nullptr, 0);
    mServer = 0;
}

// An empty name passes nullptr, so Xlib uses DISPLAY, which SetUp points at the test server.
Connection::Connection(const std::string& display)
    : mDisplay(XOpenDisplay(display.empty() ? nullptr : display.c_str()))
{
    if (!mDisplay)
        ADD_FAILURE() << "no connection to the test's X server";
}

Connection::~Connection()
{
    if (mDisplay)
        XCloseDisplay(mDisplay);
}

WindowId Connection::Root() const
{
    return DefaultRootWindow(mDisplay);
}

WindowId Connection::CreateWindow(int x, int y, int width, int height, uint32_t colour)
{
    // No border; the last argument is the background pixel.
    const ::Window window = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), x, y,
                                                static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                                                colour);
    XMapWindow(mDisplay, window);
    XSync(mDisplay, False);
    return window;
}

void Connection::DestroyWindow(WindowId window)
{
    XDestroyWindow(mDisplay, window);
    XSync(mDisplay, False);
}

void Connection::ResizeWindow(WindowId window, int width, int height)
{
    XResizeWindow(mDisplay, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(mDisplay, False);
}

void Connection::GiveKeyboardTo(WindowId window)
{
    XSetInputFocus(mDisplay, window, RevertToParent, CurrentTime);
    XSync(mDisplay, False);
}

void Connection::MovePointer(int dx, int dy)
{
    // With no source or destination window, the move is relative to where the pointer is.
    XWarpPointer(mDisplay, None, None, 0, 0, 0, 0, dx, dy);
    XSync(mDisplay, False);
}

std::vector<uint32_t> Connection::Capture(WindowId window, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(mDisplay, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    // Rows follow each other, so the pixel at (column, row) is at row * width + column. With width
    // 4, column 3 of row 1 is at index 7. The mask drops the byte above the 24 colour bits.
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

namespace {

int IgnoreXError(_XDisplay*, XErrorEvent*)
{
    return 0;
}

// Windows may go while they are looked at: the errors that brings are no
// reason to end the test program, as they would by default.
class XErrorsIgnored {
public:
    explicit XErrorsIgnored(_XDisplay* display) : mDisplay(display)
    {
        // The sync first lets errors from earlier requests reach the previous handler. The one in
        // the destructor collects this scope's errors while they are still ignored. The handler is
        // process-wide in Xlib, not per display.
        XSync(mDisplay, False);
        mPreviousHandler = XSetErrorHandler(IgnoreXError);
    }
    ~XErrorsIgnored()
    {
        XSync(mDisplay, False);
        XSetErrorHandler(mPreviousHandler);
    }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    _XDisplay* mDisplay;
    XErrorHandler mPreviousHandler = nullptr;
};

} // namespace

WindowId Connection::WindowTitled(const std::string& title)
{
    const XErrorsIgnored ignored(mDisplay);
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    WindowId shown = 0;
    // Only the root's direct children are searched; these are the top-level windows.
    XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && shown == 0; ++i) {
        XWindowAttributes attributes{};
        // The title's bytes, whatever encoding the window gives them.
        XTextProperty name{};
        // The title is compared byte for byte over its nitems bytes, and only viewable windows
        // count. The loop stops at the first match.
        if (XGetWindowAttributes(mDisplay, children[i], &attributes) && attributes.map_state == IsViewable &&
            XGetWMName(mDisplay, children[i], &name) && name.value != nullptr &&
            title == std::string(reinterpret_cast<const char*>(name.value), name.nitems))
            shown = children[i];
        // Freed on every pass, even when a later check failed.
        if (name.value != nullptr)
            XFree(name.value);
    }
    if (children != nullptr)
        XFree(children);
    return shown;
}

bool Connection::ShowsWindowTitled(const std::string& title)
{
    return WindowTitled(title) != 0;
}

int Connection::WidthOf(WindowId window)
{
    const XErrorsIgnored ignored(mDisplay);
    XWindowAttributes attributes{};
    // A window that has gone makes the query fail, which gives 0.
    return XGetWindowAttributes(mDisplay, window, &attributes) ? attributes.width : 0;
}

bool Connection::PointerIsHeld()
{
    // A successful grab is released at once. Only AlreadyGrabbed means some other client holds the
    // pointer; any other refusal gives false.
    const int result = XGrabPointer(mDisplay, DefaultRootWindow(mDisplay), False, 0, GrabModeAsync, GrabModeAsync,
                                    None, None, CurrentTime);
    if (result == GrabSuccess)
        XUngrabPointer(mDisplay, CurrentTime);
    XSync(mDisplay, False);
    return result == AlreadyGrabbed;
}

PointerControl Connection::ReadPointerControl()
{
    PointerControl control;
    XGetPointerControl(mDisplay, &control.numerator, &control.denominator, &control.threshold);
    return control;
}

void Connection::SetScreenSaverTimeout(int seconds)
{
    // An interval of 0 with the given timeout; a timeout of 0 turns the saver off.
    XSetScreenSaver(mDisplay, seconds, 0, DefaultBlanking, DefaultExposures);
    XSync(mDisplay, False);
}

void Connection::ForceScreenSaver(bool on)
{
    XForceScreenSaver(mDisplay, on ? ScreenSaverActive : ScreenSaverReset);
    XSync(mDisplay, False);
}

void Connection::SuspendScreenSaver(bool suspend)
{
    XScreenSaverSuspend(mDisplay, suspend ? True : False);
    XSync(mDisplay, False);
}

bool Connection::ScreenSaverIsOn()
{
    XScreenSaverInfo info{};
    // False also when the screen saver extension gives no answer.
    return XScreenSaverQueryInfo(mDisplay, DefaultRootWindow(mDisplay), &info) != 0 && info.state == ScreenSaverOn;
}

unsigned long Connection::IdleTime()
{
    XScreenSaverInfo info{};
    // The result is not checked, so a failed query leaves the zeroed info and gives 0.
    XScreenSaverQueryInfo(mDisplay, DefaultRootWindow(mDisplay), &info);
    return info.idle;
}

namespace {

// The text as the requestor asked for it: UTF-8 and Latin-1 alike, since
// the tests' texts are ASCII; the list of the forms it comes in; or none.
void AnswerRequest(_XDisplay* display, const std::string& text, const XSelectionRequestEvent& request)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    // A requestor of the oldest kind names no property: the target is it.
    const Atom property = request.property != None ? request.property : request.target;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = property;
    if (request.target == targets) {
        const Atom forms[] = {targets, utf8, XA_STRING};
        // TARGETS is answered with an array of atoms in format 32.
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(forms), static_cast<int>(std::size(forms)));
    } else if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    } else {
        // A property of None tells the requestor that the form asked for is refused.
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    // The reply is flushed here because Serve does not flush before it polls.
    XFlush(display);
}

} // namespace

ClipboardOwner::ClipboardOwner(std::string text) : mDisplay(XOpenDisplay(nullptr)), mText(std::move(text))
{
    if (!mDisplay) {
        ADD_FAILURE() << "no connection to the test's X server";
        return;
    }
    const Atom clipboard = XInternAtom(mDisplay, "CLIPBOARD", False);
    // An unmapped 1 x 1 window serves only to own the selection.
    mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(mDisplay, clipboard, mWindow, CurrentTime);
    // The owner is read back because setting it gives no result of its own.
    mHolds = XGetSelectionOwner(mDisplay, clipboard) == mWindow;
    // The thread starts last, after every member it reads is set. The display is used by this
    // thread alone until it has been joined.
    mServer = std::thread([this] { Serve(); });
}

ClipboardOwner::~ClipboardOwner()
{
    // Serve checks the flag at least every 20 ms. The display is closed only after the join,
    // because the thread uses it.
    mStop = true;
    if (mServer.joinable())
        mServer.join();
    if (mDisplay)
        XCloseDisplay(mDisplay);
}

void ClipboardOwner::Serve()
{
    pollfd connection{ConnectionNumber(mDisplay), POLLIN, 0};
    while (!mStop) {
        // Every queued event is handled before polling. Once the queue is empty, poll wakes when
        // the connection has data, and the 20 ms timeout lets mStop be checked.
        while (XPending(mDisplay) > 0) {
            XEvent event;
            XNextEvent(mDisplay, &event);
            if (event.type == SelectionRequest)
                AnswerRequest(mDisplay, mText, event.xselectionrequest);
        }
        poll(&connection, 1, 20);
    }
}

WindowId X11WindowOf(const platform::Window& window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in before it fills the rest.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window.Handle(), &info) ? info.info.x11.window : 0;
}

bool StepUntil(const std::function<bool()>& condition, const std::function<void()>& step, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before each step, so one that already holds returns true with no
    // step. After a step the condition is tested again before the deadline, so a step that
    // finishes late can still succeed. Steps are at least 1 ms apart.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace x11_testing
