// The Animator's script objects, script buttons, played children and sound
// loops, and the events that reach it through its dispatch.
#include <utility>
#include <vector>

#include "animation/AnimationListener.h"
#include "animation/Animator.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptAudio.h"
#include "widgets/ButtonWidget.h"

// Returns the bound widget only while its handle still resolves to a ButtonWidget; null otherwise,
// and every caller below treats null as a binding with nothing to act on.
ButtonWidget* ScriptBinding::GetButton() const
{
    return dynamic_cast<ButtonWidget*>(mButton.Get());
}

namespace {

// A widget going into the layer leaves any other container first, so it is
// never in two child lists at once. This comes before the widget is watched:
// leaving the old container is no removal of the new script object.
void LeaveOtherContainer(Widget* layer, Widget* widget)
{
    // Acts only when there is a layer to go into and the widget sits in some other container; the
    // widget is detached with RemoveFromParentKeep, so it stays alive for the move.
    if (layer != nullptr && widget->mParent != nullptr && widget->mParent != layer)
        widget->RemoveFromParentKeep();
}

// Skipped without a layer, and when the widget is already the layer's child, so it is never added
// to the same child list twice.
void AddToLayer(Widget* layer, Widget* widget)
{
    if (layer != nullptr && widget->mParent != layer)
        layer->AddChild(widget);
}

} // namespace

// --- script objects ---

void Animator::RegisterScriptObject(const std::string& name, DynamicWidget* widget)
{
    // A null widget is ignored; any other goes into the animator's current layer.
    if (widget != nullptr)
        RegisterScriptObjectIn(name, *widget, GetLayer());
}

// The order matters: the old container is left before watching begins, so its removal report
// cannot forget the new entry. Both maps are written before the widget joins the container.
// Registering a name again points it at the newer widget, while the older widget keeps its by-id
// entry until it is removed.
void Animator::RegisterScriptObjectIn(const std::string& name, DynamicWidget& widget, Widget* container)
{
    LeaveOtherContainer(container, &widget);
    mDispatch.AddWatchedWidget(&widget);
    mNamedObjects[name] = widget.GetHandle();
    mObjectsById[widget.mId] = ScriptObject{widget.GetHandle(), name};
    AddToLayer(container, &widget);
}

// Returns false and changes nothing when the container is the object itself or lies inside it.
bool Animator::MoveScriptObject(const std::string& name, DynamicWidget& object, Widget& container)
{
    // Moved into itself, it would become its own ancestor.
    if (container.IsWithin(object))
        return false;
    // Leaving its container is reported as a removal, which forgets it;
    // registering it in the new one makes it known and watched once more.
    RegisterScriptObjectIn(name, object, &container);
    return true;
}

// Only the name map changes: the widget gets no by-id entry, so its removal is matched only by the
// name scan in ForgetScriptObject. A null widget is ignored.
void Animator::SetNamedObject(const std::string& name, DynamicWidget* widget)
{
    if (widget != nullptr)
        mNamedObjects[name] = widget->GetHandle();
}

// Null for an unknown name, for a widget that is gone, and for one that is not a DynamicWidget.
DynamicWidget* Animator::FindScriptObject(const std::string& name) const
{
    auto found = mNamedObjects.find(name);
    return found == mNamedObjects.end() ? nullptr : dynamic_cast<DynamicWidget*>(found->second.Get());
}

// An argument that is empty after variable substitution gives null without any lookup.
DynamicWidget* Animator::GetParamObject(const std::string& argument) const
{
    const std::string name = GetParamString(argument);
    return name.empty() ? nullptr : FindScriptObject(name);
}

// Replaces this animator's whole name map; its by-id map stays as it was, so those names are
// dropped on removal only through the name scan in ForgetScriptObject.
void Animator::CopyNamedObjectsFrom(const Animator& other)
{
    mNamedObjects = other.mNamedObjects;
}

