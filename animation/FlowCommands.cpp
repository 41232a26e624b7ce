#include "animation/FlowCommands.h"

#include "animation/AnimationDefinition.h"
#include "animation/AnimationListener.h"
#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptLookup.h"
#include "resources/SoundTables.h"

namespace {

// How long a wait on a sound that cannot play lasts, in update steps.
constexpr int kDefaultSoundFallback = 500;

CommandOutcome WaitIn(Animator& animator, WaitState state, float timer = 0.0f)
{
    animator.Wait(state, timer);
    return CommandOutcome::Suspend;
}

CommandOutcome Wait(Animator& animator, const AnimationCommand&, Widget*)
{
    return animator.AnyObjectAnimating() ? WaitIn(animator, WaitState::ObjectsStill) : CommandOutcome::Done;
}

CommandOutcome WaitForAnimations(Animator& animator, const AnimationCommand&, Widget*)
{
    // Looked at from the next update on, even with no child at all.
    return WaitIn(animator, WaitState::PlayedChildren);
}

CommandOutcome Pause(Animator& animator, const AnimationCommand&, Widget*)
{
    const float time = animator.GetParamFloat("time", 0.0f);
    return time > 0.0f ? WaitIn(animator, WaitState::Timer, time) : CommandOutcome::Done;
}

CommandOutcome Persist(Animator& animator, const AnimationCommand&, Widget*)
{
    // Persisting before the listener hears it, so a script it plays replaces this one.
    animator.Wait(WaitState::Timer, 0.0f);
    if (AnimationListener* listener = animator.GetListener())
        listener->AnimationPersisting(animator.GetOwnerId());
    return CommandOutcome::Suspend;
}

CommandOutcome Click(Animator& animator, const AnimationCommand&, Widget*)
{
    animator.Wait(WaitState::Click, animator.GetParamFloat("time", 0.0f));
    animator.SetClickListening(true);
    return CommandOutcome::Suspend;
}

CommandOutcome Stop(Animator& animator, const AnimationCommand&, Widget*)
{
    // With an "id" it stops that object's motion instead.
    if (animator.HasParam("id"))
        return CommandOutcome::NotHandled;
    animator.EndScript();
    return CommandOutcome::Ended;
}

CommandOutcome Call(Animator& animator, const AnimationCommand&, Widget*)
{
    animator.PassArguments(animator, {"animation"});
    const ScriptRef script = FindScriptToRun(animator, "animation");
    // The call's own block never runs: the script returns past it.
    if (!script || !animator.EnterSubroutine(script))
        return CommandOutcome::SkipBlock;
    return CommandOutcome::Moved;
}

CommandOutcome LoadAfter(Animator& animator, const AnimationCommand&, Widget*)
{
    if (const ScriptRef script = FindScriptToRun(animator, "animation"))
        animator.CallScript(script);
    return CommandOutcome::Done;
}

CommandOutcome WaitForObject(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    if (object == nullptr || !object->IsAnimating())
        return CommandOutcome::Done;
    animator.WaitForObject(WaitState::Object, object);
    return CommandOutcome::Suspend;
}

CommandOutcome WaitForAnimation(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* script = dynamic_cast<Animator*>(target);
    if (script == nullptr || script->IsScriptFinished())
        return CommandOutcome::Done;
    animator.WaitForObject(WaitState::Animation, target);
    return CommandOutcome::Suspend;
}

CommandOutcome Press(Animator& animator, const AnimationCommand&, Widget*)
{
    return WaitIn(animator, WaitState::Press, animator.GetParamFloat("time", 0.0f));
}

CommandOutcome Depress(Animator& animator, const AnimationCommand&, Widget*)
{
    return WaitIn(animator, WaitState::Depress, animator.GetParamFloat("time", 0.0f));
}

CommandOutcome Loop(Animator& animator, const AnimationCommand&, Widget*)
{
    if (animator.HasParam("count") && animator.GetParamInt("count") == 0)
        return CommandOutcome::SkipBlock;
    return animator.PushLoop(animator.GetParamInt("count", 0)) ? CommandOutcome::Done : CommandOutcome::SkipBlock;
}

CommandOutcome Break(Animator& animator, const AnimationCommand&, Widget*)
{
    return animator.ExitLoopPass(true) ? CommandOutcome::Moved : CommandOutcome::SkipBlock;
}

CommandOutcome Continue(Animator& animator, const AnimationCommand&, Widget*)
{
    return animator.ExitLoopPass(false) ? CommandOutcome::Moved : CommandOutcome::SkipBlock;
}

CommandOutcome If(Animator& animator, const AnimationCommand&, Widget*)
{
    return animator.IsParamTrue("cond") ? CommandOutcome::Done : CommandOutcome::SkipBlock;
}

CommandOutcome Unless(Animator& animator, const AnimationCommand&, Widget*)
{
    return animator.IsParamTrue("cond") ? CommandOutcome::SkipBlock : CommandOutcome::Done;
}

// Whether the catalogue has the sound (or voice) the command names, loaded
// or not.
bool IsSoundDefined(const Animator& animator, bool voice)
{
    return voice ? VoiceTable().IsDefined(animator.GetParamString("voice"))
                 : SoundTable().IsDefined(animator.GetParamString("sound"));
}

// A wait on a sound or voice clip that cannot play lasts the fallback time,
// ended early by a click when clicks are allowed.
CommandOutcome WaitForUnplayable(Animator& animator, bool clickEnds)
{
    const int fallback = animator.GetParamInt("fallback", kDefaultSoundFallback);
    if (fallback <= 0)
        return CommandOutcome::Done;
    if (!clickEnds)
        return WaitIn(animator, WaitState::Timer, static_cast<float>(fallback));
    animator.Wait(WaitState::Click, static_cast<float>(fallback));
    animator.SetClickListening(true);
    return CommandOutcome::Suspend;
}

CommandOutcome WaitForSound(Animator& animator, const AnimationCommand&, Widget*)
{
    const bool voice = !animator.HasParam("sound");
    // Without a sound or a voice there is nothing to wait for.
    if (voice && !animator.HasParam("voice"))
        return CommandOutcome::NotHandled;
    const int id = voice ? FindVoiceToPlay(animator, "voice") : FindSoundToPlay(animator, "sound");
    // A name nothing defines was reported, and nothing will ever play it:
    // the script goes on.
    if (id < 0 && !IsSoundDefined(animator, voice))
        return CommandOutcome::Done;
    const bool clickEnds = animator.IsParamTrue("click");
    if (id < 0)
        return WaitForUnplayable(animator, clickEnds);
    // The sound is waited on in the wait state; set it before listening, so
    // the click that ends the wait finds it.
    animator.WaitForSound(voice ? WaitState::Voice : WaitState::Sound, id);
    if (clickEnds)
        animator.SetClickListening(true);
    return CommandOutcome::Suspend;
}

CommandOutcome Signal(Animator& animator, const AnimationCommand&, Widget*)
{
    AnimationListener* listener = animator.GetListener();
    if (listener == nullptr)
        return CommandOutcome::NotHandled;
    const std::string message = animator.GetParamString("message");
    const bool stop = animator.IsParamTrue("stop");
    if (message == "complete")
        listener->AnimationComplete(animator.GetOwnerId());
    else
        listener->AnimationSignal(animator.GetOwnerId(), message);
    // Halted with no wait: only the listener or game code takes it further.
    return stop ? CommandOutcome::Suspend : CommandOutcome::Done;
}

} // namespace

