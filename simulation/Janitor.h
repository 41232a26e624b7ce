#pragma once

#include "simulation/TourWorker.h"

class TrashCan;

// Empties the trash cans queued for it, in queue order.
class Janitor : public TourWorker {
public:
    explicit Janitor(Action* order);

    void AddTarget(TrashCan& can);

protected:
    void OnArriveAtJob(GridItem* item, bool failed) override;
};
