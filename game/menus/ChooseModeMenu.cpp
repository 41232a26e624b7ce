/*
 * Shows the timed-mode question as a dialog; its answer is stored in the profile, then the open
 * menus are marked for closing, the level selection is added and the marked menus close.
 */
#include "game/menus/ChooseModeMenu.h"

#include "app/ZanduAppBase.h"
#include "game/data/ProfileManager.h"
#include "game/menus/LevelSelectMenu.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"

ChooseModeMenu::ChooseModeMenu() : DialogMenu(nullptr)
{
    StartScriptByName("choose_timed_mode");
}

void ChooseModeMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (gProfileManager != nullptr)
        gProfileManager->ChooseMode(action == "untimed");
    // The main menu and this popup go together as the level selection comes.
    MenuStack& menus = GetMenuHost().GetMenuStack();
    menus.MarkAllForClose();
    AddMenu(new LevelSelectMenu);
    if (gAppBase != nullptr)
        menus.CloseMarked(*gAppBase);
}
