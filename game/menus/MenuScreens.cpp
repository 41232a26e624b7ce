/*
 * Fills the GameScreens factory table with lambdas that build this side's menus, and installs a
 * LevelScreens implementation that builds the level intro and the restart question.
 */
#include "game/menus/MenuScreens.h"

#include "game/ConfirmRestartMenu.h"
#include "game/GameScreens.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ScreenTransition.h"
#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialHud.h"

namespace {

// Each call hands back a new menu for ShowLevelIntro or ShowRestartQuestion to add.
class GameLevelScreens : public LevelScreens {
public:
    Menu* MakeLevelIntro(int levelIndex, bool restart) override { return new LevelIntroMenu(levelIndex, restart); }
    Menu* MakeRestartQuestion(Widget* screenBelow, int levelIndex) override
    {
        return new ConfirmRestartMenu(screenBelow, levelIndex);
    }
};

// A tutorial level gets the TutorialToolbar, any other the plain Toolbar, both built on the same
// screen.
Widget* MakeToolbar(PlayLevelMenu& screen, int levelIndex, bool tutorial)
{
    if (tutorial)
        return new TutorialToolbar(screen, &screen, levelIndex);
    return new Toolbar(screen, &screen, levelIndex);
}

} // namespace

void InstallMenuScreens()
{
    // Static, so the pointer given to SetLevelScreens stays valid for the rest of the program.
    static GameLevelScreens levelScreens;
    SetLevelScreens(&levelScreens);
    GameScreens& screens = GetGameScreens();
    screens.titleScreen = [] { return new MyTitleScreen; };
    screens.screenTransition = [](Menu* menu) { return new ScreenTransition(menu); };
    screens.mainMenu = [] { return new MainMenu; };
    screens.playerSelectMenu = [] { return new PlayerSelectMenu; };
    screens.levelSelectMenu = [] { return new LevelSelectMenu; };
    screens.achievementMenu = [](bool newAchievement) { return new AchievementMenu(newAchievement); };
    screens.toolbar = MakeToolbar;
    screens.tutorialHud = [](PlayLevelMenu& screen, int levelIndex) { return new TutorialHud(screen, levelIndex); };
    // The Hud and the screen go unused; a toolbar that is not a TutorialToolbar reaches the
    // Tutorial as null.
    screens.tutorial = [](const std::string& scriptName, Widget* toolbar, Hud&, PlayLevelMenu&) -> Widget* {
        return new Tutorial(scriptName, dynamic_cast<TutorialToolbar*>(toolbar));
    };
}
