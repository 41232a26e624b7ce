#pragma once

#include "simulation/Fetcher.h"
#include "simulation/FoodStall.h"
#include "simulation/WorkerQueueAction.h"

// The player picks the stalls that make the inputs a stall lacks, for one
// fetcher who collects from them and delivers to that stall.
class GetInputs : public WorkerQueueAction<FoodStall, Fetcher> {
public:
    GetInputs(FoodStall* requestingStall, GridManager* owner);
    ~GetInputs() override;

    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Every food stall that makes an input of the requesting stall's level,
    // in stock or not.
    std::vector<FoodStall*> GetCandidates() override;
    std::unique_ptr<Fetcher> MakeWorker() override;
    void GiveToWorker(Fetcher& fetcher, FoodStall& source) override { fetcher.AddSource(source); }
    void ReportHeldPicks(TutorialHooks& tutorial, int picks) override { tutorial.OnIngredientsGathered(picks); }
    bool HasLostItsItem() const override { return GetRequestingStall() == nullptr; }

private:
    FoodStall* GetRequestingStall() const;

    Handle<GridItem> mRequestingStall;
};

// The open get-inputs order, for the tutorial; none while none is open.
extern GetInputs* gCurrentGetInputs;
