#pragma once

#include "app/ObjectRegistry.h"
#include "menus/InterpreterMenu.h"

// The screen after the last level ("final"), shown through the screen
// transition: its ok button leads to the achievements.
class FinalMenu : public InterpreterMenu {
public:
    FinalMenu();

    int HandleCommand(const AnimationCommand& command) override;
    void ButtonClick(int id) override;

private:
    Handle<Widget> mOkButton;
};
