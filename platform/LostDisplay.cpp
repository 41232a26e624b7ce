#include "platform/LostDisplay.h"

#include "platform/CloseSignals.h"
#include "platform/NeverDestroyed.h"
#include "platform/Thread.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::atomic<LostDisplayEnding> gEnding{nullptr};
std::atomic<pid_t> gProgram{0};
// The thread running the ending, 0 before.
std::atomic<uint64_t> gEndingThread{0};
std::atomic<bool> gLost{false};

std::mutex gProgramWindowsLock;
// Read by a handler that may run while the process exits.
NeverDestroyed<std::vector<uint64_t>> gProgramWindows;

bool IsProgramWindow(uint64_t window)
{
    std::lock_guard lock(gProgramWindowsLock);
    return std::find(gProgramWindows->begin(), gProgramWindows->end(), window) != gProgramWindows->end();
}

[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        pause();
}

// A process forked from the program (a message box's) ends at once and
// silently, before it takes any lock that the fork may have copied held.
void EndIfForked()
{
    if (getpid() != gProgram.load())
        _exit(1);
}

[[noreturn]] void EndRun(const std::string& cause)
{
    const uint64_t self = CurrentThreadId();
    uint64_t endingThread = 0;
    if (!gEndingThread.compare_exchange_strong(endingThread, self)) {
        // The ending itself met the display, which would wait for itself.
        if (endingThread == self)
            EndProcessWithCode(1);
        WaitForTheEnd();
    }
    gLost.store(true);
    if (const LostDisplayEnding ending = gEnding.load()) {
        // Whatever it met, the process ends: unwinding into Xlib would run
        // on with a display that is gone.
        try {
            ending(cause);
        } catch (...) {
        }
    }
    EndProcessWithCode(1);
}

// Xlib takes a return from here as leave to end the process itself.
int EndForLostConnection(Display* display)
{
    EndIfForked();
    EndRun(std::string("The display ") + DisplayString(display) + " closed");
}

// The request as Xlib's own report names it; an extension's by its numbers.
std::string RequestName(Display* display, const XErrorEvent& error)
{
    const std::string number = std::to_string(error.request_code);
    constexpr unsigned char kFirstExtensionRequest = 128;
    if (error.request_code >= kFirstExtensionRequest)
        return "request " + number + "." + std::to_string(error.minor_code);
    char name[128] = {};
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), ("request " + number).c_str(), name, sizeof name);
    return name;
}

// Neither looks anything up at the server: a handler may make no request.
std::string CauseOfError(Display* display, const XErrorEvent& error)
{
    const bool windowGone = error.error_code == BadWindow || error.error_code == BadDrawable;
    if (windowGone && IsProgramWindow(error.resourceid))
        return "The window was closed by another program";
    char text[256] = {};
    XGetErrorText(display, error.error_code, text, sizeof text);
    return std::string("The display ") + DisplayString(display) + " refused a request (" +
           RequestName(display, error) + "): " + text;
}

// Every error that reaches here would have ended the process through Xlib's
// own handler: those that are expected, the program tolerates on the way.
int EndForRefusedRequest(Display* display, XErrorEvent* error)
{
    EndIfForked();
    EndRun(CauseOfError(display, *error));
}

} // namespace

void EndRunOnLostDisplay(LostDisplayEnding ending)
{
    gEnding.store(ending);
    gProgram.store(getpid());
    XSetIOErrorHandler(EndForLostConnection);
    XSetErrorHandler(EndForRefusedRequest);
}

void NoteProgramWindow(uint64_t window)
{
    std::lock_guard lock(gProgramWindowsLock);
    gProgramWindows->push_back(window);
}

void ForgetProgramWindow(uint64_t window)
{
    std::lock_guard lock(gProgramWindowsLock);
    std::erase(*gProgramWindows, window);
}

bool IsDisplayLost()
{
    return gLost.load();
}

} // namespace platform
