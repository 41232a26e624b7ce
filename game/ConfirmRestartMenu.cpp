/*
 * Asks whether to restart the level given at construction; confirming stops looped sounds, removes
 * this menu and opens that level's intro menu with its flag set to true.
 */
#include "game/ConfirmRestartMenu.h"

#include "game/LevelIntroMenu.h"
#include "menus/MenuHost.h"
#include "resources/Localization.h"

ConfirmRestartMenu::ConfirmRestartMenu(Widget* screenBelow, int levelIndex)
    : ConfirmMenu(LookupString("restart_title"), LookupString("restart_text"), "restart_confirm", "restart_cancel",
                  screenBelow),
      mLevelIndex(levelIndex)
{
}

void ConfirmRestartMenu::Confirm()
{
    GetMenuHost().StopAllLoopedSounds();
    // Copied to a local first so the new menu does not read a member after RemoveFromParent.
    const int levelIndex = mLevelIndex;
    RemoveFromParent();
    AddMenu(new LevelIntroMenu(levelIndex, true));
}
