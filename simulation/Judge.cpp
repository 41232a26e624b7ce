/*
 * Drives a judge order through two phases selected by mChoosing. While choosing, each step
 * rebuilds the buttons from the grid's judge targets for the booth's upgrade level, and a press
 * sends a Judger and leaves that phase. Once OnJudgerArrived sets mJudgingStarted, each step
 * advances the progress until it reaches 1, and Finish then ranks the stall and removes the order.
 * The constructor registers the order in gCurrentJudge and sets its problems. The destructor or
 * detachment clears that pointer, and detachment also releases the judger and frees the booth.
 */
#include "simulation/Judge.h"

#include "resources/ConstantTables.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Judger.h"
#include "simulation/OrderProblems.h"
#include "simulation/ServiceStalls.h"
#include "simulation/TutorialHooks.h"

Judge* gCurrentJudge = nullptr;

namespace {

void RestartToolbar()
{
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}

} // namespace

Judge::Judge(JudgingBooth* booth, GridManager* owner) : QueueAction(owner)
{
    gCurrentJudge = this;
    // Problems are chosen in this order: a missing or off-grid booth, then a booth already busy
    // with an order, then the booth's own judging problems for its upgrade.
    if (booth == nullptr || !booth->IsOnGrid())
        SetProblems({problem_keys::kItemGone});
    else if (booth->GetCurrentAction() != nullptr)
        SetProblems({problem_keys::kItemBusy});
    else
        SetProblems(GetJudgeProblems(booth->GetUpgradeIndex()));
    if (booth != nullptr)
        mBooth = booth->GetItemHandle();
}

Judge::~Judge()
{
    if (gCurrentJudge == this)
        gCurrentJudge = nullptr;
}

JudgingBooth* Judge::GetBooth() const
{
    return dynamic_cast<JudgingBooth*>(mBooth.Get());
}

FoodStall* Judge::GetJudgedStall() const
{
    return dynamic_cast<FoodStall*>(mJudgedStall.Get());
}

Judger* Judge::GetJudger() const
{
    return dynamic_cast<Judger*>(mJudger.Get());
}

void Judge::UpdateFractionStep(float fraction)
{
    QueueAction::UpdateFractionStep(fraction);
    if (mChoosing)
        UpdateChoice();
    else if (mJudgingStarted && mProgress < 1)
        RunJudging(fraction);
}

void Judge::UpdateChoice()
{
    const JudgingBooth* booth = GetBooth();
    // Without its booth the order has nothing left to do.
    if (booth == nullptr || gCurrentGrid == nullptr) {
        RemoveFromParent();
        return;
    }
    const std::vector<FoodStall*> stalls = gCurrentGrid->GetJudgeTargets(booth->GetUpgradeIndex());
    mButtons.Update(std::vector<GridItem*>(stalls.begin(), stalls.end()), *this);
    if (mButtons.IsEmpty())
        RemoveFromParent();
}

void Judge::RunJudging(float fraction)
{
    // The toolbar restarts only on the step where progress leaves zero, so it can show that the
    // judging has begun.
    const bool wasZero = mProgress == 0;
    AdvanceProgress(LookupFloatConstant("judging_speed"), fraction);
    if (wasZero)
        RestartToolbar();
    if (mProgress >= 1)
        Finish();
}

void Judge::Finish()
{
    mProgress = 1;
    FoodStall* stall = GetJudgedStall();
    const JudgingBooth* booth = GetBooth();
    // A stall torn down meanwhile gets no ranking; the order ends all the same.
    if (stall != nullptr && booth != nullptr && gCurrentGrid != nullptr && gCurrentGrid->HasFoodStall(stall)) {
        stall->SetJudgeRanking(booth->GetUpgradeIndex());
        ++gCurrentGrid->Statistics().judgings;
        if (gCurrentTutorial != nullptr)
            gCurrentTutorial->OnFinishJudging();
    }
    RemoveFromParent();
}

void Judge::ButtonPress(int id)
{
    QueueAction::ButtonPress(id);
    const ItemActionButton* button = mButtons.FindButton(id);
    auto* stall = dynamic_cast<FoodStall*>(button != nullptr ? button->GetItem() : nullptr);
    JudgingBooth* booth = GetBooth();
    if (stall == nullptr || booth == nullptr || !mChoosing)
        return;
    ListenToClicks(false);
    mJudgedStall = stall->GetItemHandle();
    Worker* judger = SendWorker(std::make_unique<Judger>(*booth, *stall, this));
    if (judger == nullptr)
        return;
    mJudger = judger->GetHandle();
    // The booth names this order as its current one, so a new Judge for the same booth starts with
    // the busy problem.
    booth->SetCurrentAction(this);
    mButtons.RemoveAll();
    mChoosing = false;
    if (gCurrentTutorial != nullptr)
        gCurrentTutorial->OnStartJudging();
    RestartToolbar();
}

void Judge::OnJudgerArrived()
{
    if (JudgingBooth* booth = GetBooth())
        booth->PlayJudgeStart();
    mJudgingStarted = true;
}

void Judge::SetHeld(bool held)
{
    mHeld = held;
    // Released after the pick, the order still does not end on a press.
    ListenToClicks(!held && mChoosing);
}

void Judge::DetachedFromManager(WidgetManager* manager)
{
    if (gCurrentJudge == this)
        gCurrentJudge = nullptr;
    // The judger is fetched and the handle cleared first, so this order holds no link to it when
    // it is told that the order is gone.
    Judger* judger = GetJudger();
    mJudger = {};
    if (judger != nullptr)
        judger->LoseOrder();
    // Only the booth's reference to this order is cleared; a different order on the booth is left
    // alone.
    if (JudgingBooth* booth = GetBooth(); booth != nullptr && booth->GetCurrentAction() == this)
        booth->SetCurrentAction(nullptr);
    QueueAction::DetachedFromManager(manager);
}
