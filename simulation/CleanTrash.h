#pragma once

#include "simulation/Janitor.h"
#include "simulation/TrashCan.h"
#include "simulation/WorkerQueueAction.h"

// The player picks trash cans for one janitor to empty. Given from a can's
// panel, that can is picked by itself on the second update step (the hint
// then shows), and further cans can be picked after it.
class CleanTrash : public WorkerQueueAction<TrashCan, Janitor> {
public:
    CleanTrash(TrashCan* firstCan, GridManager* owner);
    ~CleanTrash() override;

    void UpdateStep() override;
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Every can on the grid, full or not.
    std::vector<TrashCan*> GetCandidates() override;
    std::unique_ptr<Janitor> MakeWorker() override;
    void GiveToWorker(Janitor& janitor, TrashCan& can) override { janitor.AddTarget(can); }
    void ReportHeldPicks(TutorialHooks& tutorial, int picks) override { tutorial.OnTrashCollected(picks); }

private:
    int mStartCountdown = 2;
    Handle<GridItem> mFirstCan;
};

// The open clean-trash order, for the tutorial; none while none is open.
extern CleanTrash* gCurrentCleanTrash;
