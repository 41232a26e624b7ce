#include "platform/GLContextLock.h"

#include "platform/Thread.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Kept apart from the lock so the threads that have had the context can
// find it when they end.
struct GLContextLock::State : std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::condition_variable changed;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;     // null once the lock is gone
    std::thread::id holder;              // holds the lock
    int depth = 0;
    std::thread::id bound;               // the context is current there
    std::vector<std::thread::id> users;  // living threads that have had the context
    int waiting = 0;                     // threads waiting in Lock
    bool asked = false;                  // a thread waits for the context elsewhere
    std::function<void()> beforeLettingGo;

    bool FreeFor(std::thread::id thread) const
    {
        return depth == 0 && (bound == std::thread::id() || bound == thread);
    }
    bool BoundToAnotherIdleThread(std::thread::id thread) const
    {
        return depth == 0 && bound != std::thread::id() && bound != thread;
    }
    bool ShouldLetGo() const { return waiting > 0 || asked || users.size() > 1; }

    // Take and LetGo run with the mutex held; LetGo on the thread the
    // context is current on.
    void Take(std::thread::id thread);
    void LetGo();
    void ThreadEnded(std::thread::id thread);
};

namespace {

// Set as the calling thread's record ends. Trivially destructible, so it can
// still be read after that, as the process's exit may take the lock again
// once the main thread's record has ended.
thread_local bool tRecordEnded = false;

// What the calling thread does when it ends: let go of the contexts it has
// had and of SDL's data for it (SDL frees that by itself only for the threads
// it started).
class ThreadRecord {
public:
    ~ThreadRecord()
    {
        tRecordEnded = true;
        // The main thread's record ends only with the process, which needs no
        // context let go of: that would call GL while the process ends, maybe
        // from inside a call that holds the lock.
        if (CurrentThreadId() == static_cast<uint64_t>(getpid()))
            return;
        for (const std::weak_ptr<GLContextLock::State>& entry : mStates)
            if (const std::shared_ptr<GLContextLock::State> state = entry.lock())
                state->ThreadEnded(std::this_thread::get_id());
        SDL_TLSCleanup();
    }

    void Add(const std::shared_ptr<GLContextLock::State>& state)
    {
        // Locks that are gone need nothing more of this thread.
        std::erase_if(mStates, [](const std::weak_ptr<GLContextLock::State>& entry) { return entry.expired(); });
        mStates.push_back(state);
    }

private:
    std::vector<std::weak_ptr<GLContextLock::State>> mStates;
};

thread_local ThreadRecord tThreadRecord;

} // namespace

void GLContextLock::State::Take(std::thread::id thread)
{
    holder = thread;
    depth = 1;
    if (bound == thread)
        return;
    SDL_GL_MakeCurrent(window, context);
    bound = thread;
    if (std::find(users.begin(), users.end(), thread) == users.end()) {
        users.push_back(thread);
        if (!tRecordEnded)
            tThreadRecord.Add(shared_from_this());
    }
}

void GLContextLock::State::LetGo()
{
    if (context) {
        // Everything issued here must reach the driver before another thread
        // draws.
        if (beforeLettingGo)
            beforeLettingGo();
        glFlush();
        SDL_GL_MakeCurrent(window, nullptr);
    }
    bound = std::thread::id();
    asked = false;
}

void GLContextLock::State::ThreadEnded(std::thread::id thread)
{
    {
        std::lock_guard lock(mutex);
        users.erase(std::remove(users.begin(), users.end(), thread), users.end());
        if (bound == thread)
            LetGo();
    }
    changed.notify_all();
}

GLContextLock::GLContextLock(SDL_Window* window, void* context) : mState(std::make_shared<State>())
{
    mState->window = window;
    mState->context = context;
}

GLContextLock::~GLContextLock()
{
    std::unique_lock lock(mState->mutex);
    const std::thread::id self = std::this_thread::get_id();
    ++mState->waiting;
    mState->changed.wait(lock, [&] { return mState->FreeFor(self); });
    --mState->waiting;
    mState->beforeLettingGo = nullptr;
    if (mState->bound == self)
        mState->LetGo();
    mState->context = nullptr;
}

void GLContextLock::Lock()
{
    std::unique_lock lock(mState->mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (mState->holder == self) {
        ++mState->depth;
        return;
    }
    // Waiting counts as asking: whoever has the context lets go of it at its
    // next Unlock.
    ++mState->waiting;
    mState->changed.wait(lock, [&] { return mState->FreeFor(self); });
    --mState->waiting;
    mState->Take(self);
}

bool GLContextLock::LockUnlessBoundElsewhere()
{
    std::unique_lock lock(mState->mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (mState->holder == self) {
        ++mState->depth;
        return true;
    }
    ++mState->waiting;
    mState->changed.wait(lock, [&] { return mState->FreeFor(self) || mState->BoundToAnotherIdleThread(self); });
    --mState->waiting;
    if (!mState->FreeFor(self)) {
        mState->asked = true;
        return false;
    }
    mState->Take(self);
    return true;
}

void GLContextLock::Unlock()
{
    {
        std::lock_guard lock(mState->mutex);
        if (--mState->depth > 0)
            return;
        mState->holder = std::thread::id();
        if (mState->ShouldLetGo())
            mState->LetGo();
    }
    mState->changed.notify_all();
}

void GLContextLock::HandOver()
{
    {
        std::lock_guard lock(mState->mutex);
        if (mState->bound != std::this_thread::get_id() || mState->depth > 0)
            return;
        mState->LetGo();
    }
    mState->changed.notify_all();
}

void GLContextLock::SetBeforeLettingGo(std::function<void()> call)
{
    std::lock_guard lock(mState->mutex);
    mState->beforeLettingGo = std::move(call);
}

void GLContextLock::HandOverIfAsked()
{
    {
        std::lock_guard lock(mState->mutex);
        if (mState->bound != std::this_thread::get_id() || mState->depth > 0 || !mState->ShouldLetGo())
            return;
        mState->LetGo();
    }
    mState->changed.notify_all();
}

} // namespace platform
