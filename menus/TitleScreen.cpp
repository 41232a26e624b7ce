/*
 * Hands the way into the game to the installed menu host, then removes the screen.
 */
#include "menus/TitleScreen.h"

#include "menus/MenuHost.h"

TitleScreen::TitleScreen(Image* background) : Menu(background, false, false) {}

void TitleScreen::Refresh()
{
    MarkDirty();
}

void TitleScreen::EnterGame()
{
    GetMenuHost().EnterGame();
    RemoveFromParent();
}
