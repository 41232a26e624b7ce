#include "animation/ObjectCommands.h"

#include <climits>
#include <memory>
#include <optional>

#include "animation/AnimationWidget.h"
#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptImages.h"
#include "animation/ScriptLookup.h"
#include "animation/ScriptNumbers.h"
#include "animation/ScriptPlacement.h"
#include "app/MersenneRandom.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/FlagsMod.h"
#include "widgets/PanelLayout.h"
#include "widgets/WidgetManager.h"

namespace {

// The number of random points tried before a shape counts as empty.
constexpr int kDefaultTries = 100;
// The most points one command may try, over all it looks for: each try is
// a hit test, and the command must end within its share of a frame.
constexpr int kMaxPointTries = 10000;
// The most animations one "pick" may start: each is a widget with a
// script of its own from then on.
constexpr int kMaxPickedPoints = 256;

using WidgetAction = void (*)(Animator&, Widget&);

// A widget command is the same whatever it acts on: an object, a button or
// the current layer.
CommandHandler OnWidget(WidgetAction action)
{
    return [action](Animator& animator, const AnimationCommand&, Widget* target) {
        if (target == nullptr)
            return CommandOutcome::NotHandled;
        action(animator, *target);
        return CommandOutcome::Done;
    };
}

FloatPoint Difference(FloatPoint a, FloatPoint b)
{
    return FloatPoint{a.mX - b.mX, a.mY - b.mY};
}

// Where the widget's parent's corner is on screen; the widget's own place
// when it has no parent.
FloatPoint ParentCorner(const Widget& widget)
{
    return widget.mParent ? widget.mParent->GetAbsolutePosition() : FloatPoint{};
}

void SetDepth(Animator& animator, Widget& widget)
{
    widget.mZOrder = animator.GetParamInt("depth", 0);
    if (widget.mParent != nullptr)
        widget.mParent->SortChildren();
}

void BringToFront(Animator&, Widget& widget)
{
    if (widget.mParent != nullptr)
        widget.mParent->BringToFront(&widget);
}

void BringToBack(Animator&, Widget& widget)
{
    if (widget.mParent != nullptr)
        widget.mParent->BringToBack(&widget);
}

void SetFlag(int& flags, int bit, bool on)
{
    flags = on ? flags | bit : flags & ~bit;
}

void Batch(Animator& animator, Widget& widget)
{
    SetFlag(widget.mWidgetFlagsMod.mAddFlags, WIDGETFLAGS_BATCH, animator.GetParamBool("enable", true));
    widget.mBatchLayer = animator.GetParamInt("depth", widget.mBatchLayer);
}

void Crossfade(Animator& animator, Widget& widget)
{
    if (animator.HasParam("disable"))
        SetFlag(widget.mWidgetFlagsMod.mRemoveFlags, WIDGETFLAGS_LAYER, animator.IsParamTrue("disable"));
    else
        SetFlag(widget.mWidgetFlagsMod.mAddFlags, WIDGETFLAGS_LAYER, animator.GetParamBool("enable", true));
}

void AllowMouse(Animator& animator, Widget& widget)
{
    if (animator.HasParam("disable"))
        SetFlag(widget.mWidgetFlagsMod.mRemoveFlags, WIDGETFLAGS_MOUSE, animator.IsParamTrue("disable"));
    if (animator.HasParam("enable"))
        SetFlag(widget.mWidgetFlagsMod.mAddFlags, WIDGETFLAGS_MOUSE, animator.IsParamTrue("enable"));
}

// --- merge ---

// Draws the widget and its visible children into the receiver's own image
// where the widget shows on screen, then removes it unless told not to.
void Merge(Animator& animator, Widget& widget)
{
    DynamicWidget* receiver = animator.GetParamObject("with");
    // A receiver inside the widget would be drawn into its own image.
    if (receiver == nullptr || receiver->IsWithin(widget))
        return;
    Image* image = OwnImageOf(*receiver);
    if (image == nullptr)
        return;
    receiver->MarkDirty();
    {
        Graphics g(image);
        const FloatPoint offset = Difference(widget.GetAbsolutePosition(), receiver->GetAbsolutePosition());
        g.Translate(offset.mX, offset.mY);
        FlagsModRecord flags = widget.mWidgetManager ? widget.mWidgetManager->ComputeFlagsMod() : FlagsModRecord{};
        widget.DrawTree(flags, &g);
    }
    if (animator.GetParamBool("remove", true))
        widget.RemoveFromParent();
}

// --- points inside a shape ---

// A random point of the widget's rectangle that its hit test takes, within
// the tries; false when none was found.
bool FindPointInside(Widget& widget, int tries, int* x, int* y)
{
    const IntRect rect = widget.GetRect();
    for (int i = 0; i < tries; ++i) {
        const int px = rect.mX + Rand(unsigned(std::max(rect.mWidth, 0)));
        const int py = rect.mY + Rand(unsigned(std::max(rect.mHeight, 0)));
        if (widget.Contains(float(px), float(py))) {
            *x = px;
            *y = py;
            return true;
        }
    }
    return false;
}

void GetPoint(Animator& animator, Widget& widget)
{
    const std::optional<int> tries = GetParamIntWithin(animator, "tries", kDefaultTries, INT_MIN, kMaxPointTries);
    if (!tries)
        return;
    int x = 0;
    int y = 0;
    const bool found = FindPointInside(widget, *tries, &x, &y);
    // The names are the arguments as written; a point with nowhere to go is
    // not written.
    if (found && animator.HasParam("x"))
        animator.SetVariable(animator.GetParam("x"), x);
    if (found && animator.HasParam("y"))
        animator.SetVariable(animator.GetParam("y"), y);
    if (animator.HasParam("found"))
        animator.SetVariable(animator.GetParam("found"), found ? 1 : 0);
}

void Pick(Animator& animator, Widget& widget)
{
    Widget* receiver = &widget;
    FloatPoint offset;
    if (animator.HasParam("target")) {
        receiver = animator.GetParamObject("target");
        if (receiver == nullptr)
            return;
        offset = Difference(widget.GetAbsolutePosition(), receiver->GetAbsolutePosition());
    }
    const std::optional<int> points = GetParamIntWithin(animator, "points", 1, INT_MIN, kMaxPickedPoints);
    if (!points)
        return;
    // The tries are made for every point.
    const int tries = animator.GetParamInt("tries", kDefaultTries);
    if (*points > 0 && tries > kMaxPointTries / *points) {
        ReportOutOfRange(animator, "tries");
        return;
    }
    const ScriptRef script = FindScriptToPlay(animator, "animation");
    if (!script)
        return;
    for (int i = 0; i < *points; ++i) {
        int x = 0;
        int y = 0;
        if (FindPointInside(widget, tries, &x, &y))
            receiver->AddChild(new AnimationWidget(script->mName, int(float(x) + offset.mX),
                                                   int(float(y) + offset.mY), true));
    }
}

// --- object and button commands ---

// The object named "to", else the button of the binding named "to-button".
Widget* AttachTarget(Animator& animator)
{
    if (animator.HasParam("to"))
        return animator.GetParamObject("to");
    if (animator.HasParam("to-button"))
        return animator.FindBoundButton(animator.GetParamString("to-button"));
    return nullptr;
}

CommandOutcome AttachObject(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    if (object == nullptr)
        return CommandOutcome::NotHandled;
    Widget* container = AttachTarget(animator);
    if (container == nullptr)
        return CommandOutcome::Done;
    const FloatPoint shift = Difference(ParentCorner(*object), container->GetAbsolutePosition());
    // Keeps its place on screen in its new container.
    if (animator.MoveScriptObject(animator.GetParamString("id"), *object, *container))
        object->MoveTo(object->mX + shift.mX, object->mY + shift.mY, kLeaveUnchanged, 0, 0, 0, false, 0, 0);
    return CommandOutcome::Done;
}

CommandOutcome AttachButton(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* button = dynamic_cast<ButtonWidget*>(target);
    Widget* container = AttachTarget(animator);
    if (button == nullptr || container == nullptr)
        return CommandOutcome::Done;
    const FloatPoint shift = Difference(ParentCorner(*button), container->GetAbsolutePosition());
    if (animator.MoveBoundButton(*button, *container))
        button->MoveWidget(button->mX + shift.mX, button->mY + shift.mY);
    return CommandOutcome::Done;
}

CommandOutcome Replace(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    if (object == nullptr)
        return CommandOutcome::NotHandled;
    std::shared_ptr<Image> image = FindImageToShow(animator, "image");
    object->SetImageCentered(image.get());
    object->KeepImage(std::move(image));
    return CommandOutcome::Done;
}

// The object is a panel: the buttons and the rest that stand on it in its
// container are laid out as a panel's, and its picture fits them.
CommandOutcome FitPanel(Animator&, const AnimationCommand&, Widget* target)
{
    auto* panel = dynamic_cast<DynamicWidget*>(target);
    if (panel == nullptr)
        return CommandOutcome::NotHandled;
    if (panel->mParent != nullptr)
        panel->FitPictureToHeight(LayOutPanel(*panel->mParent, panel,
                                              IntRect{int(panel->mX), int(panel->mY), panel->mWidth, panel->mHeight}));
    return CommandOutcome::Done;
}

CommandOutcome MoveButton(Animator& animator, const AnimationCommand&, Widget* target)
{
    if (target == nullptr)
        return CommandOutcome::NotHandled;
    Widget& button = *target;
    float x = animator.GetParamFloat("x", button.mX);
    float y = animator.GetParamFloat("y", button.mY);
    x -= float(HorizontalAnchorShift(animator.GetParamString("align"), button.mWidth));
    y -= float(VerticalAnchorShift(animator.GetParamString("valign"), button.mHeight));
    button.MoveWidget(x + float(animator.GetParamInt("dx", 0)), y + float(animator.GetParamInt("dy", 0)));
    return CommandOutcome::Done;
}

// --- commands without a target ---

CommandOutcome Do(Animator& animator, const AnimationCommand&, Widget*)
{
    animator.DoAction(animator.GetParamString("action"), animator.GetParamString("parameter"),
                      ObjectHandle::FromText(animator.GetParamString("object")));
    return CommandOutcome::Done;
}

CommandOutcome PushLayer(Animator& animator, const AnimationCommand&, Widget*)
{
    animator.PushLayer();
    return CommandOutcome::Done;
}

CommandOutcome PopLayer(Animator& animator, const AnimationCommand&, Widget*)
{
    animator.PopLayer();
    return CommandOutcome::Done;
}

// Re-inserts the first object just after (in front) or before the second
// in the list of the container they share; objects in different
// containers stay as they are.
template <bool InFront>
CommandOutcome PutBy(Animator& animator, const AnimationCommand&, Widget*)
{
    DynamicWidget* first = animator.GetParamObject("id1");
    DynamicWidget* second = animator.GetParamObject("id2");
    if (first == nullptr || second == nullptr)
        return CommandOutcome::NotHandled;
    WidgetContainer* container = first->mParent;
    if (first != second && container != nullptr && container == second->mParent) {
        if (InFront)
            container->PutInFront(first, second);
        else
            container->PutBehind(first, second);
    }
    return CommandOutcome::Done;
}

} // namespace

