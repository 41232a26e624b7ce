#pragma once

#include <string>

#include "menus/Menu.h"

// A full-screen menu that is its script: the script builds and runs the
// whole screen. Most game screens derive from it.
class InterpreterMenu : public Menu {
public:
    explicit InterpreterMenu(const std::string& scriptName);
};
