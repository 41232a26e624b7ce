/*
 * A drink waiter's tour starts with a walk to the drink stand. The non-null stand handle means it
 * carries no drinks yet. TakeDrinks empties the handle, which makes HasDrinks true, and records
 * the stand's level. The queued stalls are then visited in turn, and EndTour sends the waiter home
 * with an empty cart.
 */
#include "simulation/DrinkWaiter.h"

#include "simulation/FoodStall.h"
#include "simulation/ServiceStalls.h"

DrinkWaiter::DrinkWaiter(DrinkStand& stand, Action* order)
    : TourWorker("drink-waiter", order), mDrinkStand(stand.GetItemHandle())
{
    ShowImage("worker_walk03_empty");
    PlayWorkerSound("worker_with_cart_starts_walking");
    AttachToItem(&stand);
    WalkTo(&stand, stand.GetApproachCell());
}

void DrinkWaiter::AddTarget(FoodStall& stall)
{
    AddStop(stall, false);
}

void DrinkWaiter::OnArriveAtJob(GridItem* item, bool failed)
{
    // The first arrival is always treated as the stand, whatever item or failure is reported,
    // because only TakeDrinks clears the handle.
    if (!HasDrinks()) {
        TakeDrinks();
        return;
    }
    if (auto* stall = dynamic_cast<FoodStall*>(item); stall != nullptr && !failed)
        stall->DeliverDrink(mDrinkLevel);
    NextStop();
}

void DrinkWaiter::TakeDrinks()
{
    // The order has nothing more to give this waiter.
    EndOrder();
    auto* stand = dynamic_cast<Stall*>(mDrinkStand.Get());
    // The handle is cleared before the check, so even an abandoned tour reports HasDrinks as true.
    mDrinkStand = {};
    // A stand torn down before the waiter got there has no drinks to give.
    if (stand == nullptr || !stand->IsOnGrid()) {
        AbandonTour();
        return;
    }
    // The stand's upgrade index becomes the drink level; DeliverDrink uses it to pick its
    // thirst_quench_base constant.
    mDrinkLevel = stand->GetUpgradeIndex();
    ShowImage("worker_walk03_a");
    PlayWorkerSound("pick_up_inventory");
    WalkToCurrentStop();
}

void DrinkWaiter::EndTour()
{
    ShowImage("worker_walk03_empty");
    WalkHome();
}
