#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "game/GoalLine.h"
#include "menus/InterpreterMenu.h"

// What the complete and fail screens share: a script over the frozen level
// screen that is told the level's number, money, time and goals, asks for
// its buttons ("ok-button", "quit-button") and for each goal's text
// ("get-goal"), and a short report of the level in the log.
class LevelResultMenu : public InterpreterMenu {
public:
    // Time: the clock's centiseconds already rounded as the screen shows them.
    LevelResultMenu(const std::string& scriptName, int levelIndex, const GoalLines& goalLines, int time);

    int HandleCommand(const AnimationCommand& command) override;

    const GoalLines& GetGoalLines() const { return mGoalLines; }
    // A relaxed game has no time left to tell: the screen gives the time
    // played instead, rounded as the HUD's clock shows it.
    void ShowTimePlayed(int centiseconds);
    // The buttons the script asked for; null before it did.
    Widget* GetOkButton() const { return mOkButton.Get(); }
    Widget* GetQuitButton() const { return mQuitButton.Get(); }

protected:
    // The "Cash" and "Time" lines of the report.
    void LogMoneyAndTime() const;
    // "goal-text" of the line; the fail screen adds "goal-complete".
    virtual void SetGoalVariables(const GoalLine& line);
    // "time" in the text given, and the minutes and seconds the report logs.
    void SetTime(const char* textId, int centiseconds);

    int mLevelIndex;
    GoalLines mGoalLines;
    int mMinutes = 0;
    int mSeconds = 0;
    Handle<Widget> mOkButton;
    Handle<Widget> mQuitButton;
};
