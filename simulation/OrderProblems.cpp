/*
 * Turns the office's worker state, the current player's money and the grid's target lists into the
 * problem keys orders show; an empty list means the order can go ahead. Each queue check starts
 * from the worker check, so the worker key always comes first.
 */
#include "simulation/OrderProblems.h"

#include "game/data/ProfileState.h"
#include "simulation/Grid.h"
#include "simulation/Office.h"

Affordability CanAffordPrice(int price)
{
    // Money and worker are tested independently, so both problems can show; a price equal to the
    // money is affordable.
    return Affordability{price <= CurrentPlayerMoney(), IsWorkerAvailable()};
}

ProblemList GetPurchaseProblems(const Affordability& affordability, const char* costKey)
{
    ProblemList problems;
    if (!affordability.affordable)
        problems.push_back(costKey);
    if (!affordability.workerAvailable)
        problems.push_back(GetWorkerProblemKey());
    return problems;
}

int CurrentPlayerMoney()
{
    // Without a player the money is 0, so any positive price is unaffordable.
    return gCurrentProfileState != nullptr ? gCurrentProfileState->money : 0;
}

bool IsWorkerAvailable()
{
    // No office means no worker can be sent.
    return gOffice != nullptr && gOffice->GetIdleWorkers() > 0;
}

const char* GetWorkerProblemKey()
{
    // Without an office nobody can be sent, as with no worker hired.
    return gOffice != nullptr ? gOffice->GetWorkerProblem() : problem_keys::kNeedToHireWorker;
}

ProblemList GetWorkerAvailabilityProblems()
{
    if (IsWorkerAvailable())
        return {};
    return {GetWorkerProblemKey()};
}

ProblemList GetDeliverDrinksProblems()
{
    ProblemList problems = GetWorkerAvailabilityProblems();
    // No grid counts as no target at all.
    if (gCurrentGrid == nullptr || gCurrentGrid->GetDrinkTargets().empty())
        problems.push_back(problem_keys::kNoThirstyStalls);
    return problems;
}

ProblemList GetInputsProblems(const std::vector<std::string>& inputNames)
{
    ProblemList problems = GetWorkerAvailabilityProblems();
    if (gCurrentGrid == nullptr || gCurrentGrid->GetInputSources(inputNames).empty())
        problems.push_back(problem_keys::kNoInputStalls);
    return problems;
}

ProblemList GetJudgeProblems(int ranking)
{
    ProblemList problems = GetWorkerAvailabilityProblems();
    if (gCurrentGrid == nullptr || gCurrentGrid->GetJudgeTargets(ranking).empty())
        problems.push_back(problem_keys::kNoJudgeableStalls);
    return problems;
}
