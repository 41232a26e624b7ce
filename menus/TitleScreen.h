#pragma once

#include "menus/Menu.h"

// The base of the title screen, which is also the loading screen: it never
// pauses, and the application refreshes it once loading has completed,
// when it offers the way into the game.
class TitleScreen : public Menu {
public:
    explicit TitleScreen(Image* background);

    bool IsPaused() override { return false; }
    // Loading has completed; the base only asks for a redraw.
    virtual void Refresh();
    // Leaves the title screen for the game.
    void EnterGame();
};
