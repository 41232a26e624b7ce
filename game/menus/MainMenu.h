#pragma once

#include "menus/InterpreterMenu.h"

// The hub between levels, run by the script "main_menu": play (through the
// mode choice the first time), the player selection, achievements, options
// and quit, and the switch between timed and untimed play.
class MainMenu : public InterpreterMenu {
public:
    MainMenu();

    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
    // Back from a dialog: the board shows again.
    void GotFocus() override;

private:
    // A dialog over the menu: the board, taller than the dialog, would
    // stick out above and below it, so the script takes it away meanwhile.
    void OpenDialog(Menu* dialog);

    bool mCovered = false;
};
