#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "simulation/Person.h"

class FoodStall;

// The person the grid sends to a food stall: it appears on an entry cell,
// walks to the stall, waits there while the stall can serve it, buys one
// good when its purchase time is over and walks back to the entry it came
// from, carrying what it bought, where it leaves the field. It leaves
// empty-handed as soon as the stall cannot serve it or lets it go. While in
// the widget tree it counts among the grid's customers.
class Customer : public Person {
public:
    enum class State { ToStall, Waiting, Leaving };

    // One of six looks ("male_a" to "female_c"), drawn from the generator.
    Customer(CellPoint entryCell, FoodStall& stall);

    State GetState() const { return mState; }
    const std::string& GetLooks() const { return mLooks; }
    CellPoint GetExitCell() const { return mExitCell; }
    bool IsCarrying() const { return mCarrying; }
    // Update steps left until the purchase, while waiting.
    int GetPurchaseCountdown() const { return mPurchaseCountdown; }
    // Walks back to the exit cell.
    void Leave();

    void OnArrive(GridItem* item, bool failed) override;
    // While waiting: counts down to the purchase, or leaves when the stall
    // cannot serve.
    void UpdateStep() override;
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;

private:
    FoodStall* GetStall() const;
    void WaitAtStall(FoodStall& stall);
    void Buy(FoodStall& stall);

    CellPoint mExitCell;
    std::string mLooks;
    Handle<GridItem> mStall;
    int mPurchaseCountdown = 0;
    bool mCarrying = false;
    State mState = State::ToStall;
    // The grid that counts the customer, remembered for when it leaves.
    Handle<Widget> mCountingGrid;
};
