/*
 * Ties an interpreter's script to the widget's life in the tree. The constructor readies the
 * script, attaching to the manager runs it, each fractional update advances it, and a detach from
 * a container abandons it. RemoveFromParentKeep sets a reparenting flag, so the next detach and
 * attach keep the script where it was instead of resetting or rerunning it. The widget also takes
 * a container that is a listener as its own listener, and reports completion to it on detaching
 * from the manager.
 */
#include "animation/AnimationWidget.h"

#include "widgets/WidgetManager.h"

AnimationWidget::AnimationWidget(const std::string& scriptName, int x, int y, bool autoRemove)
    : DynamicWidget(0, 0, nullptr, 1.0f), mAutoRemove(autoRemove)
{
    SetHomeLayer(this);
    // Not attached yet: the script only runs once the widget is.
    StartScriptByName(scriptName);
    MoveTo(static_cast<float>(x), static_cast<float>(y), kLeaveUnchanged, 0, 0, 0, false, 0);
    SetNamedObject("self", this);
}

AnimationWidget::~AnimationWidget()
{
    if (mParent != nullptr) {
        mAutoDelete = false;
        mParent->RemoveChild(this);
    }
    StopScript(true);
}

void AnimationWidget::SetClickListening(bool listening)
{
    // An unchanged state returns early, so the manager never gets the dispatch added twice.
    if (listening == IsClickListening())
        return;
    SetClickListeningFlag(listening);
    if (mWidgetManager == nullptr)
        return;
    if (listening) {
        // Any press noted before listening began is cleared before the dispatch is registered for
        // clicks.
        GetDispatch().ForgetNotedPress();
        mWidgetManager->AddClickListener(&GetDispatch());
    } else {
        mWidgetManager->RemoveClickListener(&GetDispatch());
    }
}

Widget* AnimationWidget::GetRootWidget()
{
    // A pause owner that is a widget takes precedence over walking up the parents.
    if (auto* owner = dynamic_cast<Widget*>(mPauseOwner))
        return owner;
    Widget* top = this;
    while (auto* parent = dynamic_cast<Widget*>(top->mParent))
        top = parent;
    return top;
}

void AnimationWidget::OnScriptFinished()
{
    if (mAutoRemove)
        RemoveFromParent();
}

void AnimationWidget::AnimationComplete(int id)
{
    RemovePlayedChild(id);
    // Resumes only when this script is waiting on exactly that child's animation and the widget
    // can run. It advances past the waiting command.
    if (GetWaitState() == WaitState::Animation && GetWaitedObjectId() == id && CanRunScript())
        RunScript(true);
}

void AnimationWidget::UpdateFractionStep(float fraction)
{
    DynamicWidget::UpdateFractionStep(fraction);
    UpdateScript(fraction);
}

void AnimationWidget::AttachedToManager(WidgetManager* manager)
{
    DynamicWidget::AttachedToManager(manager);
    // The attach that follows RemoveFromParentKeep clears the flag and does not rerun a script
    // that kept its place.
    if (mReparenting) {
        mReparenting = false;
        return;
    }
    // The run starts without advancing, so the command at the current position is executed. A
    // finished script is not restarted.
    if (!IsScriptFinished())
        RunScript(false);
}

void AnimationWidget::DetachedFromManager(WidgetManager* manager)
{
    // The listener hears of completion before click listening and sound loops are stopped and the
    // base detach runs.
    if (AnimationListener* listener = GetListener())
        listener->AnimationComplete(mId);
    SetClickListening(false);
    StopSoundLoops();
    DynamicWidget::DetachedFromManager(manager);
}

void AnimationWidget::AttachedToContainer(WidgetContainer* container)
{
    DynamicWidget::AttachedToContainer(container);
    if (GetListener() != nullptr)
        return;
    if (auto* listener = dynamic_cast<AnimationListener*>(container))
        listener->ListenTo(*this);
}

void AnimationWidget::DetachedFromContainer(WidgetContainer* container)
{
    // Taken out for good, the script is abandoned without finishing.
    if (!mReparenting)
        ResetScript();
    DynamicWidget::DetachedFromContainer(container);
}

void AnimationWidget::RemoveFromParentKeep()
{
    // The flag is set only when there is a parent to leave, so a widget outside any tree does not
    // carry it into a later, unrelated detach.
    mReparenting = mParent != nullptr;
    DynamicWidget::RemoveFromParentKeep();
}
