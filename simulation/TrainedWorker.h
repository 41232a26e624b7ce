#pragma once

#include "simulation/Worker.h"

// The worker a hire brings: it walks to the spot two rows below the office,
// trains there while the hire's progress runs, and then walks in to join the
// others.
class TrainedWorker : public Worker {
public:
    explicit TrainedWorker(Action* order);

    void FinishWork() override;

protected:
    void OnArriveAtJob(GridItem* item, bool failed) override;
    // A hire that ended before the training did: the worker is hired all
    // the same and walks in.
    void OnOrderLost() override { WalkHome(); }
};
