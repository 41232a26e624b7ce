/*
 * Carries out the walking part of a judge order. The judger walks to the stall, takes one of each
 * output once all are stocked, carries them to the booth and then walks home. OnArriveAtJob tells
 * the two destinations apart by comparing the item with the booth and stall handles. mWaiting
 * makes each update step retry the pickup, and mDelivered decides whether losing the stall or the
 * order still ends the trip.
 */
#include "simulation/Judger.h"

#include <algorithm>

#include "simulation/FoodStall.h"
#include "simulation/Judge.h"
#include "simulation/ServiceStalls.h"

Judger::Judger(JudgingBooth& booth, FoodStall& stall, Action* order)
    : Worker("judger"), mBooth(booth.GetItemHandle()), mStall(stall.GetItemHandle())
{
    SetOrder(order);
    ShowImage("worker_walk03_empty");
    PlayWorkerSound("worker_with_cart_starts_walking");
    AttachToItem(&booth);
    AttachToItem(&stall);
    WalkTo(&stall, stall.GetApproachCell());
}

void Judger::OnArriveAtJob(GridItem* item, bool failed)
{
    if (item != nullptr && item == mBooth.Get()) {
        ArriveAtBooth(failed);
        return;
    }
    // The stall gone or out of reach: nothing to judge.
    if (failed || item == nullptr || item != mStall.Get()) {
        GiveUp();
        return;
    }
    AttachToItem(item);
    if (!TryPickUp()) {
        mWaiting = true;
        PlayWaitAnimation();
    }
}

bool Judger::TryPickUp()
{
    auto* stall = dynamic_cast<FoodStall*>(mStall.Get());
    GridItem* booth = mBooth.Get();
    if (stall == nullptr || booth == nullptr) {
        GiveUp();
        // Returns true after giving up, so the caller does not start waiting.
        return true;
    }
    const std::vector<std::string>& outputs = stall->GetOutputNames();
    const bool stocked = std::all_of(outputs.begin(), outputs.end(),
                                     [stall](const std::string& name) { return stall->GetOutputCount(name) > 0; });
    if (stocked) {
        mWaiting = false;
        for (const std::string& name : outputs)
            stall->TakeOutput(name, 1);
        ShowImage("worker_walk03_a");
        WalkTo(booth, booth->GetApproachCell());
        return true;
    }
    // An unstocked stall that is still crafting keeps the judger waiting; one that is not crafting
    // ends the attempt.
    if (stall->IsCrafting())
        return false;
    GiveUp();
    return true;
}

void Judger::ArriveAtBooth(bool failed)
{
    auto* judge = dynamic_cast<Judge*>(GetOrder());
    if (!failed && judge != nullptr) {
        mDelivered = true;
        judge->OnJudgerArrived();
        AttachToItem(mBooth.Get());
    }
    ShowImage("worker_walk03_empty");
    WalkHome();
}

void Judger::GiveUp()
{
    mWaiting = false;
    // Detaching from both items frees the stall to be offered for judging again.
    DetachFromItem(mStall.Get());
    DetachFromItem(mBooth.Get());
    EndOrder();
    WalkHome();
}

void Judger::ForgetItem(GridItem* item)
{
    Worker::ForgetItem(item);
    // Once the goods are at the booth the judging goes on without the stall.
    if (!mDelivered)
        GiveUp();
}

void Judger::OnOrderLost()
{
    if (!mDelivered)
        GiveUp();
}

void Judger::UpdateStep()
{
    Worker::UpdateStep();
    if (mWaiting)
        TryPickUp();
}
