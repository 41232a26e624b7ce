#pragma once

#include <string>
#include <vector>

// Why a worker order may not run now, as localization keys in the order the
// producers add them: a cost key, then a limit key, then a worker key, then
// the queue order's own key ("same_stall_upgrade" stands alone). Empty means
// the order may run.
using ProblemList = std::vector<std::string>;

namespace problem_keys {
inline constexpr const char* kCannotAffordStall = "cannot_afford_stall";
inline constexpr const char* kCannotAffordTrashCan = "cannot_afford_trashcan";
inline constexpr const char* kCannotAffordWorker = "cannot_afford_worker";
inline constexpr const char* kMaxWorkers = "max_workers";
inline constexpr const char* kWorkerUnavailable = "worker_unavailable";
inline constexpr const char* kNeedToHireWorker = "need_to_hire_worker";
inline constexpr const char* kSameStallUpgrade = "same_stall_upgrade";
// An upgrade index the stall's kind does not have (it came from script text).
inline constexpr const char* kNoSuchUpgrade = "no_such_upgrade";
inline constexpr const char* kNoThirstyStalls = "no_thirsty_stalls";
inline constexpr const char* kNoInputStalls = "no_input_stalls";
inline constexpr const char* kNoJudgeableStalls = "no_judgeable_stalls";
// The grid item an order names has another order at work on it.
inline constexpr const char* kItemBusy = "item_busy";
// The grid item an order names is gone, or is not of a kind the order works on.
inline constexpr const char* kItemGone = "item_gone";
// A stall name that "game.xml" does not describe (it came from script text).
inline constexpr const char* kUnknownStall = "unknown_stall";
// A stall level that building cannot give: a band stand, drink stand or
// judging booth starts at its first level and is upgraded from there.
inline constexpr const char* kBuildFirstLevel = "build_first_level";
// The office and the empty plots stay for the whole level.
inline constexpr const char* kCannotDemolish = "cannot_demolish";
} // namespace problem_keys
