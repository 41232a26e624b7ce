#pragma once

#include "menus/InterpreterMenu.h"

// The credits, run by the script "credits", with the player's total play
// time ("time") and the game's version ("version").
class CreditsMenu : public InterpreterMenu {
public:
    CreditsMenu();

    // "back" returns to the achievements.
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
};
