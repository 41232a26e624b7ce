/*
 * Walks a tour of queued trash cans, emptying each can it reaches and counting a cleanup.
 */
#include "simulation/Janitor.h"

#include "simulation/Grid.h"
#include "simulation/TrashCan.h"

Janitor::Janitor(Action* order) : TourWorker("janitor", order)
{
    ShowImage("worker_walk04_empty");
}

void Janitor::AddTarget(TrashCan& can)
{
    AddStop(can, true);
}

void Janitor::OnArriveAtJob(GridItem* item, bool failed)
{
    auto* can = dynamic_cast<TrashCan*>(item);
    // A failed arrival, or a stop that is not a can, still moves on to the next stop.
    if (!failed && can != nullptr) {
        can->Clean();
        if (Grid* grid = GetGrid())
            ++grid->Statistics().cleanups;
        // Full from here on, home included.
        ShowImage("worker_walk04_full");
    }
    NextStop();
}
