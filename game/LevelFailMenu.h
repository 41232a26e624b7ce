#pragma once

#include "game/LevelResultMenu.h"

// The lost level's screen ("level_fail"), which also tells its script
// whether the money goal was missed ("money-short"): ok tries the level
// again through its intro, quit goes to the main menu; either way only this
// screen goes, and the frozen level screen stays until the next screen
// closes all menus.
class LevelFailMenu : public LevelResultMenu {
public:
    // The clock in centiseconds left, shown truncated to whole seconds.
    LevelFailMenu(int levelIndex, const GoalLines& goalLines, int clock);

    void ButtonClick(int id) override;

protected:
    void SetGoalVariables(const GoalLine& line) override;

private:
    void LogReport() const;
};
