#pragma once

#include "widgets/Board.h"

// The board under every screen of the game: its arrival opens the main
// menu, or the player list while no player is chosen, and it counts the
// current player's play time.
class MyBoard : public Board {
public:
    void ShowMainMenu() override;
    void ShowStartScreen() override;
    void ShowLevelSelectMenu() override;
    PlayTime* GetPlayTime() override;
};
