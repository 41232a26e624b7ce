/*
 * Fills the script variables shared by the level complete and fail screens: the level, money,
 * time, goal count and each goal's text. It answers the script's button and goal commands and
 * writes the report lines to the log. SetTime also keeps the minutes and seconds that
 * LogMoneyAndTime prints later.
 */
#include "game/LevelResultMenu.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/ScriptButton.h"
#include "game/TextTemplates.h"
#include "game/data/GameTexts.h"
#include "game/data/ProfileState.h"

namespace {

int CurrentMoney()
{
    // With no player chosen, the money shown is 0.
    return gCurrentProfileState != nullptr ? gCurrentProfileState->money : 0;
}

} // namespace

LevelResultMenu::LevelResultMenu(const std::string& scriptName, int levelIndex, const GoalLines& goalLines, int time)
    : InterpreterMenu(scriptName),
      mLevelIndex(levelIndex),
      mGoalLines(goalLines)
{
    // The level index is zero-based, so the screen shows it plus one.
    SetVariable("level", FormatLocalized("current_level", {levelIndex + 1}));
    SetVariable("money", FormatMoney(CurrentMoney()));
    SetTime("level_complete_time", time);
    SetVariable("goals", StrFormat("%d", static_cast<int>(goalLines.size())));
}

void LevelResultMenu::ShowTimePlayed(int centiseconds)
{
    SetTime("level_complete_time_played", centiseconds);
}

void LevelResultMenu::SetTime(const char* textId, int centiseconds)
{
    mMinutes = centiseconds / 6000;
    mSeconds = centiseconds / 100 % 60;
    // For example, 12345 centiseconds gives 12345 / 6000 = 2 minutes and 12345 / 100 % 60 = 3
    // seconds. A later ShowTimePlayed overwrites both values and "time".
    SetVariable("time", FormatLocalized(textId, {mMinutes, mSeconds}));
}

int LevelResultMenu::HandleCommand(const AnimationCommand& command)
{
    if (command.mName == "ok-button") {
        mOkButton = AddScriptButton(*this);
        // kGoOn lets the script carry on. Any command not handled here goes to the base menu.
        return kGoOn;
    }
    if (command.mName == "quit-button") {
        mQuitButton = AddScriptButton(*this);
        return kGoOn;
    }
    if (command.mName == "get-goal") {
        // The index comes from script text: a line that does not exist gives
        // an empty goal.
        const int index = GetParamInt("goal", -1);
        const bool known = index >= 0 && index < static_cast<int>(mGoalLines.size());
        SetGoalVariables(known ? mGoalLines[index] : GoalLine());
        return kGoOn;
    }
    return InterpreterMenu::HandleCommand(command);
}

void LevelResultMenu::SetGoalVariables(const GoalLine& line)
{
    // A default GoalLine has an empty kind, so a goal index out of range gives empty text and no
    // goal-text build.
    SetVariable("goal-text", line.goal.kind.empty() ? std::string() : BuildGoalText(line.goal, false));
}

void LevelResultMenu::LogMoneyAndTime() const
{
    LogMessage(StrFormat("Cash: %s", FormatMoney(CurrentMoney()).c_str()), false);
    // Seconds are padded to two digits, so the line reads "2:03".
    LogMessage(StrFormat("Time: %d:%02d", mMinutes, mSeconds), false);
}
