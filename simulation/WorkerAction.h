#pragma once

#include <memory>

#include "game/level/ProblemList.h"
#include "simulation/Action.h"

class Worker;

// An order carried out by a worker from the office. Its constructor fills
// the list of problems that keep it from running now; when it joins the
// widget tree it either hands a non-empty list to the level screen (one
// notice per key) and ends at once, or begins.
class WorkerAction : public Action {
public:
    explicit WorkerAction(GridManager* owner);

    const ProblemList& GetProblems() const { return mProblems; }
    // The order forgets its worker, who has gone or let go of it.
    virtual void ForgetWorker() = 0;
    // The order runs; it has passed its checks.
    virtual void Begin() {}

    void AttachedToManager(WidgetManager* manager) override;

protected:
    void SetProblems(ProblemList problems) { mProblems = std::move(problems); }
    // The level screen shows the problems and the order ends.
    void Refuse(const ProblemList& problems);
    // Sends the worker out of the office. When no worker can be sent now
    // after all, the worker is dropped, the order is refused with the worker
    // key and null comes back.
    Worker* SendWorker(std::unique_ptr<Worker> worker);
    // Money taken (negative) or given back through the level's goal tracker.
    void ChangeMoney(int amount);

private:
    ProblemList mProblems;
};
