/*
 * Picks trash cans for a janitor through the WorkerQueueAction base. It registers itself as the
 * open clean-trash order and unregisters on destruction or detach, but only while it is still the
 * registered one.
 */
#include "simulation/CleanTrash.h"

#include "simulation/Grid.h"
#include "simulation/OrderProblems.h"

CleanTrash* gCurrentCleanTrash = nullptr;

CleanTrash::CleanTrash(TrashCan* firstCan, GridManager* owner) : WorkerQueueAction(owner, "CleanTrash")
{
    if (firstCan != nullptr)
        mFirstCan = firstCan->GetItemHandle();
    gCurrentCleanTrash = this;
    SetProblems(GetWorkerAvailabilityProblems());
    if (AnimationWidget* hint = GetHint())
        hint->SetVisible(false);
}

CleanTrash::~CleanTrash()
{
    if (gCurrentCleanTrash == this)
        gCurrentCleanTrash = nullptr;
}

void CleanTrash::UpdateStep()
{
    // The countdown of 2 reaches 0 on the second step. If no button is over the first can then, it
    // is not tried again and the hint stays hidden.
    if (mStartCountdown > 0 && --mStartCountdown == 0) {
        GridItem* firstCan = mFirstCan.Get();
        ItemActionButton* button = firstCan != nullptr ? Buttons().FindButtonOver(*firstCan) : nullptr;
        if (button != nullptr) {
            ButtonPress(button->mId);
            mFirstCan = {};
            if (AnimationWidget* hint = GetHint())
                hint->SetVisible(true);
        }
    }
    WorkerQueueAction::UpdateStep();
}

std::vector<TrashCan*> CleanTrash::GetCandidates()
{
    // Without a grid there is nothing to pick.
    return gCurrentGrid != nullptr ? gCurrentGrid->GetTrashCans() : std::vector<TrashCan*>{};
}

std::unique_ptr<Janitor> CleanTrash::MakeWorker()
{
    return std::make_unique<Janitor>(this);
}

void CleanTrash::DetachedFromManager(WidgetManager* manager)
{
    if (gCurrentCleanTrash == this)
        gCurrentCleanTrash = nullptr;
    WorkerQueueAction::DetachedFromManager(manager);
}
