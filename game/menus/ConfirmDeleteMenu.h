#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "menus/ConfirmMenu.h"

class PlayerSelectMenu;

// "Delete this player?": confirming deletes the highlighted player of the
// player selection.
class ConfirmDeleteMenu : public ConfirmMenu {
public:
    ConfirmDeleteMenu(const std::string& name, PlayerSelectMenu& playerSelect);

    void Confirm() override;

private:
    Handle<Widget> mPlayerSelect;
};
