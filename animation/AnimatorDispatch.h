#pragma once

#include "widgets/ButtonListener.h"
#include "widgets/ClickListener.h"
#include "widgets/RemovalListener.h"

class Animator;

// Brings removals of watched widgets, clicks anywhere and the events of the
// script's buttons to its interpreter.
class AnimatorDispatch : public RemovalListener, public ClickListener, public ButtonListener {
public:
    explicit AnimatorDispatch(Animator& animator) : mAnimator(animator) {}

    void WidgetRemoved(int widgetId) override;
    void BeforeMouseDown(int signedCount) override;
    void AfterMouseDown(int signedCount) override;
    void ButtonPress(int id) override;
    void ButtonClick(int id) override;
    void ButtonHoverBegin(int id) override;
    void ButtonHoverEnd(int id) override;

    // Only a press that begins while listening counts as a click.
    void ForgetNotedPress() { mNotedPress = false; }

private:
    Animator& mAnimator;
    bool mNotedPress = false;
};
