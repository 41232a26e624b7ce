#include "game/MyBoard.h"

#include "game/GameScreens.h"
#include "game/data/ProfileState.h"

void MyBoard::ShowMainMenu()
{
    ShowScreen(GetGameScreens().mainMenu);
}

void MyBoard::ShowLevelSelectMenu()
{
    ShowScreen(GetGameScreens().levelSelectMenu);
}

PlayTime* MyBoard::GetPlayTime()
{
    return gCurrentProfileState != nullptr ? &gCurrentProfileState->playTime : nullptr;
}
