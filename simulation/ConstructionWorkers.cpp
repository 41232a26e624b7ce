/*
 * Workers that walk to one grid item, work there while their order's Construction runs, then
 * change the grid and go home. The constructor sets the order, target and item link and starts the
 * walk. OnArriveAtJob checks that the target and the Construction order are still there before
 * calling the subclass's BeginWork. BeginWork shows the overlay, starts the order's progress and
 * plays the animation. FinishWork applies the result: a new stall, a removal, a trash can or a new
 * stall level. It then calls EndWork to return home, and OnOrderLost takes the same way home after
 * ending the overlay.
 */
#include "simulation/ConstructionWorkers.h"

#include "simulation/Construction.h"
#include "simulation/Grid.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"

// --- SiteWorker ---

SiteWorker::SiteWorker(std::string kindName, GridItem& target, Action* order) : Worker(std::move(kindName))
{
    // Order, target and link are all in place before the walk starts, so OnArriveAtJob can compare
    // the arriving item with the target and look up the order.
    SetOrder(order);
    SetTargetItem(&target);
    AttachToItem(&target);
    WalkTo(&target, target.GetApproachCell());
}

Construction* SiteWorker::GetConstruction() const
{
    // Null when there is no order or the order is not a Construction; OnArriveAtJob then treats
    // the order as ended.
    return dynamic_cast<Construction*>(GetOrder());
}

void SiteWorker::OnArriveAtJob(GridItem* item, bool failed)
{
    GridItem* target = GetTargetItem();
    // Gone on the way, or its order ended meanwhile: back to the office.
    if (failed || item == nullptr || item != target || GetConstruction() == nullptr) {
        ReturnToOffice();
        return;
    }
    BeginWork(*target);
}

void SiteWorker::OnOrderLost()
{
    // Removes the overlay that BeginWork put on the target, so an abandoned site does not keep
    // showing work.
    if (GridItem* target = GetTargetItem())
        target->EndConstruction();
    EndWork();
}

void SiteWorker::StartOrderWork()
{
    if (Construction* construction = GetConstruction())
        construction->StartWork();
}

void SiteWorker::EndWork()
{
    ShowImage("worker_walk01");
    ReturnToOffice();
}

// --- Builder ---

Builder::Builder(std::string stallName, GridItem& plot, Action* order)
    : SiteWorker("builder", plot, order), mStallName(std::move(stallName))
{
}

void Builder::BeginWork(GridItem& target)
{
    // The overlay shows the kind of stall that will stand on the plot, looked up from the name
    // given to the constructor.
    target.ShowConstruction(GetStallKindOfName(mStallName).name);
    StartOrderWork();
    PlayWorkAnimation(true);
}

void Builder::FinishWork()
{
    GridItem* plot = GetTargetItem();
    Grid* grid = GetGrid();
    if (plot != nullptr && grid != nullptr) {
        std::unique_ptr<Stall> made = CreateStall(mStallName);
        made->SetCell(plot->GetCell());
        // release hands the pointer out of the unique_ptr, so the stall is no longer deleted when
        // made leaves scope.
        Stall* stall = made.release();
        // The stall takes the plot's place.
        grid->AddChild(stall);
        stall->FadeInChild();
        // Counted only when both plot and grid were there, so a builder whose plot vanished adds
        // nothing.
        ++grid->Statistics().acres;
    }
    EndWork();
}

// --- Demolisher ---

Demolisher::Demolisher(GridItem& item, Action* order) : SiteWorker("demolisher", item, order) {}

void Demolisher::BeginWork(GridItem& target)
{
    // OnDemolishStart runs before the overlay; on a FoodStall it hides the stall's server.
    target.OnDemolishStart();
    target.ShowConstruction("demolish");
    StartOrderWork();
    PlayWorkAnimation(false);
}

void Demolisher::FinishWork()
{
    if (GridItem* target = GetTargetItem()) {
        // The link to the item is dropped before the item leaves the tree.
        DetachFromItem(target);
        target->RemoveFromParent();
        if (Grid* grid = GetGrid())
            ++grid->Statistics().teardowns;
    }
    EndWork();
}

// --- TrashCanBuilder ---

TrashCanBuilder::TrashCanBuilder(GridItem& smallPlot, Action* order) : SiteWorker("trashcan-builder", smallPlot, order)
{
}

void TrashCanBuilder::BeginWork(GridItem& target)
{
    target.ShowConstruction("trashcan");
    StartOrderWork();
    PlayWorkAnimation(false);
}

void TrashCanBuilder::FinishWork()
{
    GridItem* smallPlot = GetTargetItem();
    Grid* grid = GetGrid();
    // The can takes the small plot's place.
    if (smallPlot != nullptr && grid != nullptr)
        grid->AddChild(new TrashCan(smallPlot->GetCell().x, smallPlot->GetCell().y));
    EndWork();
}

// --- Upgrader ---

Upgrader::Upgrader(Stall& stall, int upgradeIndex, Action* order)
    : SiteWorker("upgrader", stall, order), mUpgradeIndex(upgradeIndex)
{
}

void Upgrader::BeginWork(GridItem& target)
{
    // The static_cast relies on the target being the Stall passed to the constructor.
    target.ShowConstruction(static_cast<Stall&>(target).GetKind().name);
    StartOrderWork();
    PlayWorkAnimation(false);
}

void Upgrader::FinishWork()
{
    // Null when the stall is gone; the worker then only goes home.
    if (auto* stall = dynamic_cast<Stall*>(GetTargetItem())) {
        stall->EndConstruction();
        stall->SetUpgrade(mUpgradeIndex);
    }
    EndWork();
}
