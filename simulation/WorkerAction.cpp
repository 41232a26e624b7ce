#include "simulation/WorkerAction.h"

#include "game/level/GoalTracker.h"
#include "game/level/GridManager.h"
#include "simulation/Office.h"
#include "simulation/OrderProblems.h"
#include "simulation/Worker.h"

WorkerAction::WorkerAction(GridManager* owner) : Action(owner) {}

void WorkerAction::AttachedToManager(WidgetManager* manager)
{
    Action::AttachedToManager(manager);
    if (mProblems.empty())
        Begin();
    else
        Refuse(mProblems);
}

void WorkerAction::Refuse(const ProblemList& problems)
{
    if (GetOwner() != nullptr)
        GetOwner()->ShowProblems(problems);
    // A refusal ends every order, also one that the player may not cancel.
    Action::Cancel();
}

Worker* WorkerAction::SendWorker(std::unique_ptr<Worker> worker)
{
    // Another order may have taken the last idle worker since this one was
    // checked.
    Worker* sent = gOffice != nullptr ? gOffice->SendOutWorker(std::move(worker)) : nullptr;
    if (sent == nullptr)
        Refuse({GetWorkerProblemKey()});
    return sent;
}

void WorkerAction::ChangeMoney(int amount)
{
    if (amount == 0)
        return;
    if (GoalTracker* tracker = GetGoalTracker())
        tracker->AddMoney(amount);
}
