#pragma once

#include "menus/ConfirmMenu.h"

// "Restart this level?" over the in-game options: confirming stops the
// looping sounds and opens the level's intro again, marked as a restart.
// The options and this question go as the intro comes; the level screen
// stays under it until the intro plays or quits.
class ConfirmRestartMenu : public ConfirmMenu {
public:
    ConfirmRestartMenu(Widget* screenBelow, int levelIndex);

    void Confirm() override;

private:
    int mLevelIndex;
};
