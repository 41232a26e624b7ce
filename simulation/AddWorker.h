#pragma once

#include "simulation/Construction.h"

// Hires a worker: the office counts one more at once, the price is paid,
// and the new worker trains on the spot two rows below the office while the
// progress runs at "train_worker_speed", then walks in. A hire cannot be
// cancelled.
class AddWorker : public Construction {
public:
    explicit AddWorker(GridManager* owner);

    void Begin() override;
    void StartWork() override;
    bool CanCancel() override { return false; }
    void DetachedFromManager(WidgetManager* manager) override;
};

// Whether a worker can be hired now.
struct HireCheck {
    // "add_worker_price" is within the current player's money.
    bool affordable = false;
    // There is an office with fewer than the most workers.
    bool room = false;
};
int GetAddWorkerPrice();
HireCheck CanAddWorker();
// Empty, then "cannot_afford_worker", then "max_workers".
ProblemList GetAddWorkerProblems();
