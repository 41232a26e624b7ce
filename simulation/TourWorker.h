#pragma once

#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/Worker.h"

// A worker that visits a list of grid items in turn and then walks home.
// Items can join the list while it is under way, and one that goes away
// before its visit leaves the list.
class TourWorker : public Worker {
public:
    // The stop being walked to (or worked at); the count when all are done.
    int GetStopIndex() const { return mStopIndex; }
    int GetStopCount() const { return static_cast<int>(mStops.size()); }

    // A stop gone before its visit leaves the list; the walk target
    // gone is an arrival that failed.
    void ForgetItem(GridItem* item) override;

protected:
    TourWorker(std::string kindName, Action* order);

    // Links the item and lists it; with walkNow, the worker turns to it at
    // once when it had no further stop (walking home or not yet started).
    void AddStop(GridItem& item, bool walkNow);
    // The stop at the index; none when out of range or gone.
    GridItem* GetStop(int index) const;
    // Done with the current stop: the index moves on, the order hears how
    // many are done, and the walk goes on.
    void NextStop();
    // Walks to the stop at the index, passing over stops gone meanwhile;
    // home when none is left.
    void WalkToCurrentStop();
    // The walk home at the end of the list.
    virtual void EndTour() { WalkHome(); }
    // The stops not yet visited are let go, unvisited.
    void DropRemainingStops();
    // The same, and the worker goes home.
    void AbandonTour();
    void TellOrderServed();

private:
    std::vector<Handle<GridItem>> mStops;
    int mStopIndex = 0;
};
