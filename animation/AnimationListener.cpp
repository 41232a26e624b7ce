/*
 * Keeps both sides of the listener link in step: ListenTo moves an interpreter out of its old
 * listener's set, and a dying listener clears each remaining interpreter's pointer.
 */
#include "animation/AnimationListener.h"

#include "animation/Animator.h"

AnimationListener::~AnimationListener()
{
    for (Animator* animator : mAnimators)
        animator->mListener = nullptr;
}

void AnimationListener::ListenTo(Animator& animator)
{
    if (animator.mListener == this)
        return;
    if (animator.mListener != nullptr)
        animator.mListener->mAnimators.erase(&animator);
    animator.mListener = this;
    mAnimators.insert(&animator);
}
