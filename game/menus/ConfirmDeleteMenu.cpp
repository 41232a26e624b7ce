#include "game/menus/ConfirmDeleteMenu.h"

#include "game/data/GameTexts.h"
#include "game/menus/PlayerSelectMenu.h"
#include "resources/Localization.h"

ConfirmDeleteMenu::ConfirmDeleteMenu(const std::string& name, PlayerSelectMenu& playerSelect)
    : ConfirmMenu(LookupString("delete_title"), FormatLocalized("delete_text", name), "delete_confirm",
                  "delete_cancel", nullptr),
      mPlayerSelect(playerSelect.GetHandle())
{
}

void ConfirmDeleteMenu::Confirm()
{
    if (auto* playerSelect = dynamic_cast<PlayerSelectMenu*>(mPlayerSelect.Get()))
        playerSelect->DeleteSelected();
    ConfirmMenu::Confirm();
}