void RegisterObjectCommands(AnimatorCommands& commands)
{
    const ArgumentSpec object{"id", ArgumentKind::Object};
    const ArgumentSpec button{"button", ArgumentKind::Button};
    const auto widget = DispatchGroup::Widget;
    commands.Register(widget, "remove", OnWidget([](Animator&, Widget& w) { w.RemoveFromParent(); }));
    commands.Register(widget, "show", OnWidget([](Animator&, Widget& w) { w.SetVisible(true); }));
    commands.Register(widget, "hide", OnWidget([](Animator&, Widget& w) { w.SetVisible(false); }));
    commands.Register(widget, "enable", OnWidget([](Animator&, Widget& w) { w.SetDisabled(false); }));
    commands.Register(widget, "disable", OnWidget([](Animator&, Widget& w) { w.SetDisabled(true); }));
    commands.Register(widget, "set-depth", OnWidget(SetDepth), {{"depth"}});
    commands.Register(widget, "bring-to-front", OnWidget(BringToFront));
    commands.Register(widget, "bring-to-back", OnWidget(BringToBack));
    commands.Register(widget, "merge", OnWidget(Merge), {{"with", ArgumentKind::Object}, {"remove"}});
    commands.Register(widget, "get-point", OnWidget(GetPoint),
                      {{"tries"},
                       {"x", ArgumentKind::Variable},
                       {"y", ArgumentKind::Variable},
                       {"found", ArgumentKind::Variable}});
    commands.Register(widget, "pick", OnWidget(Pick),
                      {{"animation", ArgumentKind::Script}, {"points"}, {"tries"}, {"target", ArgumentKind::Object}});
    commands.Register(widget, "set-priority",
                      OnWidget([](Animator& a, Widget& w) { w.mPriority = a.GetParamInt("priority", 0); }),
                      {{"priority"}});
    commands.Register(widget, "batch", OnWidget(Batch), {{"enable"}, {"depth"}});
    commands.Register(widget, "crossfade", OnWidget(Crossfade), {{"enable"}, {"disable"}});
    commands.Register(widget, "allow-mouse", OnWidget(AllowMouse), {{"enable"}, {"disable"}});
    commands.Register(widget, "mouse-visible",
                      OnWidget([](Animator& a, Widget& w) { w.mMouseVisible = a.IsParamTrue("enable"); }),
                      {{"enable"}});
    commands.Register(widget, "set-layer", OnWidget([](Animator& a, Widget& w) { a.SetLayer(&w); }));
    // Every widget command may name its target.
    for (const char* name : {"remove", "show", "hide", "enable", "disable", "set-depth", "bring-to-front",
                             "bring-to-back", "merge", "get-point", "pick", "set-priority", "batch", "crossfade",
                             "allow-mouse", "mouse-visible", "set-layer"})
        commands.Describe(name, {object, button});

    commands.Register(DispatchGroup::Object, "attach", AttachObject,
                      {object, {"to", ArgumentKind::Object}, {"to-button", ArgumentKind::Button}});
    commands.Register(DispatchGroup::Object, "replace", Replace, {object, {"image"}});
    commands.Register(DispatchGroup::Object, "fit-panel", FitPanel, {object});
    commands.Register(DispatchGroup::Button, "attach", AttachButton,
                      {button, {"to", ArgumentKind::Object}, {"to-button", ArgumentKind::Button}});
    commands.Register(DispatchGroup::Button, "move", MoveButton,
                      {button, {"x"}, {"y"}, {"align"}, {"valign"}, {"dx"}, {"dy"}});

    commands.Register(DispatchGroup::General, "do", Do, {{"action"}, {"parameter"}, {"object"}});
    commands.Register(DispatchGroup::General, "push-layer", PushLayer);
    commands.Register(DispatchGroup::General, "pop-layer", PopLayer);
    const ArgumentList pair = {{"id1", ArgumentKind::Object}, {"id2", ArgumentKind::Object}};
    commands.Register(DispatchGroup::General, "put-in-front", PutBy<true>, pair);
    commands.Register(DispatchGroup::General, "put-behind", PutBy<false>, pair);
}