// True as soon as one named widget still exists and reports IsAnimating; names whose widget is
// gone or not dynamic are passed over.
bool Animator::AnyObjectAnimating()
{
    for (const auto& [name, handle] : mNamedObjects) {
        auto* object = dynamic_cast<DynamicWidget*>(handle.Get());
        if (object != nullptr && object->IsAnimating())
            return true;
    }
    return false;
}

// Removing an object calls back into OnObjectRemoved, and through it into
// scripts and listeners that may register or remove objects themselves, so
// the walk goes over a copy. Whatever is not in a container (or is gone)
// sends no report and is forgotten here.
void Animator::RemoveScriptObjects()
{
    // Both maps are copied into plain lists before any removal runs, so changes made by the
    // callbacks cannot disturb the walk.
    std::vector<std::pair<int, Handle<Widget>>> objects;
    for (const auto& [id, object] : mObjectsById)
        objects.emplace_back(id, object.mWidget);
    std::vector<std::pair<int, Handle<Widget>>> buttons;
    for (const auto& [id, binding] : mBindingsById)
        buttons.emplace_back(id, binding.mButton);

    for (const auto& [id, handle] : objects) {
        if (Widget* widget = handle.Get(); widget != nullptr && widget->mParent != nullptr)
            widget->RemoveFromParent();
        // If the removal report has already forgotten the object, this finds no by-id entry and
        // only scans the names.
        ForgetScriptObject(id);
    }
    for (const auto& [id, handle] : buttons) {
        // A handle that is gone or is no button goes straight to ForgetBinding.
        if (auto* button = dynamic_cast<ButtonWidget*>(handle.Get())) {
            if (button->mParent != nullptr)
                button->RemoveFromParent();
            // A button outside any container is not told by a removal.
            if (button->mListener == &mDispatch)
                button->mListener = nullptr;
        }
        ForgetBinding(id);
    }
}

// Returns true only for a registered id. The name is erased only while it still points at this
// widget: with "hero" registered to widget 7 and then to widget 9, removing 7 erases id 7 and
// leaves "hero" pointing at 9. Without a by-id entry, the first name whose live widget has that id
// is erased, and the result is false.
bool Animator::ForgetScriptObject(int widgetId)
{
    auto byId = mObjectsById.find(widgetId);
    if (byId != mObjectsById.end()) {
        auto named = mNamedObjects.find(byId->second.mName);
        if (named != mNamedObjects.end() && named->second == byId->second.mWidget)
            mNamedObjects.erase(named);
        mObjectsById.erase(byId);
        return true;
    }
    for (auto named = mNamedObjects.begin(); named != mNamedObjects.end(); ++named) {
        Widget* widget = named->second.Get();
        if (widget != nullptr && widget->mId == widgetId) {
            mNamedObjects.erase(named);
            break;
        }
    }
    return false;
}

// --- script buttons ---

void Animator::AddBinding(const ScriptBinding& binding)
{
    // A binding whose button is gone adds nothing, and OnButtonAdded is not called.
    ButtonWidget* button = binding.GetButton();
    if (button == nullptr)
        return;
    Widget* layer = GetLayer();
    LeaveOtherContainer(layer, button);
    // Set before the button enters the layer, whose container would
    // otherwise become its listener.
    button->mListener = &mDispatch;
    mDispatch.AddWatchedWidget(button);
    // Both maps hold their own copy of the binding. A second binding under the same name replaces
    // the by-name entry, while the earlier button keeps its by-id entry.
    mBindingsByName[binding.mName] = binding;
    mBindingsById[button->mId] = binding;
    AddToLayer(layer, button);
    // Called last, once the button is listened to, watched, recorded and in the layer.
    OnButtonAdded(binding);
}

const ScriptBinding* Animator::FindBinding(const std::string& name) const
{
    auto found = mBindingsByName.find(name);
    return found == mBindingsByName.end() ? nullptr : &found->second;
}

const ScriptBinding* Animator::FindBindingById(int buttonId) const
{
    auto found = mBindingsById.find(buttonId);
    return found == mBindingsById.end() ? nullptr : &found->second;
}

