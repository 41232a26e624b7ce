/*
 * Builds the lost-level screen and routes its two buttons. It passes the clock on as given and
 * tells the script whether any cash goal stayed incomplete. It logs a report of the attempt and
 * adds each goal's completion flag to that goal's variables.
 */
#include "game/LevelFailMenu.h"

#include <algorithm>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/LevelIntroMenu.h"
#include "game/ScriptButton.h"
#include "game/data/GameTexts.h"
#include "game/data/ProfileState.h"
#include "menus/MenuHost.h"

namespace {

// True only when a cash goal line is unfinished, so a level with no cash goal never reads as
// money-short.
bool IsMoneyGoalMissed(const GoalLines& goalLines)
{
    return std::any_of(goalLines.begin(), goalLines.end(),
                       [](const GoalLine& line) { return line.goal.kind == "cash" && !line.complete; });
}

} // namespace

LevelFailMenu::LevelFailMenu(int levelIndex, const GoalLines& goalLines, int clock)
    : LevelResultMenu("level_fail", levelIndex, goalLines, clock)
{
    SetVariable("level_text", StrFormat("level%d_fail", levelIndex));
    // The money then shows in the warning colour, as a goal not reached.
    SetVariable("money-short", IsMoneyGoalMissed(goalLines) ? "1" : "0");
    LogReport();
}

void LevelFailMenu::LogReport() const
{
    LogMessage(StrFormat("Failed level %d", mLevelIndex + 1), true);
    LogMoneyAndTime();
    // Without a current player the report reads "Timed".
    const bool untimed = gCurrentProfileState != nullptr && gCurrentProfileState->untimed;
    LogMessage(untimed ? "Untimed" : "Timed", false);
    // One line per goal, "[X] text" for a complete one and "[ ] text" for one left open.
    for (const GoalLine& line : mGoalLines)
        LogMessage(StrFormat("[%s] %s", line.complete ? "X" : " ", BuildGoalText(line.goal, false).c_str()), false);
}

void LevelFailMenu::SetGoalVariables(const GoalLine& line)
{
    LevelResultMenu::SetGoalVariables(line);
    // Set after the base's variables, as 0 or 1, so the script can mark each goal.
    SetVariable("goal-complete", StrFormat("%d", line.complete ? 1 : 0));
}

void LevelFailMenu::ButtonClick(int id)
{
    if (IsClickFrom(mOkButton, id)) {
        AddMenu(new LevelIntroMenu(mLevelIndex, false));
        // Removed only after the new intro is added; any other button id does nothing.
        RemoveFromParent();
    } else if (IsClickFrom(mQuitButton, id)) {
        GetMenuHost().ShowMainMenu();
        RemoveFromParent();
    }
}
