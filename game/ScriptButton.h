#pragma once

#include "app/ObjectRegistry.h"

class Menu;
class Widget;

// The application's styled button that a screen's script asks for with a
// command whose arguments are "text" (the label's text key), "x" (the
// centre) and "y" (the top); the menu hears its clicks. A null handle when
// the application makes no buttons.
Handle<Widget> AddScriptButton(Menu& menu);

// Whether the click came from the button the handle holds.
bool IsClickFrom(const Handle<Widget>& button, int widgetId);
