#include "platform/CloseSignals.h"

#include "platform/BoxProcess.h"
#include "platform/LibraryPreload.h"
#include "platform/Thread.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace platform {
namespace {

// How long the libraries loading after a close request may stand still
// before the run is taken to hang on them.
constexpr auto kLoadStillnessOnClose = std::chrono::seconds(2);

// The close signal not yet taken (0 for none), and the last one to come.
// Lock-free, so the handler may set them.
std::atomic<int> gPendingCloseSignal{0};
std::atomic<int> gLastCloseSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Posted by the handler at each request: the handler itself can only note.
sem_t gCloseRequestCame;
// Posted by the thread that watches the loads once its start is over.
sem_t gWatcherStarted;

// As the signal's default disposition ends a process, so that whoever
// started the program sees it killed by that signal. Safe in its handler.
[[noreturn]] void EndAsSignalled(int signal)
{
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    // Its own handler blocks it until it returns.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void NoteCloseRequest(int signal)
{
    // The first request is not taken yet: the run does not answer.
    if (gPendingCloseSignal.exchange(signal) != 0)
        EndAsSignalled(signal);
    gLastCloseSignal.store(signal);
    EndBoxProcess();
    sem_post(&gCloseRequestCame);
}

// Until a request is taken, loads that begin meanwhile keep the run from
// answering it as much as those that had begun, as when it came early in
// the start.
void WatchForLoadsOnClose()
{
    sem_post(&gWatcherStarted);
    while (true) {
        if (sem_wait(&gCloseRequestCame) != 0)
            continue;
        do {
            if (!WaitForLibraryLoads(kLoadStillnessOnClose))
                EndAsSignalled(gLastCloseSignal.load());
        } while (WaitForALibraryLoad(IsCloseSignalPending));
    }
}

} // namespace

void InstallCloseSignals()
{
    sem_init(&gCloseRequestCame, 0, 0);
    sem_init(&gWatcherStarted, 0, 0);
    // Through its start before any library loads: a thread's start takes the
    // loader's lock, which a load that hangs keeps.
    StartThread(WatchForLoadsOnClose).detach();
    while (sem_wait(&gWatcherStarted) != 0)
        continue;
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
    return gPendingCloseSignal.exchange(0) != 0;
}

bool IsCloseSignalPending()
{
    return gPendingCloseSignal.load() != 0;
}

void EndProcessAtOnce(int code)
{
    if (const int signal = gLastCloseSignal.load(); signal != 0)
        EndAsSignalled(signal);
    std::fflush(stdout);
    _exit(code);
}

} // namespace platform
