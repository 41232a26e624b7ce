/*
 * Keeps the single screen-factory table and shows what its factories make, skipping empty
 * factories and null screens.
 */
#include "game/GameScreens.h"

#include "menus/Menu.h"

GameScreens& GetGameScreens()
{
    static GameScreens screens;
    return screens;
}

void ShowScreen(const std::function<Menu*()>& factory)
{
    if (!factory)
        return;
    if (Menu* menu = factory())
        AddMenu(menu);
}

void ShowAchievements(bool newAchievement)
{
    const auto& factory = GetGameScreens().achievementMenu;
    if (factory)
        ShowScreen([&factory, newAchievement] { return factory(newAchievement); });
}
