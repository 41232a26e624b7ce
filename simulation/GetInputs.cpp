/*
 * Links a get-inputs order to the food stall that asked for it. The constructor keeps a handle to
 * that stall while it is on the grid and sets the order's problems from the stall's inputs.
 * Candidates are the grid's stalls that make those inputs, and each worker is a fetcher for the
 * stall. The order marks itself current for the tutorial until it detaches or is destroyed.
 */
#include "simulation/GetInputs.h"

#include "simulation/Grid.h"
#include "simulation/OrderProblems.h"

GetInputs* gCurrentGetInputs = nullptr;

GetInputs::GetInputs(FoodStall* requestingStall, GridManager* owner) : WorkerQueueAction(owner, "GetInput")
{
    gCurrentGetInputs = this;
    if (requestingStall != nullptr && requestingStall->IsOnGrid())
        mRequestingStall = requestingStall->GetItemHandle();
    SetProblems(requestingStall != nullptr && requestingStall->IsOnGrid() ? GetInputsProblems(requestingStall->GetInputNames())
                                           : ProblemList{problem_keys::kItemGone});
}

GetInputs::~GetInputs()
{
    if (gCurrentGetInputs == this)
        gCurrentGetInputs = nullptr;
}

FoodStall* GetInputs::GetRequestingStall() const
{
    // When no food stall is behind the handle, there are no candidates and no worker, and the
    // order reads as having lost its item.
    return dynamic_cast<FoodStall*>(mRequestingStall.Get());
}

std::vector<FoodStall*> GetInputs::GetCandidates()
{
    const FoodStall* stall = GetRequestingStall();
    if (stall == nullptr || gCurrentGrid == nullptr)
        return {};
    return gCurrentGrid->GetInputSources(stall->GetInputNames());
}

std::unique_ptr<Fetcher> GetInputs::MakeWorker()
{
    FoodStall* stall = GetRequestingStall();
    return stall != nullptr ? std::make_unique<Fetcher>(*stall, this) : nullptr;
}

void GetInputs::DetachedFromManager(WidgetManager* manager)
{
    if (gCurrentGetInputs == this)
        gCurrentGetInputs = nullptr;
    WorkerQueueAction::DetachedFromManager(manager);
}
