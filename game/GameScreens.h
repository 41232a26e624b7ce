#pragma once

#include <functional>
#include <string>

class Hud;
class Menu;
class PlayLevelMenu;
class TitleScreen;
class Widget;

// The screens that lead into and out of levels and the level's toolbar,
// made by the menu side of the game; the application, the board and the
// level screens ask for them here. A screen not provided is not shown.
struct GameScreens {
    std::function<TitleScreen*()> titleScreen;
    // What the menu is shown in when its transition flag is set.
    std::function<Menu*(Menu* menu)> screenTransition;
    std::function<Menu*()> mainMenu;
    std::function<Menu*()> playerSelectMenu;
    std::function<Menu*()> levelSelectMenu;
    // newAchievement: a medal tier has just risen.
    std::function<Menu*(bool newAchievement)> achievementMenu;
    // The level's toolbar (a tutorial level's own on a tutorial level); the
    // screen adds it.
    std::function<Widget*(PlayLevelMenu& screen, int levelIndex, bool tutorial)> toolbar;
    // On a tutorial level: its HUD (a plain one when none is provided), and
    // the tutorial running the script over the level's toolbar, HUD and
    // screen, which the screen adds last.
    std::function<Hud*(PlayLevelMenu& screen, int levelIndex)> tutorialHud;
    std::function<Widget*(const std::string& scriptName, Widget* toolbar, Hud& hud, PlayLevelMenu& screen)> tutorial;
};

GameScreens& GetGameScreens();

// Shows the screen the factory makes, through AddMenu; nothing without one.
void ShowScreen(const std::function<Menu*()>& factory);
// The achievements screen; newAchievement: a medal tier has just risen.
void ShowAchievements(bool newAchievement);
