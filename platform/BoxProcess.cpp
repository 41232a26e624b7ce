#include "platform/BoxProcess.h"

#include "platform/CloseSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <new>

namespace platform {
namespace {

// In memory shared with the box's process, so that the program and the box
// learn of each other whichever comes first: the box writes its process
// number, the program's close request sets the flag.
struct SharedBoxState {
    std::atomic<pid_t> process{0};
    std::atomic<bool> endRequested{false};
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

std::mutex gBoxLock;
std::atomic<SharedBoxState*> gSharedBox{nullptr};
std::atomic<bool> gBoxShowing{false};
// Written before gBoxShowing is set, read in the child of a fork.
pthread_t gBoxThread;
pid_t gBoxOwner = 0;

// Runs in every child that fork makes; only the showing thread's are boxes.
void BindBoxToProgram()
{
    if (!gBoxShowing.load() || !pthread_equal(pthread_self(), gBoxThread))
        return;
    // The program's handlers only note a close request, which this process
    // never takes: it ends by them instead.
    RestoreCloseSignalDefaults();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SharedBoxState* shared = gSharedBox.load();
    if (shared != nullptr)
        shared->process.store(getpid());
    // The program may have gone, or been asked to close, before this process
    // could tell it where it is.
    if (getppid() != gBoxOwner || (shared != nullptr && shared->endRequested.load()))
        _exit(1);
}

void PrepareBoxState()
{
    void* memory = mmap(nullptr, sizeof(SharedBoxState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED)
        gSharedBox.store(new (memory) SharedBoxState);
    pthread_atfork(nullptr, nullptr, BindBoxToProgram);
}

} // namespace

BoxProcessScope::BoxProcessScope() : mOneAtATime(gBoxLock)
{
    static std::once_flag prepared;
    std::call_once(prepared, PrepareBoxState);
    if (SharedBoxState* shared = gSharedBox.load()) {
        shared->process.store(0);
        shared->endRequested.store(false);
        // A request not yet taken ends the box as one made while it shows.
        if (IsCloseSignalPending())
            shared->endRequested.store(true);
    }
    gBoxThread = pthread_self();
    gBoxOwner = getpid();
    gBoxShowing.store(true);
}

BoxProcessScope::~BoxProcessScope()
{
    gBoxShowing.store(false);
    if (SharedBoxState* shared = gSharedBox.load())
        shared->process.store(0);
}

bool BoxProcessScope::WasEnded() const
{
    const SharedBoxState* shared = gSharedBox.load();
    return shared != nullptr && shared->endRequested.load();
}

void EndBoxProcess()
{
    SharedBoxState* shared = gSharedBox.load();
    if (shared == nullptr)
        return;
    shared->endRequested.store(true);
    const pid_t process = shared->process.load();
    if (process > 0)
        kill(process, SIGKILL);
}

} // namespace platform
