/*
 * Registers six object commands, each wrapped by OnScriptObject so that its handler receives the
 * running animator and the DynamicWidget named by "id". Each handler reads its arguments from the
 * animator and hands them to setters on that object. An argument the command leaves out becomes a
 * fixed default, either a kLeaveUnchanged value or a plain number, that the setter receives like
 * any other.
 */
#include "animation/ObjectStateCommands.h"

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptLookup.h"

namespace {

// For an edge the command leaves out, this gives kLeaveUnchangedInt instead of a number.
int EdgeOrKeep(const Animator& animator, const char* name)
{
    return animator.GetParamInt(name, kLeaveUnchangedInt);
}

void Clip(Animator& animator, DynamicWidget& object)
{
    // Given "absolute" positions, the edges are stored relative to the
    // object, so they move with it.
    object.SetClip(EdgeOrKeep(animator, "x1"), EdgeOrKeep(animator, "y1"), EdgeOrKeep(animator, "x2"),
                   EdgeOrKeep(animator, "y2"), animator.GetParamString("position") == "absolute");
}

// The pivot's offset from the object's centre along one axis.
float ShearPivot(const Animator& animator, const char* offset, const char* alignment, const char* nearEnd,
                 const char* farEnd, int size)
{
    // Worked example for a width of 100, so half is 50: "x-offset" 30 gives -20, "left" gives -50,
    // "right" gives 50, and no alignment or any other word gives 0, the centre.
    const float half = float(size) * 0.5f;
    // An explicit offset wins over the alignment, even when both are given.
    if (animator.HasParam(offset))
        return animator.GetParamFloat(offset) - half;
    const std::string side = animator.GetParamString(alignment);
    if (side == nearEnd)
        return -half;
    return side == farEnd ? half : 0.0f;
}

void Shear(Animator& animator, DynamicWidget& object)
{
    // The pivot is measured from the object's mWidth and mHeight as they stand when the command
    // runs. Later resizes do not move it.
    object.SetShear(animator.GetParamFloat("x", kLeaveUnchanged), animator.GetParamFloat("y", kLeaveUnchanged),
                    ShearPivot(animator, "x-offset", "align", "left", "right", object.mWidth),
                    ShearPivot(animator, "y-offset", "valign", "top", "bottom", object.mHeight),
                    animator.GetParamFloat("speed", -1.0f), animator.GetParamFloat("accel", 0.0f),
                    animator.GetParamFloat("decay", 1.0f));
}

void Time(Animator& animator, DynamicWidget& object)
{
    // Without "rate" the object gets 0, and without "speed" it gets -1.
    object.SetTimeScale(animator.GetParamFloat("rate", 0.0f), animator.GetParamFloat("speed", -1.0f));
}

void SetMask(Animator& animator, DynamicWidget& object)
{
    // Whatever FindImageToShow returns for the "image" argument is passed straight to the object,
    // including what it gives when no image is found.
    object.SetMaskImage(FindImageToShow(animator, "image"));
}

void DefineIn(Animator& animator, DynamicWidget& object)
{
    // Only an object that is itself an Animator can take variables. Any other object is left alone
    // without a message.
    if (auto* script = dynamic_cast<Animator*>(&object))
        animator.PassArguments(*script, {"id"});
}

void WhenDone(Animator& animator, DynamicWidget& object)
{
    using Setter = void (DynamicWidget::*)(bool);
    // Pairs each argument name with the member function that stores that flag, so one loop handles
    // all four flags.
    struct WhenDoneFlag {
        const char* mArgument;
        Setter mSetter;
    };
    for (const WhenDoneFlag flag : {WhenDoneFlag{"remove", &DynamicWidget::SetRemoveWhenDone},
                                    WhenDoneFlag{"hide", &DynamicWidget::SetHideWhenDone},
                                    WhenDoneFlag{"stop-crossfading", &DynamicWidget::SetEndCrossfadeWhenDone},
                                    WhenDoneFlag{"stop-recursion", &DynamicWidget::SetEndRecursionWhenDone}}) {
        // Only the flags present in the command are set, to true or false as IsParamTrue reads
        // them. An absent flag keeps its earlier setting, so "when-done hide" alone leaves the
        // remove flag untouched.
        if (animator.HasParam(flag.mArgument))
            (object.*flag.mSetter)(animator.IsParamTrue(flag.mArgument));
    }
}

} // namespace

void RegisterObjectStateCommands(AnimatorCommands& commands)
{
    // The "id" argument, shared by every command below, names the object the handler acts on.
    const ArgumentSpec object{"id", ArgumentKind::Object};
    const auto group = DispatchGroup::Object;
    commands.Register(group, "clip", OnScriptObject(Clip), {object, {"x1"}, {"y1"}, {"x2"}, {"y2"}, {"position"}});
    commands.Register(group, "shear", OnScriptObject(Shear),
                      {object,
                       {"x"},
                       {"y"},
                       {"x-offset"},
                       {"y-offset"},
                       {"align"},
                       {"valign"},
                       {"speed"},
                       {"accel"},
                       {"decay"}});
    commands.Register(group, "time", OnScriptObject(Time), {object, {"rate"}, {"speed"}});
    commands.Register(group, "set-mask", OnScriptObject(SetMask), {object, {"image"}});
    // Besides the object, "define-in" accepts any other argument as a variable to hand over.
    commands.Register(group, "define-in", OnScriptObject(DefineIn), {object, {kAnyArgument, ArgumentKind::Variable}});
    commands.Register(group, "when-done", OnScriptObject(WhenDone),
                      {object, {"remove"}, {"hide"}, {"stop-crossfading"}, {"stop-recursion"}});
}
