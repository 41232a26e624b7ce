#pragma once

#include "simulation/Worker.h"

class FoodStall;
class JudgingBooth;

// Takes one unit of each good of the stall to be judged to the judging
// booth, where the judging starts; it waits at the stall while the stall is
// producing what is missing and gives up when it stops, when the stall or
// the booth goes away first, or when its order ends before the goods are
// at the booth. It stays linked to the stall until it leaves the field, so
// the stall is not offered for judging again meanwhile.
class Judger : public Worker {
public:
    Judger(JudgingBooth& booth, FoodStall& stall, Action* order);

    bool IsWaiting() const { return mWaiting; }
    // The goods have reached the booth.
    bool HasDelivered() const { return mDelivered; }

    void ForgetItem(GridItem* item) override;
    // Tries again to pick the goods up while waiting.
    void UpdateStep() override;

protected:
    void OnArriveAtJob(GridItem* item, bool failed) override;
    void OnOrderLost() override;
    // A judging under way finishes without the judger.
    bool OrderOutlivesWorker() const override { return mDelivered; }

private:
    // Takes the goods and leaves for the booth, or gives up; false while it
    // must wait.
    bool TryPickUp();
    void ArriveAtBooth(bool failed);
    void GiveUp();

    Handle<GridItem> mBooth;
    Handle<GridItem> mStall;
    bool mWaiting = false;
    bool mDelivered = false;
};
