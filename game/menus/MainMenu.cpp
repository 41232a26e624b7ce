/*
 * Runs the main menu script and maps its actions to menus: most replace this menu, while mode
 * choice, options and quit open as dialogs that keep it and tell the script it is covered.
 */
#include "game/menus/MainMenu.h"

#include <utility>

#include "game/data/ProfileState.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/ChooseModeMenu.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerSelectMenu.h"
#include "menus/ConfirmMenu.h"

MainMenu::MainMenu() : InterpreterMenu("main_menu")
{
    mTransition = true;
    // The menu keeps animating under its dialogs.
    SetPauseWhenUnfocused(false);
    // The script sees the untimed flag as 1 or 0, and 0 without a profile.
    SetVariable("untimed", gCurrentProfileState != nullptr && gCurrentProfileState->untimed ? 1 : 0);
}

void MainMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action == "player-select-link") {
        AddMenu(new PlayerSelectMenu);
        RemoveFromParent();
    } else if (action == "play") {
        // Without a profile the mode choice is skipped.
        if (gCurrentProfileState != nullptr && !gCurrentProfileState->chosenMode) {
            OpenDialog(new ChooseModeMenu);
            return;
        }
        AddMenu(new LevelSelectMenu);
        RemoveFromParent();
    } else if (action == "achievements") {
        AddMenu(new AchievementMenu(false));
        RemoveFromParent();
    } else if (action == "options") {
        OpenDialog(new OptionsMenu("main-menu", -1));
    } else if (action == "quit") {
        OpenDialog(new ConfirmQuitMenu);
    } else if (action == "toggle-untimed" && gCurrentProfileState != nullptr) {
        gCurrentProfileState->untimed = !gCurrentProfileState->untimed;
    }
}

void MainMenu::GotFocus()
{
    InterpreterMenu::GotFocus();
    // std::exchange clears the flag and returns its old value, so the uncovered script runs once
    // per dialog, not on every focus.
    if (!std::exchange(mCovered, false))
        return;
    CallScriptByName("main_menu_uncovered");
}

void MainMenu::OpenDialog(Menu* dialog)
{
    AddMenu(dialog);
    mCovered = true;
    CallScriptByName("main_menu_covered");
}
