#pragma once

#include "simulation/DrinkWaiter.h"
#include "simulation/FoodStall.h"
#include "simulation/WorkerQueueAction.h"

class DrinkStand;

// The player picks thirsty stalls for one drink waiter, who fetches drinks
// at the drink stand the order was given from and brings them round.
class DeliverDrinks : public WorkerQueueAction<FoodStall, DrinkWaiter> {
public:
    DeliverDrinks(DrinkStand* stand, GridManager* owner);
    ~DeliverDrinks() override;

    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Thirsty stalls without a drink waiter on the way.
    std::vector<FoodStall*> GetCandidates() override;
    std::unique_ptr<DrinkWaiter> MakeWorker() override;
    void GiveToWorker(DrinkWaiter& waiter, FoodStall& stall) override { waiter.AddTarget(stall); }
    void ReportHeldPicks(TutorialHooks& tutorial, int picks) override { tutorial.OnDrinksSent(picks); }
    bool HasLostItsItem() const override { return mDrinkStand.Get() == nullptr; }

private:
    Handle<GridItem> mDrinkStand;
};

// The open deliver-drinks order, for the tutorial; none while none is open.
extern DeliverDrinks* gCurrentDeliverDrinks;
