#include "platform/CloseSignals.h"

#include "platform/BoxProcess.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

// Lock-free, so the handler may set it.
std::atomic<bool> gCloseRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteCloseRequest(int)
{
    gCloseRequested.store(true);
    EndBoxProcess();
}

} // namespace

void InstallCloseSignals()
{
    struct sigaction action = {};
    action.sa_handler = NoteCloseRequest;
    sigemptyset(&action.sa_mask);
    // Interrupted waits go on: the request is taken at the next poll.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TakeCloseSignal()
{
    return gCloseRequested.exchange(false);
}

bool IsCloseSignalPending()
{
    return gCloseRequested.load();
}

} // namespace platform
