/*
 * A fetcher tours source stalls in queue order, then brings what it carries to one destination
 * stall. Arrivals split on the stop index: while stops remain the item is a source, and after the
 * last one the arrival is at the destination. At a source the fetcher picks one commodity that the
 * destination takes and loads up to the destination's free room. It stays in the loading state,
 * retried each update step, while the source has no stock but is crafting. EndTour walks to the
 * destination if anything is carried, and ForgetItem turns a vanished destination into a failed
 * end.
 */
#include "simulation/Fetcher.h"

#include <algorithm>

#include "app/StringUtils.h"
#include "simulation/FoodStall.h"

Fetcher::Fetcher(FoodStall& destination, Action* order)
    : TourWorker("fetcher", order), mDestination(destination.GetItemHandle())
{
    ShowImage(mWalkImage);
    PlayWorkerSound("worker_with_cart_starts_walking");
    AttachToItem(&destination);
}

FoodStall* Fetcher::GetDestination() const
{
    return dynamic_cast<FoodStall*>(mDestination.Get());
}

void Fetcher::AddSource(FoodStall& source)
{
    AddStop(source, true);
}

int Fetcher::GetCarried(const std::string& commodity) const
{
    auto found = mCarried.find(commodity);
    return found != mCarried.end() ? found->second : 0;
}

int Fetcher::GetCarriedTotal() const
{
    int total = 0;
    for (const auto& entry : mCarried)
        total += entry.second;
    return total;
}

void Fetcher::OnArriveAtJob(GridItem* item, bool failed)
{
    // NextStop advances the index, so once the last source is passed, the next arrival comes from
    // EndTour's walk to the destination.
    if (GetStopIndex() < GetStopCount())
        ArriveAtSource(item);
    else
        ArriveAtDestination(failed);
}

void Fetcher::ArriveAtSource(GridItem* item)
{
    auto* source = dynamic_cast<FoodStall*>(item);
    const FoodStall* destination = GetDestination();
    // A source that left the grid on the way has nothing to give.
    if (source == nullptr || !source->IsOnGrid() || destination == nullptr) {
        NextStop();
        return;
    }
    mCurrentSource = source->GetItemHandle();
    mLoading = true;
    // Only the first of the source's outputs that the destination takes is fetched; an empty
    // result makes TryLoad pass the source over.
    mCommodity = source->FindOutputIn(destination->GetInputNames());
    if (!TryLoad())
        PlayWaitAnimation();
}

bool Fetcher::TryLoad()
{
    auto* source = dynamic_cast<FoodStall*>(mCurrentSource.Get());
    const FoodStall* destination = GetDestination();
    // The source went while the fetcher waited there, or makes no input of
    // the destination any more: it is passed over.
    if (source == nullptr || destination == nullptr || mCommodity.empty()) {
        LeaveSource();
        return true;
    }
    // Room counts both what the destination holds and what the cart already carries, so two
    // sources of the same good cannot overfill it: with kMaxCount 10, 4 held and 3 carried, room
    // is 3.
    const int room = FoodStall::kMaxCount - destination->GetInputCount(mCommodity) - GetCarried(mCommodity);
    if (room > 0) {
        // No stock while crafting keeps the fetcher waiting (false); with no room, or no stock and
        // no crafting, it leaves.
        if (source->GetOutputCount(mCommodity) > 0)
            Load(*source, room);
        else if (source->IsCrafting())
            return false;
    }
    LeaveSource();
    return true;
}

void Fetcher::Load(FoodStall& source, int room)
{
    const int taken = source.TakeOutput(mCommodity, room);
    mCarried[mCommodity] += taken;
    if (taken <= 0)
        return;
    // The cart image steps through a, b and c with each pickup that took goods: pickups 0, 1 and 2
    // or more give a, b and c.
    mWalkImage = StrFormat("worker_walk03_%c", 'a' + std::min(mPickups, 2));
    ++mPickups;
}

void Fetcher::LeaveSource()
{
    // Restores the cart image after any wait animation at the source.
    ShowImage(mWalkImage);
    mLoading = false;
    mCurrentSource = {};
    NextStop();
}

void Fetcher::EndTour()
{
    FoodStall* destination = GetDestination();
    if (destination != nullptr && GetCarriedTotal() > 0) {
        // Linked again, so that its going away is heard of on the way.
        AttachToItem(destination);
        WalkTo(destination, destination->GetApproachCell());
        return;
    }
    DetachFromItem(destination);
    WalkHome();
}

void Fetcher::ArriveAtDestination(bool failed)
{
    // The order ends whether or not the delivery succeeds.
    EndOrder();
    FoodStall* destination = GetDestination();
    if (!failed && destination != nullptr && destination->IsOnGrid()) {
        // Everything carried is added as is; the cap was applied while loading.
        for (const auto& [name, count] : mCarried)
            destination->AddInput(name, count);
        mCarried.clear();
        mWalkImage = "worker_walk03_empty";
        ShowImage(mWalkImage);
        PlayWorkerSound("drop_off_inventory");
    }
    mDestination = {};
    WalkHome();
}

void Fetcher::ForgetItem(GridItem* item)
{
    const GridItem* destination = GetDestination();
    // Other items, and the destination while it is the current walk target, follow TourWorker's
    // handling.
    if (item == nullptr || item != destination || item == GetTarget()) {
        TourWorker::ForgetItem(item);
        return;
    }
    // Person's handling is used instead of TourWorker's; waiting and the remaining stops are
    // cleared before the forced failed arrival, so nothing more is loaded.
    Person::ForgetItem(item);
    mLoading = false;
    mCurrentSource = {};
    DropRemainingStops();
    OnArrive(item, true);
}

void Fetcher::UpdateStep()
{
    TourWorker::UpdateStep();
    // TryLoad may load or pass the source over on a later step, which ends the wait.
    if (mLoading)
        TryLoad();
}
