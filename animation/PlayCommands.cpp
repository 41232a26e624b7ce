// "play" and "overlay": scripts started on new child widgets.
#include <memory>

#include "animation/AnimationDefinition.h"
#include "animation/AnimationWidget.h"
#include "animation/AnimatorCommands.h"
#include "animation/FlowCommands.h"
#include "animation/ScriptLookup.h"
#include "menus/OverlayAnimation.h"

namespace {

// The played child reports to the widget whose script played it, which
// counts it among its played children until it completes.
void AdoptPlayedChild(Animator& animator, AnimationWidget& child, std::initializer_list<const char*> own)
{
    // Only an animator that is also an AnimationListener starts listening to the child. Every
    // animator still records the child and passes it variables.
    if (auto* listener = dynamic_cast<AnimationListener*>(&animator))
        listener->ListenTo(child);
    animator.AddPlayedChild(&child);
    // The list holds the command's own arguments, so only the remaining free arguments reach the
    // child as variables.
    animator.PassArguments(child, own);
}

// A missing script or layer still ends with Done, creating nothing, so the calling script carries
// on.
CommandOutcome Play(Animator& animator, const AnimationCommand&, Widget*)
{
    const ScriptRef script = FindScriptToPlay(animator, "animation");
    if (!script)
        return CommandOutcome::Done;
    Widget* layer = FindLayerToFill(animator, "play");
    if (layer == nullptr)
        return CommandOutcome::Done;
    // The tree owns the child once it is added; until then, this does.
    auto child = std::make_unique<AnimationWidget>(script->mName, animator.GetParamInt("x", 0),
                                                   animator.GetParamInt("y", 0), true);
    // "depth" becomes the child's z-order and defaults to 0.
    child->mZOrder = animator.GetParamInt("depth", 0);
    // With "same-layer" the child shares the player's layer and gets a copy of its named objects,
    // so its script can refer to the same ids.
    if (animator.GetParamBool("same-layer", false)) {
        child->SetLayer(layer);
        child->CopyNamedObjectsFrom(animator);
    }
    AdoptPlayedChild(animator, *child, {"id", "animation", "x", "y", "depth", "same-layer"});
    // Adding the child starts its script, which already sees its variables.
    if (animator.HasParam("id"))
        animator.RegisterScriptObject(animator.GetParamString("id"), child.release());
    else
        layer->AddChild(child.release());
    return CommandOutcome::Done;
}

// Unlike "play", the overlay is put on the root widget rather than a layer. When there is no root,
// this is reported and nothing is made.
CommandOutcome Overlay(Animator& animator, const AnimationCommand&, Widget*)
{
    const ScriptRef script = FindScriptToPlay(animator, "animation");
    if (!script)
        return CommandOutcome::Done;
    Widget* root = animator.GetRootWidget();
    if (root == nullptr) {
        ReportNowhereToPut(animator, "overlay");
        return CommandOutcome::Done;
    }
    auto overlay = std::make_unique<OverlayAnimation>(script->mName);
    // The dispatch watches the overlay from before it joins the tree.
    animator.GetDispatch().AddWatchedWidget(overlay.get());
    AdoptPlayedChild(animator, *overlay, {"id", "animation"});
    // The name is given while this function still holds the pointer. Unlike "play", the overlay is
    // added to the root whether or not it has an id.
    if (animator.HasParam("id"))
        animator.SetNamedObject(animator.GetParamString("id"), overlay.get());
    root->AddChild(overlay.release());
    return CommandOutcome::Done;
}

} // namespace

void RegisterPlayCommands(AnimatorCommands& commands)
{
    // "play" belongs to the Scripts group, not the Object group, because its "id" names a new
    // object rather than an existing one.
    commands.Register(DispatchGroup::Scripts, "play", Play,
                      {{"animation", ArgumentKind::Script},
                       {"x"},
                       {"y"},
                       {"depth"},
                       {"same-layer"},
                       {"id", ArgumentKind::NewObject},
                       {kAnyArgument, ArgumentKind::Variable}});
    commands.Register(DispatchGroup::Scripts, "overlay", Overlay,
                      {{"animation", ArgumentKind::Script},
                       {"id", ArgumentKind::NewObject},
                       {kAnyArgument, ArgumentKind::Variable}});
}
