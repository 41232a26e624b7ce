#pragma once

#include "app/ObjectRegistry.h"
#include "simulation/ItemActionButton.h"
#include "simulation/QueueAction.h"

class FoodStall;
class Judger;
class JudgingBooth;

// A judging booth judges one food stall: the player picks the stall among
// those the booth can judge now, a judger brings its goods to the booth,
// and the judging then runs its progress at "judging_speed" per update step
// and gives the stall the booth's ranking. Once the stall is picked the
// order no longer ends on a press elsewhere, and the booth names it as its
// current order.
class Judge : public QueueAction {
public:
    Judge(JudgingBooth* booth, GridManager* owner);
    ~Judge() override;

    bool IsChoosing() const { return mChoosing; }
    bool IsJudgingStarted() const { return mJudgingStarted; }
    bool IsHeld() const { return mHeld; }
    const ItemButtonSet& GetButtons() const { return mButtons; }
    // None before the pick and once gone.
    FoodStall* GetJudgedStall() const;
    Judger* GetJudger() const;

    // The judger is at the booth with the goods: the judging starts.
    void OnJudgerArrived();
    // Held by the tutorial, a press elsewhere does not end the choice.
    void SetHeld(bool held);
    void ForgetWorker() override { mJudger = {}; }

    // A stall picked.
    void ButtonPress(int id) override;
    using QueueAction::ButtonPress;
    // Keeps the buttons while choosing; runs the judging once started.
    void UpdateFractionStep(float fraction) override;
    void DetachedFromManager(WidgetManager* manager) override;

private:
    JudgingBooth* GetBooth() const;
    void UpdateChoice();
    void RunJudging(float fraction);
    void Finish();

    Handle<GridItem> mBooth;
    Handle<GridItem> mJudgedStall;
    ItemButtonSet mButtons{"Judge"};
    Handle<Widget> mJudger;
    bool mChoosing = true;
    bool mJudgingStarted = false;
    bool mHeld = false;
};

// The open judge order, for the tutorial; none while none is open.
extern Judge* gCurrentJudge;
