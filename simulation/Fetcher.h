#pragma once

#include <map>
#include <string>

#include "simulation/TourWorker.h"

class FoodStall;

// Collects the inputs a stall lacks from the stalls queued as its sources,
// in turn, up to what the stall has room for, and delivers them. At a
// source without stock it waits while the source is producing and passes it
// over otherwise, or when the source leaves the grid.
class Fetcher : public TourWorker {
public:
    Fetcher(FoodStall& destination, Action* order);

    // The source joins the list; a fetcher with no further source turns to
    // it at once.
    void AddSource(FoodStall& source);
    // Carried units of the commodity.
    int GetCarried(const std::string& commodity) const;
    int GetCarriedTotal() const;
    // Waiting at a source for its goods.
    bool IsLoading() const { return mLoading; }
    // None once delivered (or gone).
    FoodStall* GetDestination() const;

    // A destination gone before the delivery ends the tour: nothing is
    // delivered and the fetcher goes home.
    void ForgetItem(GridItem* item) override;
    // Tries to load again at the source it waits at.
    void UpdateStep() override;

protected:
    void OnArriveAtJob(GridItem* item, bool failed) override;
    // To the destination with the goods; home without any.
    void EndTour() override;

private:
    void ArriveAtSource(GridItem* item);
    void ArriveAtDestination(bool failed);
    // Takes what there is room for and moves on; false while it must wait.
    bool TryLoad();
    void Load(FoodStall& source, int room);
    void LeaveSource();

    std::map<std::string, int> mCarried;
    Handle<GridItem> mDestination;
    Handle<GridItem> mCurrentSource;
    std::string mCommodity;
    // The cart as it looks on the way, back after a wait at a source.
    std::string mWalkImage = "worker_walk03_empty";
    int mPickups = 0;
    bool mLoading = false;
};
