/*
 * Takes a worker from the office door to its job and back. WalkTo tells the office whether the
 * worker is returning or working again, and OnArrive removes the worker once it reaches the
 * office. The order and the target item are held through handles, so one that is gone reads as
 * null. EndOrder and LoseOrder let each side drop the other, and detaching from the field ends the
 * order unless the subclass keeps it.
 */
#include "simulation/Worker.h"

#include <algorithm>

#include "game/level/GoalTracker.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "simulation/Grid.h"
#include "simulation/Office.h"
#include "simulation/WorkerAction.h"

namespace {

constexpr float kWaitingFrameRate = 5.0f;

CellPoint OfficeDoor()
{
    // Without an office, the worker starts on a default cell.
    return gOffice != nullptr ? gOffice->GetApproachCell() : CellPoint{};
}

} // namespace

Worker::Worker(std::string kindName) : Person(std::move(kindName), OfficeDoor())
{
    SetWalkSpeed(LookupFloatConstant("worker_speed"));
    SetWalkFrameRate(LookupFloatConstant("worker_rate"));
}

WorkerAction* Worker::GetOrder() const
{
    return dynamic_cast<WorkerAction*>(mOrder.Get());
}

void Worker::SetOrder(Action* order)
{
    mOrder = order != nullptr ? order->GetActionHandle() : Handle<Action>();
}

GridItem* Worker::GetTargetItem() const
{
    return mTargetItem.Get();
}

void Worker::SetTargetItem(GridItem* item)
{
    mTargetItem = item != nullptr ? item->GetItemHandle() : Handle<GridItem>();
}

bool Worker::IsOffice(const GridItem* item)
{
    return item != nullptr && item == gOffice;
}

void Worker::LoseOrder()
{
    // The early return makes OnOrderLost run once per order, not once per call.
    if (mOrder.IsNull())
        return;
    mOrder = {};
    OnOrderLost();
}

void Worker::EndOrder(bool orderStays)
{
    WorkerAction* order = GetOrder();
    mOrder = {};
    if (order == nullptr)
        return;
    order->ForgetWorker();
    if (!orderStays)
        order->RemoveFromParent();
}

void Worker::ReturnToOffice()
{
    DetachFromItem(GetTargetItem());
    EndOrder();
    WalkHome();
}

void Worker::WalkHome()
{
    WalkTo(gOffice, OfficeDoor());
}

void Worker::WalkTo(GridItem* item, CellPoint cell)
{
    const bool home = IsOffice(item);
    // A walk home always counts as a return, while a walk elsewhere counts as resuming only when
    // the previous walk was headed home.
    if (gOffice != nullptr) {
        if (home)
            gOffice->WorkerReturned(this);
        else if (mHeadingHome)
            gOffice->WorkerResumed(this);
    }
    mHeadingHome = home;
    Person::WalkTo(item, cell);
}

void Worker::OnArrive(GridItem* item, bool failed)
{
    // An arrival with no item while heading home also removes the worker.
    if (IsOffice(item) || (mHeadingHome && item == nullptr)) {
        RemoveFromParent();
        return;
    }
    OnArriveAtJob(item, failed);
}

void Worker::PlayLoop(const std::string& imageName, float rate, bool firstRowOnly)
{
    ShowImage(imageName);
    SetFrame(0);
    // With firstRowOnly and a 4-column image, PlayFrames gets 3 as its end frame; a missing image
    // or zero columns counts as 1 column.
    const int columns = mImage != nullptr ? std::max(mImage->GetColumns(), 1) : 1;
    PlayFrames(rate, 0, 1, 0, firstRowOnly ? columns - 1 : -1, 0);
}

void Worker::PlayWorkAnimation(bool second)
{
    PlayLoop(second ? "worker_workb" : "worker_worka", GetWalkFrameRate());
}

void Worker::PlayWaitAnimation()
{
    PlayLoop("worker_idle03", kWaitingFrameRate);
}

void Worker::PlayWorkerSound(const std::string& soundName) const
{
    if (gCurrentGrid != nullptr && gCurrentGrid->GetGoalTracker() != nullptr)
        gCurrentGrid->GetGoalTracker()->PlaySound(soundName);
}

void Worker::AttachedToManager(WidgetManager* manager)
{
    Person::AttachedToManager(manager);
    if (Grid* grid = GetGrid(); grid != nullptr && grid->GetGoalTracker() != nullptr)
        grid->GetGoalTracker()->StartClock();
}

void Worker::DetachedFromManager(WidgetManager* manager)
{
    // The order is settled before the base detach, using the subclass's choice of whether it
    // outlives the worker.
    EndOrder(OrderOutlivesWorker());
    Person::DetachedFromManager(manager);
}
