/*
 * Gives an order its widget lifetime. It starts as a full-screen widget at a high z-order, and
 * leaving the widget tree is its end: its handles go dead, its registrations are released and the
 * toolbar script reruns.
 */
#include "simulation/Action.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "game/level/GridManager.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"

Action::Action(GridManager* owner) : PassiveWidget(0, 0, nullptr, false), mOwner(owner)
{
    mZOrder = kActionZOrder;
    if (gAppBase != nullptr)
        ResizeWidget(0, 0, gAppBase->mWidth, gAppBase->mHeight);
}

GoalTracker* Action::GetGoalTracker() const
{
    const Grid* grid = mOwner != nullptr ? mOwner->GetGrid() : nullptr;
    return grid != nullptr ? grid->GetGoalTracker() : nullptr;
}

void Action::Cancel()
{
    RemoveFromParent();
}

void Action::AdvanceProgress(float speed, float fraction)
{
    // Speed 0.02 at fraction 0.5 adds 0.01. A speed of 0, a negative speed or NaN adds 1 and
    // finishes the work at once.
    mProgress += speed > 0 ? speed * fraction : 1;
}

void Action::DetachedFromManager(WidgetManager* manager)
{
    LogMessage(StrFormat("Removed action %s at %s", mName.c_str(), FormatAddress(this).c_str()), true);
    // Once gone, the order's handles find nothing: panels that still name it
    // are about to be rebuilt.
    mEnded = true;
    mRegistration.Release();
    mProgressRegistration.Release();
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
    PassiveWidget::DetachedFromManager(manager);
}
