/*
 * Each override looks up CurrentTutorial, which is null outside a lesson, and calls its hook
 * before the base Hud call for goal events and after it for money.
 */
#include "game/tutorial/TutorialHud.h"

#include "game/tutorial/Tutorial.h"

void TutorialHud::ReportEvent(const GoalEvent& event)
{
    if (Tutorial* tutorial = CurrentTutorial())
        tutorial->OnGoalEvent(event);
    Hud::ReportEvent(event);
}

void TutorialHud::AddMoney(int amount)
{
    Hud::AddMoney(amount);
    if (Tutorial* tutorial = CurrentTutorial())
        tutorial->OnCashChanged();
}
