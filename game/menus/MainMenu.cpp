#include "game/menus/MainMenu.h"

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
    SetVariable("untimed", gCurrentProfileState != nullptr && gCurrentProfileState->untimed ? 1 : 0);
}

void MainMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action == "player-select-link") {
        AddMenu(new PlayerSelectMenu);
        RemoveFromParent();
    } else if (action == "play") {
        if (gCurrentProfileState != nullptr && !gCurrentProfileState->chosenMode) {
            AddMenu(new ChooseModeMenu);
            return;
        }
        AddMenu(new LevelSelectMenu);
        RemoveFromParent();
    } else if (action == "achievements") {
        AddMenu(new AchievementMenu(false));
        RemoveFromParent();
    } else if (action == "options") {
        AddMenu(new OptionsMenu("main-menu", -1));
    } else if (action == "quit") {
        AddMenu(new ConfirmQuitMenu);
    } else if (action == "toggle-untimed" && gCurrentProfileState != nullptr) {
        gCurrentProfileState->untimed = !gCurrentProfileState->untimed;
    }
}
