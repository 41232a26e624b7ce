/*
 * A full-screen menu with no background that starts its named script when it is built.
 */
#include "menus/InterpreterMenu.h"

InterpreterMenu::InterpreterMenu(const std::string& scriptName) : Menu(nullptr, false, false)
{
    StartScriptByName(scriptName);
}
