/*
 * Keeps one installed LevelScreens factory and opens what it makes; with none installed, or when
 * it makes nothing, no menu opens.
 */
#include "game/menus/LevelScreens.h"

#include "menus/Menu.h"

namespace {

LevelScreens* gLevelScreens = nullptr;

void Show(Menu* menu)
{
    if (menu != nullptr)
        AddMenu(menu);
}

} // namespace

LevelScreens* SetLevelScreens(LevelScreens* screens)
{
    // The previous one is handed back so a caller can reinstall it.
    LevelScreens* previous = gLevelScreens;
    gLevelScreens = screens;
    return previous;
}

void ShowLevelIntro(int levelIndex, bool restart)
{
    if (gLevelScreens != nullptr)
        Show(gLevelScreens->MakeLevelIntro(levelIndex, restart));
}

void ShowRestartQuestion(Widget* screenBelow, int levelIndex)
{
    if (gLevelScreens != nullptr)
        Show(gLevelScreens->MakeRestartQuestion(screenBelow, levelIndex));
}