void RegisterFlowCommands(AnimatorCommands& commands)
{
    const ArgumentSpec clicked{"clicked", ArgumentKind::Variable};
    commands.Register(DispatchGroup::Timing, "wait", Wait);
    commands.Register(DispatchGroup::Timing, "wait-for-animations", WaitForAnimations);
    commands.Register(DispatchGroup::Timing, "pause", Pause, {{"time"}});
    commands.Register(DispatchGroup::Timing, "persist", Persist);
    commands.Register(DispatchGroup::Timing, "click", Click, {{"time"}, clicked});
    commands.Register(DispatchGroup::Timing, "stop", Stop);
    commands.Register(DispatchGroup::Scripts, "call", Call,
                      {{"animation", ArgumentKind::Script}, {kAnyArgument, ArgumentKind::Variable}});
    commands.Register(DispatchGroup::Scripts, "load-after", LoadAfter, {{"animation", ArgumentKind::Script}});
    commands.Register(DispatchGroup::Object, "wait-for", WaitForObject, {{"id", ArgumentKind::Object}});
    commands.Register(DispatchGroup::Object, "wait-for-animation", WaitForAnimation, {{"id", ArgumentKind::Object}});
    commands.Register(DispatchGroup::Button, "press", Press, {{"button", ArgumentKind::Button}, {"time"}});
    commands.Register(DispatchGroup::Button, "depress", Depress, {{"button", ArgumentKind::Button}, {"time"}});
    commands.Register(DispatchGroup::General, "loop", Loop, {{"count"}});
    commands.Register(DispatchGroup::General, "break", Break);
    commands.Register(DispatchGroup::General, "continue", Continue);
    commands.Register(DispatchGroup::General, "if", If, {{"cond"}});
    commands.Register(DispatchGroup::General, "unless", Unless, {{"cond"}});
    commands.Register(DispatchGroup::General, "wait-for", WaitForSound,
                      {{"sound"}, {"voice"}, {"click"}, clicked, {"fallback"}});
    commands.Register(DispatchGroup::General, "signal", Signal, {{"message"}, {"stop"}});
}
