#pragma once

#include "menus/InterpreterMenu.h"

// The hub between levels, run by the script "main_menu": play (through the
// mode choice the first time), the player selection, achievements, options
// and quit, and the switch between timed and untimed play.
class MainMenu : public InterpreterMenu {
public:
    MainMenu();

    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
};