ButtonWidget* Animator::FindBoundButton(const std::string& name) const
{
    const ScriptBinding* binding = FindBinding(name);
    return binding ? binding->GetButton() : nullptr;
}

// Returns false with nothing changed for a button without a binding, or when the container is the
// button itself or lies inside it. The binding is copied first because the removal erases the map
// entry that found points to. holdsName records whether the name still maps to this button, so a
// name since taken by another button is not taken back.
bool Animator::MoveBoundButton(ButtonWidget& button, Widget& container)
{
    const ScriptBinding* found = FindBindingById(button.mId);
    if (found == nullptr || container.IsWithin(button))
        return false;
    const ScriptBinding binding = *found;
    const ScriptBinding* named = FindBinding(binding.mName);
    const bool holdsName = named != nullptr && named->mButton == binding.mButton;
    // Leaving its container forgets the binding and clears the button's
    // listener; both come back before it joins the new one.
    if (button.mParent != nullptr)
        button.RemoveFromParentKeep();
    button.mListener = &mDispatch;
    mDispatch.AddWatchedWidget(&button);
    mBindingsById[button.mId] = binding;
    if (holdsName)
        mBindingsByName[binding.mName] = binding;
    container.AddChild(&button);
    return true;
}

// The id is the last button hovered or pressed; it counts only while that button is still over or
// down, so an id left behind by a button the pointer has left gives null.
const ScriptBinding* Animator::FindHoveredBinding() const
{
    const ScriptBinding* binding = FindBindingById(mHoveredButtonId);
    ButtonWidget* button = binding ? binding->GetButton() : nullptr;
    return button != nullptr && (button->mIsOver || button->mIsDown) ? binding : nullptr;
}

// Writes both maps and nothing else: the listener, watching and container stay as they are.
// Nothing happens when the button is gone.
void Animator::RestoreBinding(const ScriptBinding& binding)
{
    ButtonWidget* button = binding.GetButton();
    if (button == nullptr)
        return;
    mBindingsById[button->mId] = binding;
    mBindingsByName[binding.mName] = binding;
}

// Works like ForgetScriptObject: by id first, with the name erased only if it still belongs to the
// same button; otherwise the first name whose live button has that id is erased.
void Animator::ForgetBinding(int buttonId)
{
    auto byId = mBindingsById.find(buttonId);
    if (byId != mBindingsById.end()) {
        auto named = mBindingsByName.find(byId->second.mName);
        if (named != mBindingsByName.end() && named->second.mButton == byId->second.mButton)
            mBindingsByName.erase(named);
        mBindingsById.erase(byId);
        return;
    }
    for (auto named = mBindingsByName.begin(); named != mBindingsByName.end(); ++named) {
        Widget* button = named->second.mButton.Get();
        if (button != nullptr && button->mId == buttonId) {
            mBindingsByName.erase(named);
            return;
        }
    }
}

// Only listeners that still point at this dispatch are cleared, and the bindings stay in the maps.
void Animator::ReleaseBoundButtons()
{
    for (const auto& [id, binding] : mBindingsById) {
        ButtonWidget* button = binding.GetButton();
        if (button != nullptr && button->mListener == &mDispatch)
            button->mListener = nullptr;
    }
}

// --- played children ---

void Animator::AddPlayedChild(Widget* child)
{
    // Keyed by id, so adding the same child again replaces its entry instead of counting it twice.
    if (child != nullptr)
        mPlayedChildren[child->mId] = child->GetHandle();
}

bool Animator::HasPlayedChildren()
{
    // A child that is gone without a word no longer counts.
    std::erase_if(mPlayedChildren, [](const auto& entry) { return entry.second.Get() == nullptr; });
    return !mPlayedChildren.empty();
}

// --- waits on objects and sounds ---

bool Animator::IsWaitedObjectAnimating()
{
    // False when the waited widget is gone, is not a DynamicWidget, or is in no container.
    auto* object = dynamic_cast<DynamicWidget*>(mWaitedObject.Get());
    return object != nullptr && object->mParent != nullptr && object->IsAnimating();
}

