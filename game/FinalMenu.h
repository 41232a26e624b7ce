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
    // Null until the script asked for it.
    Widget* GetOkButton() const { return mOkButton.Get(); }

private:
    Handle<Widget> mOkButton;
};
