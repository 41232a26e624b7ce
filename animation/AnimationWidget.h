#pragma once

#include <string>

#include "animation/Animator.h"
#include "animation/DynamicWidget.h"

// The scripted widget: a DynamicWidget that is its own script interpreter.
// Its script runs while the widget is attached to the widget manager (it
// starts when the widget is first attached), advances with the widget's
// timed update and, with auto-remove, takes the widget out of the tree when
// it ends. The widget names itself "self" to its script and is the script's
// first layer. Menus, the grid, its items, persons, the toolbar and the
// tutorial derive from it and extend the script language through the
// Animator operations.
class AnimationWidget : public DynamicWidget, public Animator {
public:
    AnimationWidget(const std::string& scriptName, int x, int y, bool autoRemove);
    // Leaves the tree first, so everything a detach does is done; then the
    // script's objects and buttons go and its variables are cleared.
    ~AnimationWidget() override;

    // --- the Animator's widget side ---
    bool CanRunScript() override { return mWidgetManager != nullptr; }
    int GetOwnerId() override { return mId; }
    void SetClickListening(bool listening) override;
    // The top-level widget that owns this one (a menu makes itself the owner
    // of its subtree); else the widget's outermost ancestor.
    Widget* GetRootWidget() override;
    void OnScriptFinished() override;

    // --- a child's script reports ---
    void AnimationComplete(int id) override;

    // --- the widget ---
    void UpdateFractionStep(float fraction) override;
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void AttachedToContainer(WidgetContainer* container) override;
    void DetachedFromContainer(WidgetContainer* container) override;
    // Moves the widget without ending its script: the script keeps its place
    // and wait for the container it joins next.
    void RemoveFromParentKeep() override;

    bool mAutoRemove;

private:
    bool mReparenting = false;
};
