/*
 * Starts its script and captures the screen when it is built, gives the capture to the script as
 * "screenshot", and removes itself once the script has finished.
 */
#include "menus/Transition.h"

#include "animation/DynamicWidget.h"

Transition::Transition(const std::string& scriptName, bool drawWidgets) : Menu(nullptr, false, false)
{
    StartScriptByName(scriptName);
    mZOrder = 1;
    CaptureScreen(drawWidgets);
    RegisterScriptObject("screenshot", new DynamicWidget(0, 0, GetCapturedImage(), 1.0f));
}

void Transition::AttachedToManager(WidgetManager* manager)
{
    Menu::AttachedToManager(manager);
    if (IsScriptFinished())
        RemoveFromParent();
}

void Transition::OnScriptFinished()
{
    Menu::OnScriptFinished();
    RemoveFromParent();
}
