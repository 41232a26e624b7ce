#pragma once

#include <functional>
#include <memory>

struct SDL_Window;

namespace platform {

// The lock of the one OpenGL context, which can be current on one thread at a
// time. It is re-entrant. The outermost Lock makes the context current on the
// calling thread unless it already is; the outermost Unlock leaves it current
// there, so a thread that draws frame after frame binds it once, and lets go
// of it only when another thread asks:
// - a thread waiting in Lock is served at the holder's outermost Unlock;
// - while more than one living thread has used the context, every outermost
//   Unlock lets go of it, so a loading thread and the frame thread take turns
//   without waiting on each other's next visit;
// - a thread that ends lets go of it (and no longer counts as a user);
// - a thread that finds the context current on a thread that has let go of
//   the lock asks for it, and gets it at that thread's next Unlock or
//   HandOver, or when that thread ends. A thread that may sit idle with the
//   context while others need it calls HandOverIfAsked now and then, and
//   HandOver before waiting for a thread that draws.
class GLContextLock {
public:
    // The context is not current anywhere yet.
    GLContextLock(SDL_Window* window, void* context);
    // The calling thread must hold no lock; the context is let go of
    // wherever it is current and may then be deleted.
    ~GLContextLock();
    GLContextLock(const GLContextLock&) = delete;
    GLContextLock& operator=(const GLContextLock&) = delete;

    void Lock();
    // As Lock, except when the context is current on another thread that has
    // let go of the lock: then that thread is asked to hand it over and this
    // returns false without the lock, so the caller can let go of its own
    // locks (which that thread may need to come back) before trying again.
    bool LockUnlessBoundElsewhere();
    void Unlock();

    // Lets go of the context if it is current on this thread and this thread
    // holds no lock.
    void HandOver();
    // The same, only when another thread has asked for the context.
    void HandOverIfAsked();

    // Called on the thread the context is current on just before it lets go
    // of it, for the owner to send what it holds back; null for nothing.
    void SetBeforeLettingGo(std::function<void()> call);

    struct State;

private:
    std::shared_ptr<State> mState;
};

} // namespace platform
