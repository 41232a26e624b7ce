#pragma once

#include "menus/DialogMenu.h"

// Asks a new player once whether to play with the clock or without
// ("choose_timed_mode"); the answer leads to the level selection.
class ChooseModeMenu : public DialogMenu {
public:
    ChooseModeMenu();

    // "untimed" plays without the clock, any other answer with it.
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
};
