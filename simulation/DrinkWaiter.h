#pragma once

#include "simulation/TourWorker.h"

class DrinkStand;
class FoodStall;

// Fetches drinks at a drink stand first, then quenches the thirsty stalls
// queued for it in queue order with drinks of the stand's level.
class DrinkWaiter : public TourWorker {
public:
    DrinkWaiter(DrinkStand& stand, Action* order);

    // The stall joins the list; the waiter still goes to the stand first.
    void AddTarget(FoodStall& stall);
    bool HasDrinks() const { return mDrinkStand.IsNull(); }
    int GetDrinkLevel() const { return mDrinkLevel; }

protected:
    void OnArriveAtJob(GridItem* item, bool failed) override;
    void EndTour() override;

private:
    void TakeDrinks();

    Handle<GridItem> mDrinkStand;
    int mDrinkLevel = 0;
};
