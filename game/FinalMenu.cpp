/*
 * Scripted "final" menu whose script command "ok-button" creates the button; clicking it shows
 * achievements and removes the menu.
 */
#include "game/FinalMenu.h"

#include "game/GameScreens.h"
#include "game/ScriptButton.h"

FinalMenu::FinalMenu() : InterpreterMenu("final")
{
    mTransition = true;
}

int FinalMenu::HandleCommand(const AnimationCommand& command)
{
    if (command.mName == "ok-button") {
        mOkButton = AddScriptButton(*this);
        return kGoOn;
    }
    return InterpreterMenu::HandleCommand(command);
}

void FinalMenu::ButtonClick(int id)
{
    // Clicks from any other widget are ignored.
    if (!IsClickFrom(mOkButton, id))
        return;
    ShowAchievements(false);
    RemoveFromParent();
}
