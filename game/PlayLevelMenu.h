#pragma once

#include <string>

#include "game/InteractiveMenu.h"
#include "game/LevelScreen.h"

class Grid;
class Hud;

// The screen a level is played on: it builds the level's grid (a tutorial
// grid on a tutorial level), its HUD and its toolbar, opens the complete or
// fail screen over itself when the HUD ends the level, and knows four typed
// developer codes (three that end the level, one that adds money).
class PlayLevelMenu : public InteractiveMenu, public LevelScreen {
public:
    static constexpr const char* kWinCode = "plenwina";
    static constexpr const char* kWinInTimeCode = "plenwinx";
    static constexpr const char* kLoseCode = "plenlose";
    static constexpr const char* kMoneyCode = "plencash";
    static constexpr int kMoneyCodeAmount = 1000;

    explicit PlayLevelMenu(int levelIndex);

    GoalTracker* GetGoalTracker() override;
    // The tutorial, when it goes, is forgotten.
    void RemoveChild(Widget* widget) override;
    void CharInput(char c) override;
    void DetachedFromManager(WidgetManager* manager) override;

    // --- the level's end, asked for by the HUD ---
    void ShowLevelComplete() override;
    void ShowLevelFail() override;
    void CancelCurrentAction() override { InteractiveMenu::CancelCurrentAction(); }

    int GetLevelIndex() const { return mLevelIndex; }
    bool IsTutorialLevel() const { return mTutorial; }
    // The level's tutorial; null on other levels and once it has gone.
    Widget* GetTutorial() const { return mTutorialWidget.Get(); }
    Hud* GetHud() const { return mHud; }
    Grid* GetLevelGrid() const { return GetGrid(); }

    // The script that makes a level a tutorial level when it exists.
    static std::string TutorialScriptName(int levelIndex);

private:
    // The screen and everything on it stop updating, still drawn, and stay
    // under the result screen.
    void FreezeForResult();
    void AddTutorial(Widget* tutorial);

    int mLevelIndex;
    bool mTutorial;
    Hud* mHud = nullptr;
    Handle<Widget> mTutorialWidget;
};
