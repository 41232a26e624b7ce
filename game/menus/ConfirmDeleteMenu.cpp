/*
 * Asks before deleting a player and, on confirm, has the player selection delete its highlighted
 * row.
 */
#include "game/menus/ConfirmDeleteMenu.h"

#include "animation/DynamicWidget.h"
#include "game/data/GameTexts.h"
#include "game/menus/PlayerSelectMenu.h"
#include "resources/Localization.h"

ConfirmDeleteMenu::ConfirmDeleteMenu(const std::string& name, PlayerSelectMenu& playerSelect)
    : ConfirmMenu(LookupString("delete_title"), FormatLocalized("delete_text", name), "delete_confirm",
                  "delete_cancel", nullptr),
      mPlayerSelect(playerSelect.GetHandle())
{
    // Over the rows and below the selection's heading, which the dialog
    // would otherwise cut in half.
    if (const DynamicWidget* heading = playerSelect.FindScriptObject("heading"))
        MoveTo(mX, heading->mY + static_cast<float>(heading->mHeight), kLeaveUnchanged, 0, 0, 0, false, 0);
}

void ConfirmDeleteMenu::Confirm()
{
    if (auto* playerSelect = dynamic_cast<PlayerSelectMenu*>(mPlayerSelect.Get()))
        playerSelect->DeleteSelected();
    ConfirmMenu::Confirm();
}