bool Animator::IsWaitedAnimationRunning()
{
    Widget* widget = mWaitedObject.Get();
    auto* animator = dynamic_cast<Animator*>(widget);
    // The waited animation counts while it is still in a container and its script has not
    // finished.
    return animator != nullptr && widget->mParent != nullptr && !animator->IsScriptFinished();
}

bool Animator::IsSoundPlaying(int soundId)
{
    return GetScriptAudio().IsSoundPlaying(soundId);
}

bool Animator::IsVoicePlaying(int musicId)
{
    return GetScriptAudio().IsVoicePlaying(musicId);
}

// --- sound loops ---

void Animator::StartSoundLoop(int soundId)
{
    GetScriptAudio().StartLoopedSound(soundId);
    ++mSoundLoops[soundId];
}

// Returns false without any audio call for an id that has no count left.
bool Animator::StopSoundLoop(int soundId)
{
    auto loop = mSoundLoops.find(soundId);
    if (loop == mSoundLoops.end())
        return false;
    GetScriptAudio().StopLoopedSound(soundId);
    if (--loop->second <= 0)
        mSoundLoops.erase(loop);
    return true;
}

void Animator::StopSoundLoops()
{
    // The map is emptied before any audio call, so a reentrant call sees no loops; each id is
    // stopped as many times as it was started.
    const std::map<int, int> loops = std::exchange(mSoundLoops, {});
    for (const auto& [soundId, count] : loops) {
        for (int i = 0; i < count; ++i)
            GetScriptAudio().StopLoopedSound(soundId);
    }
}

// --- events ---

void Animator::SetNoticeMenu(Widget* notice, std::function<void()> whenClosed)
{
    // The notice is dereferenced, so it must not be null. Any earlier notice and its callback are
    // replaced without the callback being called.
    mNoticeMenu = notice->GetHandle();
    mNoticeMenuId = notice->mId;
    mNoticeClosed = std::move(whenClosed);
}

Widget* Animator::GetNoticeMenu() const
{
    // Null once the notice is in no container, even while its handle still resolves.
    Widget* notice = mNoticeMenu.Get();
    return notice != nullptr && notice->mParent != nullptr ? notice : nullptr;
}

// True whenever the removed id is the notice, waiting or not. The callback is taken out before
// anything runs, so it is called at most once, and it is dropped uncalled unless the script waits
// on the notice menu.
bool Animator::OnNoticeMenuRemoved(int widgetId)
{
    if (mNoticeMenu.IsNull() || widgetId != mNoticeMenuId)
        return false;
    mNoticeMenu = {};
    mNoticeMenuId = -1;
    const std::function<void()> whenClosed = std::exchange(mNoticeClosed, {});
    if (mWaitState != WaitState::NoticeMenu)
        return true;
    if (whenClosed)
        whenClosed();
    if (CanRunScript())
        RunScript(true);
    return true;
}

// A notice menu's removal ends the handling there. Otherwise the object is forgotten before a
// waiting script resumes, so the resumed script no longer finds it by name. Only an id that was no
// script object is tried as a button.
void Animator::OnObjectRemoved(int widgetId)
{
    if (OnNoticeMenuRemoved(widgetId))
        return;
    const bool wasObject = ForgetScriptObject(widgetId);
    const bool waitsOnIt = mWaitState == WaitState::Object || mWaitState == WaitState::Animation;
    if (waitsOnIt && mWaitedObjectId == widgetId && CanRunScript())
        RunScript(true);
    if (!wasObject)
        ForgetBinding(widgetId);
}

void Animator::OnClick()
{
    // Listening ends on every click, even one that ends no wait.
    SetClickListening(false);
    const bool clickEndsSoundWait =
        (mWaitState == WaitState::Sound || mWaitState == WaitState::Voice) && IsParamTrue("click");
    if (mWaitState != WaitState::Click && !clickEndsSoundWait)
        return;
    if (HasParam("clicked"))
        SetVariable(GetParam("clicked"), std::string("1"));
    RunScript(true);
}

