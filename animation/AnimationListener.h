#pragma once

#include <set>
#include <string>

class Animator;

// Hears that the script of another widget completed, persists or sent a
// signal. Each interpreter reports to at most one listener; the two sides
// keep each other's pointers right whichever goes first.
class AnimationListener {
public:
    AnimationListener() = default;
    // The interpreters still reporting here report to nobody from now on.
    virtual ~AnimationListener();
    AnimationListener(const AnimationListener&) = delete;
    AnimationListener& operator=(const AnimationListener&) = delete;

    // The id is the widget id of the reporting interpreter's owner.
    virtual void AnimationComplete(int /*id*/) {}
    virtual void AnimationPersisting(int /*id*/) {}
    virtual void AnimationSignal(int /*id*/, const std::string& /*message*/) {}

    // The interpreter reports here from now on, and no longer to the
    // listener it had.
    void ListenTo(Animator& animator);

private:
    friend class Animator;
    std::set<Animator*> mAnimators;
};
