/*
 * Checks the level interfaces through base references. A tracker that overrides only
 * GetWantedCommodities takes event, money, clock and sound calls and still reports the level as
 * not over. The recording fakes keep each reported event in order and sum the money. They add
 * their commodities into the caller's set, and keep each list of problems shown.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/level/GoalTracker.h"
#include "game/level/GridManager.h"
#include "tests/support/game/RecordingGoalTracker.h"
#include "tests/support/game/RecordingGridManager.h"

namespace {

// A tracker that supplies only what the interface leaves open.
class MinimalTracker : public GoalTracker {
public:
    // Hands back the caller's set untouched, so only the base class decides how the other calls
    // behave.
    std::set<std::string>& GetWantedCommodities(std::set<std::string>& commodities) override { return commodities; }
};

TEST(LevelInterfaces, ATrackerThatOverridesNothingElseIgnoresReportsAndRunsOn)
{
    MinimalTracker tracker;
    tracker.ReportEvent({"sell", "corn", "commodity", 1});
    tracker.AddMoney(-50);
    tracker.StartClock();
    tracker.PlaySound("cough");
    EXPECT_FALSE(tracker.IsLevelOver());
}

TEST(LevelInterfaces, TheRecordingFakesKeepWhatTheSimulationReportsInOrder)
{
    testing_support::RecordingGoalTracker tracker;
    GoalTracker& asTracker = tracker;
    asTracker.ReportEvent({"own", "cornstand_small", "stall", 1});
    asTracker.ReportEvent({"own", "cornstand_small", "stall", -1});
    asTracker.AddMoney(-100);
    asTracker.AddMoney(12);
    tracker.wantedCommodities = {"corn"};
    std::set<std::string> wanted = {"butter"};
    // The fake fills the set it was given and returns that same object: "corn" joins "butter", and
    // nothing is copied.
    EXPECT_EQ(&asTracker.GetWantedCommodities(wanted), &wanted);
    EXPECT_EQ(wanted, (std::set<std::string>{"butter", "corn"}));
    EXPECT_EQ(tracker.events, (std::vector<GoalEvent>{{"own", "cornstand_small", "stall", 1},
                                                     {"own", "cornstand_small", "stall", -1}}));
    // The two amounts add up: -100 + 12 = -88.
    EXPECT_EQ(tracker.MoneyTotal(), -88);

    testing_support::RecordingGridManager manager;
    GridManager& asManager = manager;
    // The fake has no grid unless a test gives it one.
    EXPECT_EQ(asManager.GetGrid(), nullptr);
    asManager.ShowProblems({problem_keys::kCannotAffordStall, problem_keys::kWorkerUnavailable});
    EXPECT_EQ(manager.shown, (std::vector<ProblemList>{{"cannot_afford_stall", "worker_unavailable"}}));
}

} // namespace
