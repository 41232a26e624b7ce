#include "platform/LostDisplay.h"

#include "platform/CloseSignals.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<LostDisplayEnding> gEnding{nullptr};
std::atomic<pid_t> gProgram{0};
std::atomic<bool> gLost{false};

[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        pause();
}

// Xlib takes a return from here as leave to end the process itself.
int EndForLostConnection(Display* display)
{
    if (getpid() != gProgram.load())
        _exit(1);
    if (gLost.exchange(true))
        WaitForTheEnd();
    if (const LostDisplayEnding ending = gEnding.load())
        ending(DisplayString(display));
    EndProcessWithCode(1);
}

} // namespace

void EndRunOnLostDisplay(LostDisplayEnding ending)
{
    gEnding.store(ending);
    gProgram.store(getpid());
    XSetIOErrorHandler(EndForLostConnection);
}

bool IsDisplayLost()
{
    return gLost.load();
}

} // namespace platform
