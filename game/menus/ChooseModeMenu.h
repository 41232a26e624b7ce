#pragma once

#include <memory>

#include "menus/PopupMenu.h"

// Asks a new player once whether to play with the clock or without
// ("choose_timed_mode"); the answer leads to the level selection.
class ChooseModeMenu : public PopupMenu {
public:
    ChooseModeMenu();

    // "untimed" plays without the clock, any other answer with it.
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;

private:
    // Keeps the panel alive while the popup shows it.
    std::shared_ptr<Image> mPanel;
};
