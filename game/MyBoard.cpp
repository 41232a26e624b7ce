/*
 * Opens the game's screens through the factories in GetGameScreens, and ties play time to the
 * current profile.
 */
#include "game/MyBoard.h"

#include "game/GameScreens.h"
#include "game/data/ProfileState.h"

void MyBoard::ShowMainMenu()
{
    ShowScreen(GetGameScreens().mainMenu);
}

// The player list is left only with a player chosen.
void MyBoard::ShowStartScreen()
{
    if (gCurrentProfileState == nullptr)
        ShowScreen(GetGameScreens().playerSelectMenu);
    else
        ShowMainMenu();
}

void MyBoard::ShowLevelSelectMenu()
{
    ShowScreen(GetGameScreens().levelSelectMenu);
}

PlayTime* MyBoard::GetPlayTime()
{
    // Without a player, there is no play time to count.
    return gCurrentProfileState != nullptr ? &gCurrentProfileState->playTime : nullptr;
}
