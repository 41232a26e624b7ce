#pragma once

#include <string>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

class GoalTracker;
class GridManager;

// A worker order the player gave on the play field: a widget that lives on
// the level screen while the order is carried out and removes itself when it
// is done, refused or cancelled. It covers the playing area, draws nothing
// and takes no hits itself. Grid items show the order working on them in
// their panels, and scripts reach the order and its progress through checked
// handles.
//
// Its owner is the level screen, which shows its problems and, through the
// grid it plays, reports money and goal events.
class Action : public PassiveWidget {
public:
    static constexpr int kActionZOrder = 10000;

    explicit Action(GridManager* owner = nullptr);

    GridManager* GetOwner() const { return mOwner; }
    // The level's goal tracker; none without an owner playing a grid.
    GoalTracker* GetGoalTracker() const;

    // The action text that made the order ("demolish", "build-stall" ...).
    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    // 0 to 1 while the work runs.
    float GetProgress() const { return mProgress; }

    // The order removes itself.
    virtual void Cancel();
    // Whether Cancel is offered now.
    virtual bool CanCancel() { return false; }

    // Null once the order has left the tree: an order that has ended is
    // found by no handle, also by none asked for afterwards.
    Handle<Action> GetActionHandle() { return mEnded ? Handle<Action>() : mRegistration.GetHandle(); }
    // The live progress, for a panel's meter.
    Handle<float> GetProgressHandle() { return mEnded ? Handle<float>() : mProgressRegistration.GetHandle(); }

    // Logs the removal and has the toolbar re-evaluate what it shows.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Adds speed x fraction to the progress. A speed of nothing (a missing or
    // bad constant) would never finish the work: it is done at once instead.
    void AdvanceProgress(float speed, float fraction);

    float mProgress = 0;

private:
    GridManager* mOwner;
    bool mEnded = false;
    std::string mName;
    RegisteredObject<Action> mRegistration{this};
    RegisteredObject<float> mProgressRegistration{&mProgress};
};
