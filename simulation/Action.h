#pragma once

#include <string>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

// A worker order the player gave on the play field: a widget that lives on
// the level screen while the order is carried out and removes itself when it
// is done, refused or cancelled. It covers the playing area, draws nothing
// and takes no hits itself. Grid items show the order working on them in
// their panels, and scripts reach the order and its progress through checked
// handles.
class Action : public PassiveWidget {
public:
    static constexpr int kActionZOrder = 10000;

    Action();

    // The action text that made the order ("demolish", "build-stall" ...).
    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    // 0 to 1 while the work runs.
    float GetProgress() const { return mProgress; }

    // The order removes itself.
    virtual void Cancel();
    // Whether Cancel is offered now.
    virtual bool CanCancel() { return false; }

    Handle<Action> GetActionHandle() { return mRegistration.GetHandle(); }
    // The live progress, for a panel's meter.
    Handle<float> GetProgressHandle() { return mProgressRegistration.GetHandle(); }

    // Logs the removal and has the toolbar re-evaluate what it shows.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    float mProgress = 0;

private:
    std::string mName;
    RegisteredObject<Action> mRegistration{this};
    RegisteredObject<float> mProgressRegistration{&mProgress};
};
