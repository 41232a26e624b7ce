/*
 * Hires a worker through the office: Begin counts the hire, sends a TrainedWorker and charges
 * "add_worker_price". The checks below decide which problems the order shows.
 */
#include "simulation/AddWorker.h"

#include "resources/ConstantTables.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Office.h"
#include "simulation/OrderProblems.h"
#include "simulation/TrainedWorker.h"

namespace {

constexpr int kMaxWorkers = 9;

} // namespace

AddWorker::AddWorker(GridManager* owner) : Construction(owner)
{
    SetSpeed(LookupFloatConstant("train_worker_speed"));
    // -1 means no construction loop sound, so StartWork and StopLoopSound play nothing.
    SetLoopSound(-1);
    SetProblems(GetAddWorkerProblems());
}

void AddWorker::Begin()
{
    if (gOffice == nullptr) {
        // Without an office the hire is refused as max_workers, matching CanAddWorker's room being
        // false.
        Refuse({problem_keys::kMaxWorkers});
        return;
    }
    gOffice->SetCurrentAction(this);
    gOffice->HireWorker();
    if (SendOrderWorker(std::make_unique<TrainedWorker>(this)) == nullptr)
        return;
    ChangeMoney(-GetAddWorkerPrice());
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}

void AddWorker::StartWork()
{
    Construction::StartWork();
    if (gOffice != nullptr)
        gOffice->PlayTrainAnimation();
}

void AddWorker::DetachedFromManager(WidgetManager* manager)
{
    if (gOffice != nullptr && gOffice->GetCurrentAction() == this)
        gOffice->SetCurrentAction(nullptr);
    Construction::DetachedFromManager(manager);
}

int GetAddWorkerPrice()
{
    return LookupIntConstant("add_worker_price");
}

HireCheck CanAddWorker()
{
    // A price equal to the money counts as affordable. With 8 workers hired there is room; with 9
    // there is none.
    return HireCheck{GetAddWorkerPrice() <= CurrentPlayerMoney(),
                     gOffice != nullptr && gOffice->GetHiredWorkers() < kMaxWorkers};
}

ProblemList GetAddWorkerProblems()
{
    const HireCheck check = CanAddWorker();
    ProblemList problems;
    if (!check.affordable)
        problems.push_back(problem_keys::kCannotAffordWorker);
    if (!check.room)
        problems.push_back(problem_keys::kMaxWorkers);
    return problems;
}
