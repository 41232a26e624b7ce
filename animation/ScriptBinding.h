#pragma once

#include <string>

#include "app/ObjectRegistry.h"

class ButtonWidget;
class Widget;

// What pressing a script button does.
enum class BindingKind {
    None = 0,    // nothing
    Launch = 1,  // the target script replaces the running one
    Call = 2,    // the target script runs at once, then the interrupted command again
    Action = 3,  // the owner's DoAction with the target as action
};

// A button made by a script, as its interpreter keeps it.
struct ScriptBinding {
    Handle<Widget> mButton;
    std::string mName;
    std::string mHoverScript;
    std::string mLeaveScript;
    std::string mTarget;      // a script name, or the action
    std::string mParameter;   // the action's parameter
    bool mDepress = false;    // acts on a click (release over it) rather than on the press
    ObjectHandle mObject;     // the action's object
    BindingKind mKind = BindingKind::None;

    // The live button; null once it is gone.
    ButtonWidget* GetButton() const;
};
