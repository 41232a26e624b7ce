#pragma once

#include "game/level/ProblemList.h"

// The checks that orders and item panels share: whether a worker can be
// sent now, and whether the queue orders of the service stalls find work.

// Whether something can be bought now.
struct Affordability {
    // Its price is within the current player's money.
    bool affordable = false;
    // The office has an idle worker to send.
    bool workerAvailable = false;
};
Affordability CanAffordPrice(int price);
// Empty, then the cost key when not affordable, then the worker key when no
// worker is available.
ProblemList GetPurchaseProblems(const Affordability& affordability, const char* costKey);

// The current player's money; 0 without a player.
int CurrentPlayerMoney();
// Whether the level's office has an idle worker to send.
bool IsWorkerAvailable();
// "need_to_hire_worker" when the level has no worker at all (or no office),
// else "worker_unavailable".
const char* GetWorkerProblemKey();
// Empty, or the worker key when no worker can be sent now.
ProblemList GetWorkerAvailabilityProblems();
// The worker key, then "no_thirsty_stalls" when no stall is waiting for a
// drink that no drink waiter is bringing.
ProblemList GetDeliverDrinksProblems();
// The worker key, then "no_input_stalls" when no food stall on the grid
// makes any of the inputs.
ProblemList GetInputsProblems(const std::vector<std::string>& inputNames);
// The worker key, then "no_judgeable_stalls" when a booth of this ranking
// finds no stall to judge now.
ProblemList GetJudgeProblems(int ranking);
