#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/GridItem.h"

// The building that holds the level's workers. It counts the hired workers,
// those sent out and those walking home, and shows the idle count (the
// workers in the office plus those walking home, who can be sent again from
// where they walk) over its roof. Orders ask it whether a worker is free.
// There is one per level, the current office gOffice.
class Worker;

class Office : public GridItem {
public:
    Office(int cellX, int cellY, int hiredWorkers);
    ~Office() override;

    int GetHiredWorkers() const { return mHiredWorkers; }
    int GetIdleWorkers() const { return mIdleWorkers; }
    int GetOutWorkerCount() const { return static_cast<int>(mOutWorkers.size()); }
    int GetReturningWorkerCount() const { return static_cast<int>(mReturningWorkers.size()); }
    // The live idle count, for the counter over the office and for panels.
    Handle<int> GetIdleCountHandle() { return mIdleRegistration.GetHandle(); }
    // "need_to_hire_worker" when the level has no worker at all, else
    // "worker_unavailable".
    const char* GetWorkerProblem() const;

    // One more worker; the goals count it as owned.
    void HireWorker();
    // The office figure plays the training of a new worker.
    void PlayTrainAnimation();
    // An order's new worker, its walk to the job planned, goes out: from
    // the office, or in the place of a worker walking home that stands
    // strictly nearer to the job's end (who leaves). Either way one idle
    // worker fewer. The worker joins the grid, which owns it from then on;
    // null when no worker is idle (the worker is dropped).
    Worker* SendOutWorker(std::unique_ptr<Worker> worker);
    // A worker leaves the office for a job: it counts as out until it is
    // removed, and the office watches for that.
    void TrackOutWorker(DynamicWidget* worker);
    // A worker sent out has finished its job and walks home: it counts as
    // idle again.
    void WorkerReturned(Widget* worker);
    // A worker walking home has been given work again: it is no longer idle.
    void WorkerResumed(Widget* worker);
    bool IsOutWorker(const Widget* worker) const;
    bool IsReturning(const Widget* worker) const;
    // The workers out, in the order sent.
    std::vector<Widget*> GetOutWorkers() const;
    void UpdateIdleCount();

    bool CanBeDemolished() const override { return false; }
    void AttachedToManager(WidgetManager* manager) override;
    void WidgetRemoved(int widgetId) override;

private:
    // The worker walking home nearest to the cell, when one stands strictly
    // nearer than the office's best; ties go to the one met first.
    Worker* FindNearerReturningWorker(CellPoint target, int best) const;
    // The idle count on the office's plaque, shown once the office stands
    // on the grid.
    void ShowIdleCount();

    Handle<Widget> mOfficeWorker;
    Handle<Widget> mIdleCount;
    // Workers sent out, in the order sent; and those of them walking home,
    // by widget id (their order of creation) so that a choice between them
    // is the same in every run.
    std::vector<Handle<Widget>> mOutWorkers;
    std::map<int, Handle<Widget>> mReturningWorkers;
    int mHiredWorkers;
    int mIdleWorkers = 0;
    RegisteredObject<int> mIdleRegistration{&mIdleWorkers};
};

extern Office* gOffice;
