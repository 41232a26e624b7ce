/*
 * Builds the play screen of one level from the game's factories: its toolbar, a HUD or tutorial
 * HUD, a grid or tutorial grid, and a tutorial widget when the level has a tutorial script. As the
 * LevelScreen, it freezes itself and pushes the complete or fail menu when the HUD ends the level.
 * Typed codes reach the HUD to end the level or add money.
 */
#include "game/PlayLevelMenu.h"

#include "animation/AnimationTable.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/GameScreens.h"
#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/tutorial/Tutorial.h"
#include "menus/MenuHost.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"
#include "simulation/TutorialGrid.h"

PlayLevelMenu::PlayLevelMenu(int levelIndex)
    : mLevelIndex(levelIndex), mTutorial(HasAnimation(TutorialScriptName(levelIndex)))
{
    LogMessage(StrFormat("Started level %d", levelIndex + 1), true);
    const GameScreens& screens = GetGameScreens();
    Widget* toolbar = screens.toolbar ? screens.toolbar(*this, levelIndex, mTutorial) : nullptr;
    // The tutorial HUD is used only when its factory is set; otherwise a plain Hud is made.
    mHud = mTutorial && screens.tutorialHud ? screens.tutorialHud(*this, levelIndex) : new Hud(*this, levelIndex);
    Grid* grid = mTutorial ? new TutorialGrid(this, mHud, levelIndex) : new Grid(this, mHud, levelIndex);
    SetGrid(grid);
    // Children are added in order: grid, HUD, then toolbar and tutorial.
    AddChild(grid);
    AddChild(mHud);
    if (toolbar != nullptr)
        AddChild(toolbar);
    if (mTutorial && screens.tutorial)
        AddTutorial(screens.tutorial(TutorialScriptName(levelIndex), toolbar, *mHud, *this));
}

void PlayLevelMenu::AddTutorial(Widget* tutorial)
{
    if (tutorial == nullptr)
        return;
    // A handle is kept rather than a pointer, and RemoveChild clears it when the tutorial widget
    // goes.
    mTutorialWidget = tutorial->GetHandle();
    AddChild(tutorial);
}

void PlayLevelMenu::RemoveChild(Widget* widget)
{
    if (widget != nullptr && widget == mTutorialWidget.Get())
        mTutorialWidget = {};
    InteractiveMenu::RemoveChild(widget);
}

std::string PlayLevelMenu::TutorialScriptName(int levelIndex)
{
    // Level index 0 gives "tutorial-1".
    return StrFormat("tutorial-%d", levelIndex + 1);
}

GoalTracker* PlayLevelMenu::GetGoalTracker()
{
    return mHud;
}

void PlayLevelMenu::DetachedFromManager(WidgetManager* manager)
{
    // Looped sounds are stopped so they do not outlive the level screen.
    GetMenuHost().StopAllLoopedSounds();
    InteractiveMenu::DetachedFromManager(manager);
}

void PlayLevelMenu::CharInput(char c)
{
    InteractiveMenu::CharInput(c);
    const std::string& typed = GetTypedCharacters();
    // Codes are checked only once exactly kTypedCodeLength characters are typed and a HUD exists.
    if (typed.size() != kTypedCodeLength || mHud == nullptr)
        return;
    // A level ended by a code leaves no restricted toolbar and no held order
    // under the result screen.
    const bool endsLevel = typed == kWinCode || typed == kWinInTimeCode || typed == kLoseCode;
    if (auto* tutorial = dynamic_cast<Tutorial*>(GetTutorial()); endsLevel && tutorial != nullptr)
        tutorial->EnableAll();
    if (typed == kWinCode) {
        // The clock is set to 0 before the level ends, while the in-time code keeps the current
        // clock.
        mHud->SetClock(0);
        mHud->EndLevel(true);
    } else if (typed == kWinInTimeCode) {
        mHud->EndLevel(true);
    } else if (typed == kLoseCode) {
        mHud->EndLevel(false);
    } else if (typed == kMoneyCode) {
        mHud->AddMoney(kMoneyCodeAmount);
        // The toolbar script restarts so the new money is shown.
        if (gCurrentToolbar != nullptr)
            gCurrentToolbar->RestartScript();
    }
}

void PlayLevelMenu::FreezeForResult()
{
    SetPauseWhenUnfocused(false);
    // Stopping updates freezes the level under the result screen, and the level no longer pauses
    // when it loses focus.
    mWidgetFlagsMod.SetRemoved(WIDGETFLAGS_UPDATE, true);
}

void PlayLevelMenu::ShowLevelComplete()
{
    FreezeForResult();
    auto* complete = new LevelCompleteMenu(mLevelIndex, mHud->GetGoalLines(), mHud->GetClock(),
                                           mHud->GetExpertResult(), mHud->GetMedalRose());
    // An untimed level shows the time played instead of time left.
    if (mHud->IsUntimed())
        complete->ShowTimePlayed(mHud->GetTimePlayed());
    AddMenu(complete);
}

void PlayLevelMenu::ShowLevelFail()
{
    FreezeForResult();
    AddMenu(new LevelFailMenu(mLevelIndex, mHud->GetGoalLines(), mHud->GetClock()));
}
