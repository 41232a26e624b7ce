/*
 * Holds handles to the stops and an index into them. NextStop and WalkToCurrentStop move the index
 * on, tell an item-pick order how many stops are done, and skip stops whose handles no longer
 * resolve, with the walk home coming after the last stop.
 */
#include "simulation/TourWorker.h"

#include "simulation/GridItem.h"
#include "simulation/ItemQueueAction.h"

TourWorker::TourWorker(std::string kindName, Action* order) : Worker(std::move(kindName))
{
    SetOrder(order);
}

GridItem* TourWorker::GetStop(int index) const
{
    return index >= 0 && index < GetStopCount() ? mStops[index].Get() : nullptr;
}

void TourWorker::AddStop(GridItem& item, bool walkNow)
{
    AttachToItem(&item);
    mStops.push_back(item.GetItemHandle());
    // Walks only when the index already points at the new stop. With 2 stops both done, the index
    // is 2; adding a third makes the count 3, so the worker turns to it.
    if (walkNow && mStopIndex == GetStopCount() - 1)
        WalkToCurrentStop();
}

void TourWorker::TellOrderServed()
{
    if (auto* order = dynamic_cast<ItemPickAction*>(GetOrder()))
        order->SetServedCount(mStopIndex);
}

void TourWorker::NextStop()
{
    ++mStopIndex;
    TellOrderServed();
    WalkToCurrentStop();
}

void TourWorker::WalkToCurrentStop()
{
    while (mStopIndex < GetStopCount()) {
        if (GridItem* stop = GetStop(mStopIndex)) {
            WalkTo(stop, stop->GetApproachCell());
            return;
        }
        // A stop that has gone counts as served, so the order's count keeps pace with the index.
        ++mStopIndex;
        TellOrderServed();
    }
    EndTour();
}

void TourWorker::ForgetItem(GridItem* item)
{
    // The stop being walked to is left in the list, and Worker::ForgetItem handles that case.
    const bool walkingThere = item != nullptr && item == GetTarget();
    Worker::ForgetItem(item);
    if (walkingThere || item == nullptr)
        return;
    // Stops still ahead, the one walked to included, lose the item.
    for (int index = GetStopCount() - 1; index >= mStopIndex; --index)
        if (mStops[index].Get() == item)
            mStops.erase(mStops.begin() + index);
}

void TourWorker::DropRemainingStops()
{
    for (int index = mStopIndex; index < GetStopCount(); ++index)
        DetachFromItem(GetStop(index));
    mStopIndex = GetStopCount();
}

void TourWorker::AbandonTour()
{
    DropRemainingStops();
    EndTour();
}
