#pragma once

#include "app/ObjectRegistry.h"
#include "game/level/GridManager.h"
#include "simulation/Action.h"
#include "menus/Menu.h"

class GoalTracker;

// The base of the in-game screens: a full-screen menu, shown through the
// screen transition, that pauses when it loses the focus, plays the fair's
// music, keeps the worker order open on it, and shows a refused order's
// problems as notices.
class InteractiveMenu : public Menu, public GridManager {
public:
    // Notices stand over the grid, the HUD and the toolbar.
    static constexpr int kNoticeZOrder = 1;

    InteractiveMenu();

    // An order added becomes the current one; removing it clears that.
    void AddChild(Widget* widget) override;
    void RemoveChild(Widget* widget) override;
    // The level's goal tracker; none before it exists.
    virtual GoalTracker* GetGoalTracker() = 0;

    // The current order, if any, removes itself.
    void CancelCurrentAction();
    Action* GetCurrentAction() const { return mCurrentAction.Get(); }

    // One "add_notice" per problem, with "message" (the key), "index" (its
    // place from 0) and "icon" ("CashBad" for money, "WorkerBad" for
    // workers, "GeneralBad" otherwise).
    void ShowProblems(const ProblemList& problems) override;
    static const char* NoticeIconFor(const std::string& key);

private:
    Handle<Action> mCurrentAction;
};
