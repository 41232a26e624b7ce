/*
 * An order in which the player picks thirsty food stalls for one drink waiter bound to the stand
 * the order came from. The candidates come from the current grid, and each pick is handed to the
 * waiter as a stop. The newest order registers itself in gCurrentDeliverDrinks. The pointer is
 * cleared by whichever comes first, detach or destruction, and only if it still points at this
 * order.
 */
#include "simulation/DeliverDrinks.h"

#include "simulation/Grid.h"
#include "simulation/OrderProblems.h"
#include "simulation/ServiceStalls.h"

DeliverDrinks* gCurrentDeliverDrinks = nullptr;

DeliverDrinks::DeliverDrinks(DrinkStand* stand, GridManager* owner) : WorkerQueueAction(owner, "DeliverDrinks")
{
    gCurrentDeliverDrinks = this;
    if (stand != nullptr && stand->IsOnGrid())
        mDrinkStand = stand->GetItemHandle();
    // A missing stand or one off the grid leaves mDrinkStand null: MakeWorker then returns nullptr
    // and HasLostItsItem is true.
    SetProblems(stand != nullptr && stand->IsOnGrid() ? GetDeliverDrinksProblems() : ProblemList{problem_keys::kItemGone});
}

DeliverDrinks::~DeliverDrinks()
{
    // The check keeps a newer order that has since registered from being unregistered.
    if (gCurrentDeliverDrinks == this)
        gCurrentDeliverDrinks = nullptr;
}

std::vector<FoodStall*> DeliverDrinks::GetCandidates()
{
    return gCurrentGrid != nullptr ? gCurrentGrid->GetDrinkTargets() : std::vector<FoodStall*>{};
}

std::unique_ptr<DrinkWaiter> DeliverDrinks::MakeWorker()
{
    auto* stand = dynamic_cast<DrinkStand*>(mDrinkStand.Get());
    return stand != nullptr ? std::make_unique<DrinkWaiter>(*stand, this) : nullptr;
}

void DeliverDrinks::DetachedFromManager(WidgetManager* manager)
{
    if (gCurrentDeliverDrinks == this)
        gCurrentDeliverDrinks = nullptr;
    WorkerQueueAction::DetachedFromManager(manager);
}
