#pragma once

#include "game/LevelResultMenu.h"

// The won level's screen ("level_complete", or "level_complete_expert"
// within the expert time). Its buttons close every open menu, the level
// screen too, and lead on: ok to the achievements when a medal rose, else
// to the level selection; quit to the main menu; continue (offered after
// the last level) to the final screen.
class LevelCompleteMenu : public LevelResultMenu {
public:
    // The clock in centiseconds left, shown rounded up to whole seconds.
    LevelCompleteMenu(int levelIndex, const GoalLines& goalLines, int clock, bool expertResult, bool medalRose);

    int HandleCommand(const AnimationCommand& command) override;
    void ButtonClick(int id) override;

    bool IsExpertResult() const { return mExpertResult; }
    bool HasMedalRisen() const { return mMedalRose; }
    // Null until the script asked for it.
    Widget* GetContinueButton() const { return mContinueButton.Get(); }

private:
    // Shows what the clicked one of the three buttons leads to.
    void ShowNextScreen(int id);

    bool mExpertResult;
    bool mMedalRose;
    Handle<Widget> mContinueButton;
};