// The hovered id is recorded even for an unbound button. Without a hover script nothing plays, not
// even the leave script. With one, the leave script plays first, then "button-id" is set to the
// binding's name for the hover script.
void Animator::OnButtonHoverBegin(int buttonId)
{
    mHoveredButtonId = buttonId;
    const ScriptBinding* found = FindBindingById(buttonId);
    if (found == nullptr || found->mHoverScript.empty())
        return;
    // The scripts played may change the bindings.
    const ScriptBinding binding = *found;
    if (!binding.mLeaveScript.empty())
        PlayScriptByName(binding.mLeaveScript);
    SetVariable("button-id", binding.mName);
    PlayScriptByName(binding.mHoverScript);
}

void Animator::OnButtonHoverEnd(int buttonId)
{
    const ScriptBinding* binding = FindBindingById(buttonId);
    if (binding != nullptr && !binding->mLeaveScript.empty())
        PlayScriptByName(std::string(binding->mLeaveScript));
}

void Animator::OnButtonPress(int buttonId)
{
    OnButtonEvent(buttonId, WaitState::Press, false);
}

void Animator::OnButtonClick(int buttonId)
{
    OnButtonEvent(buttonId, WaitState::Depress, true);
}

// A script waiting on this kind of event, whose waiting command's "button" names this binding, is
// resumed, and the binding's own action is skipped. Otherwise the binding runs only when mDepress
// matches the event: a press runs bindings with depress false, a click those with depress true.
// Example: with depress false, the press runs the binding and the click after it does nothing.
void Animator::OnButtonEvent(int buttonId, WaitState waitedState, bool runsBindingWhenDepress)
{
    mHoveredButtonId = buttonId;
    const ScriptBinding* found = FindBindingById(buttonId);
    if (found == nullptr)
        return;
    const ScriptBinding binding = *found;
    if (mWaitState == waitedState && GetParamString("button") == binding.mName)
        RunScript(true);
    else if (binding.mDepress == runsBindingWhenDepress)
        RunBinding(binding);
}

// Launch starts the script by name. Call runs the script again only when InterruptWith accepts the
// looked-up animation. Action hands the target, the parameter and the object to DoAction.
void Animator::RunBinding(const ScriptBinding& binding)
{
    switch (binding.mKind) {
    case BindingKind::Launch:
        StartScriptByName(binding.mTarget);
        break;
    case BindingKind::Call:
        if (InterruptWith(LookupAnimation(binding.mTarget)))
            RunScript(false);
        break;
    case BindingKind::Action:
        DoAction(binding.mTarget, binding.mParameter, binding.mObject);
        break;
    case BindingKind::None:
        break;
    }
}

// --- the dispatch ---

void AnimatorDispatch::WidgetRemoved(int widgetId)
{
    mAnimator.OnObjectRemoved(widgetId);
}

void AnimatorDispatch::BeforeMouseDown(int)
{
    // Noted before the press reaches any handler; AfterMouseDown only acts when it sees this mark.
    mNotedPress = true;
}

void AnimatorDispatch::AfterMouseDown(int)
{
    // A listener taken off during the press may still be on the manager's
    // copy of the list: it no longer listens, so the press is not its click.
    if (!mNotedPress || !mAnimator.IsClickListening())
        return;
    // Cleared before OnClick, so one press yields at most one click.
    mNotedPress = false;
    mAnimator.OnClick();
}

void AnimatorDispatch::ButtonPress(int id)
{
    mAnimator.OnButtonPress(id);
}

void AnimatorDispatch::ButtonClick(int id)
{
    mAnimator.OnButtonClick(id);
}

void AnimatorDispatch::ButtonHoverBegin(int id)
{
    mAnimator.OnButtonHoverBegin(id);
}

void AnimatorDispatch::ButtonHoverEnd(int id)
{
    mAnimator.OnButtonHoverEnd(id);
}
