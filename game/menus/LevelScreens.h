#pragma once

class Menu;
class Widget;

// The level's own screens as the menus open them: its intro (which builds
// the level's routes on a thread of its own) and the question that restarts
// it. They live with the level screens; the game's application installs
// them, and without them the menus open nothing.
class LevelScreens {
public:
    virtual Menu* MakeLevelIntro(int levelIndex, bool restart) = 0;
    virtual Menu* MakeRestartQuestion(Widget* screenBelow, int levelIndex) = 0;

protected:
    ~LevelScreens() = default;
};

// Installs them (null: none); returns the ones installed before.
LevelScreens* SetLevelScreens(LevelScreens* screens);
// Shown with AddMenu; nothing when none are installed.
void ShowLevelIntro(int levelIndex, bool restart);
void ShowRestartQuestion(Widget* screenBelow, int levelIndex);
