#pragma once

#include <string>

#include "menus/Menu.h"

// A screen that animates a picture of the screen it replaces: the picture
// is the script object "screenshot", which the script moves, fades or
// scales away; the transition removes itself when its script finishes.
class Transition : public Menu {
public:
    // With drawWidgets the picture is the widget tree drawn afresh, else the
    // last frame shown.
    Transition(const std::string& scriptName, bool drawWidgets);

    // A transition with no script to play would cover the screen for good:
    // it goes at once.
    void AttachedToManager(WidgetManager* manager) override;
    void OnScriptFinished() override;
};
