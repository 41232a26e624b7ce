/*
 * Keeps one process-wide pointer to the installed ScriptApplication and forwards button and
 * player-name requests to it, giving null or empty when none is installed.
 */
#include "animation/ScriptApplication.h"

#include <utility>

#include "widgets/ButtonWidget.h"

namespace {

ScriptApplication* gScriptApplication = nullptr;

} // namespace

ScriptApplication* SetScriptApplication(ScriptApplication* application)
{
    return std::exchange(gScriptApplication, application);
}

std::unique_ptr<ButtonWidget> CreateApplicationButton(int x, int y, const std::string& label)
{
    return gScriptApplication ? gScriptApplication->CreateButton(x, y, label) : nullptr;
}

std::string GetPlayerName()
{
    return gScriptApplication ? gScriptApplication->GetPlayerName() : std::string();
}
