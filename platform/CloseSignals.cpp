#include "platform/CloseSignals.h"

#include "platform/BoxProcess.h"
#include "platform/LibraryPreload.h"
#include "platform/Thread.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// How long the libraries loading after a close request may stand still
// before the run is taken to hang on them.
constexpr auto kLoadStillnessOnClose = std::chrono::seconds(2);
// How long a close request may go untaken before another one shows that the
// run cannot answer. Signals that come together, as a launcher that signals
// both the program and its process group delivers them, ask once.
constexpr auto kTimeToTakeARequest = std::chrono::seconds(1);

// The desktop's log-out and a launcher's stop, Ctrl+C, and the hang-up of
// the terminal or session the program was started from.
constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

// When the request not yet taken came, on the monotonic clock in
// nanoseconds (0 for none), and the last close signal to come. Lock-free,
// so the handler may set them.
std::atomic<std::int64_t> gUntakenRequestTime{0};
std::atomic<int> gLastCloseSignal{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
// Posted by the handler at each request: the handler itself can only note.
sem_t gCloseRequestCame;
// Posted by the thread that watches the loads once its start is over.
sem_t gWatcherStarted;

// Safe in a signal handler. Counted from the system's start, so never 0.
std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

sighandler_t CurrentHandler(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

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
    gLastCloseSignal.store(signal);
    EndBoxProcess();
    const std::int64_t now = MonotonicNanoseconds();
    std::int64_t untakenSince = 0;
    if (gUntakenRequestTime.compare_exchange_strong(untakenSince, now)) {
        sem_post(&gCloseRequestCame);
        return;
    }
    // The run has left the request before this one untaken for long: it
    // does not answer.
    if (now - untakenSince >= std::chrono::nanoseconds(kTimeToTakeARequest).count())
        EndAsSignalled(signal);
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
    for (const int signal : kCloseSignals) {
        // Started to outlive its terminal (nohup), the run is not to end with it.
        if (signal == SIGHUP && CurrentHandler(SIGHUP) == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

void RestoreCloseSignalDefaults()
{
    for (const int signal : kCloseSignals)
        if (CurrentHandler(signal) == NoteCloseRequest)
            ::signal(signal, SIG_DFL);
}

bool TakeCloseSignal()
{
    return gUntakenRequestTime.exchange(0) != 0;
}

bool IsCloseSignalPending()
{
    return gUntakenRequestTime.load() != 0;
}

void EndProcessAtOnce(int code)
{
    if (const int signal = gLastCloseSignal.load(); signal != 0)
        EndAsSignalled(signal);
    EndProcessWithCode(code);
}

void EndProcessWithCode(int code)
{
    std::fflush(stdout);
    _exit(code);
}

} // namespace platform
