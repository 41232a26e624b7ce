/*
 * Adds a button at the menu's "x", "y" and "text" parameters and keeps only a handle to it, so a
 * click test against a button that has gone matches nothing.
 */
#include "game/ScriptButton.h"

#include "menus/Menu.h"
#include "widgets/ButtonWidget.h"

Handle<Widget> AddScriptButton(Menu& menu)
{
    ButtonWidget* button =
        menu.AddAppButton(menu.GetParamInt("x"), menu.GetParamInt("y"), menu.GetParamString("text"));
    return button != nullptr ? button->GetHandle() : Handle<Widget>();
}

bool IsClickFrom(const Handle<Widget>& button, int widgetId)
{
    const Widget* widget = button.Get();
    return widget != nullptr && widget->mId == widgetId;
}
