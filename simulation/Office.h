#pragma once

#include <map>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/GridItem.h"

// The building that holds the level's workers. It counts the hired workers,
// those sent out and those walking home, and shows the idle count (the
// workers in the office plus those walking home, who can be sent again from
// where they walk) over its roof. Orders ask it whether a worker is free.
// There is one per level, the current office gOffice.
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
    // A worker leaves the office for a job: it counts as out until it is
    // removed, and the office watches for that.
    void TrackOutWorker(DynamicWidget* worker);
    // A worker has finished its job and walks home: it counts as idle again.
    void WorkerReturned(Widget* worker);
    void UpdateIdleCount();

    bool CanBeDemolished() const override { return false; }
    void AttachedToManager(WidgetManager* manager) override;
    void WidgetRemoved(int widgetId) override;

private:
    Handle<Widget> mOfficeWorker;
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
