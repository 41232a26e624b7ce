/*
 * Checks what ending a worker order costs and where its worker goes. Each kPending entry builds
 * one site order (build stall, build trash can, upgrade, demolish) with its expected price, and
 * Begin adds it and steps until the worker has left the office door. The tests then cancel the
 * order on the way or at work, remove its target, or remove the order itself. They check the money
 * total, the money changes, the idle count, the target's construction display and the building
 * site left behind. Other tests cover a hire removed early, an item refusing a second order, and
 * every worker order being refused once the office is gone.
 */
#include "simulation/SiteConstruction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simulation/AddWorker.h"
#include "simulation/CleanTrash.h"
#include "simulation/GetInputs.h"
#include "simulation/ConstructionWorkers.h"
#include "simulation/TrainedWorker.h"
#include "simulation/TrashCan.h"
#include "tests/simulation/OrderLevel.h"

namespace testing_support {
namespace {

// A building order on its way: the worker walks, nothing is built yet.
struct Pending {
    // Used both as the trace label and as the order name passed to AddOrder.
    const char* name;
    // Builds a fresh order against the given level, since each loop pass starts a new level.
    std::function<SiteConstruction*(OrderLevel&)> make;
    // The money the finished work is expected to cost; 0 marks the free demolition, which records
    // no money changes.
    int price;
};

// The targets are fixture cells: the plot at (9, 1), the small plot at (7, 4), the corn stand at
// (1, 1) and the trash can at (3, 4).
const Pending kPending[] = {
    {"build-stall", [](OrderLevel& level) { return new BuildStall("cornstand", level.PlotAt({9, 1}), level.Owner()); },
     100},
    {"build-trashcan", [](OrderLevel& level) { return new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner()); },
     200},
    {"upgrade", [](OrderLevel& level) { return new UpgradeStall(level.ItemAt<Stall>({1, 1}), 1, level.Owner()); },
     300},
    {"demolish", [](OrderLevel& level) { return new Demolish(level.ItemAt<TrashCan>({3, 4}), level.Owner()); }, 0},
};

// The order with its worker some way from the office.
SiteConstruction* Begin(OrderLevel& level, const Pending& pending)
{
    SiteConstruction* order = level.AddOrder(pending.make(level), pending.name);
    const CellPoint door = level.GetOffice().GetApproachCell();
    // Stepping stops as soon as the worker stands on any cell other than the office's approach
    // cell, which catches the order early in the walk; EXPECT keeps a timeout from aborting the
    // caller.
    EXPECT_TRUE(level.StepUntil([order, door] { return order->GetWorker()->GetCell() != door; }));
    return order;
}

TEST(OrderRefundTest, ACancelWhileTheWorkerWalksRefundsThePriceOnceAndSendsTheWorkerHome)
{
    for (const Pending& pending : kPending) {
        SCOPED_TRACE(pending.name);
        OrderLevel level;
        level.Start();
        SiteConstruction* order = Begin(level, pending);
        GridItem* target = order->GetTarget();
        const Handle<Action> handle = order->GetActionHandle();
        ASSERT_TRUE(order->CanCancel());
        order->Cancel();
        EXPECT_FALSE(OrderLevel::IsOpen(handle));
        EXPECT_EQ(target->GetCurrentAction(), nullptr);
        // A cancel on the way nets to zero. A priced order records two money changes that sum to
        // zero, a charge and its refund, as checked below; the demolition records none.
        EXPECT_EQ(level.Goals().MoneyTotal(), 0);
        const auto workers = level.PersonsOf<SiteWorker>();
        ASSERT_EQ(workers.size(), 1u);
        EXPECT_TRUE(workers[0]->IsHeadingHome());
        // The cancelled worker already counts as idle while it walks home, so both fixture workers
        // are idle.
        EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 2);
        ASSERT_TRUE(level.AllHome());
        EXPECT_EQ(level.Goals().moneyChanges.size(), pending.price != 0 ? 2u : 0u);
        EXPECT_FALSE(target->IsShowingConstruction());
    }
}

TEST(OrderRefundTest, OnceTheWorkerHasArrivedTheOrderCannotBeCancelledAndTheWorkIsPaid)
{
    for (const Pending& pending : kPending) {
        SCOPED_TRACE(pending.name);
        OrderLevel level;
        level.Start();
        SiteConstruction* order = Begin(level, pending);
        const Handle<Action> handle = order->GetActionHandle();
        // From the moment IsWorking holds, CanCancel is false and Cancel leaves the order open.
        ASSERT_TRUE(level.StepUntil([order] { return order->IsWorking(); }));
        EXPECT_FALSE(order->CanCancel());
        order->Cancel();
        EXPECT_TRUE(OrderLevel::IsOpen(handle));
        ASSERT_TRUE(level.Ended(handle));
        ASSERT_TRUE(level.AllHome());
        // The full price is kept, for example -300 for the upgrade and 0 for the demolition.
        EXPECT_EQ(level.Goals().MoneyTotal(), -pending.price);
    }
}

TEST(OrderRefundTest, AnItemThatLeavesBeforeTheWorkTookEffectCostsNothingAndLeavesABuildingSite)
{
    // Each order is tried twice: with the target removed during the walk, and after one step of
    // work, when progress is already above zero.
    for (const bool atWork : {false, true}) {
        for (const Pending& pending : kPending) {
            SCOPED_TRACE(std::string(pending.name) + (atWork ? " at work" : " on the way"));
            OrderLevel level;
            level.Start();
            SiteConstruction* order = Begin(level, pending);
            const Handle<Action> handle = order->GetActionHandle();
            GridItem* target = order->GetTarget();
            const CellPoint cell = target->GetCell();
            if (atWork) {
                ASSERT_TRUE(level.StepUntil([order] { return order->IsWorking(); }));
                level.Step();
                ASSERT_GT(order->GetProgress(), 0.0f);
            }
            // Events up to here are dropped, so the check for buy events sees only what follows
            // the removal.
            level.Goals().events.clear();
            // Something else takes the item off the field (an item script
            // removing itself, the level clearing it): the order has nothing
            // left to work on.
            target->RemoveFromParent();
            if (!atWork) {
                EXPECT_FALSE(OrderLevel::IsOpen(handle));
            }
            // Paid work stops at once; a demolition, free, runs out its time.
            ASSERT_TRUE(level.Ended(handle, pending.price != 0 ? 2 : 5000));
            ASSERT_TRUE(level.AllHome());
            EXPECT_EQ(level.Goals().MoneyTotal(), 0);
            // A priced order records two changes netting to zero, a charge and its refund; the
            // demolition records none.
            EXPECT_EQ(level.Goals().moneyChanges.size(), pending.price != 0 ? 2u : 0u);
            for (const GoalEvent& event : level.Goals().events)
                EXPECT_NE(event.kind, "buy") << event.name;
            EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 2);
            // Both statistics stay at zero: nothing is counted for work that never took effect.
            EXPECT_EQ(level.GetGrid().Statistics().acres + level.GetGrid().Statistics().teardowns, 0);
            // The cell can be built on again for the rest of the level.
            EXPECT_NE(level.ItemAt<BuildingSite>(cell), nullptr);
        }
    }
}

TEST(OrderRefundTest, AnOrderEndedByTheLevelSendsItsWorkerHomeRefundedBeforeTheWorkAndPaidAfter)
{
    for (bool working : {false, true}) {
        SCOPED_TRACE(working ? "at work" : "on the way");
        OrderLevel level;
        level.Start();
        auto* order = level.AddOrder(new BuildStall("cornstand", level.PlotAt({9, 1}), level.Owner()));
        // Steps until IsWorking matches the case, so the first pass acts during the walk and the
        // second once work has begun.
        ASSERT_TRUE(level.StepUntil([order, working] { return order->IsWorking() == working; }));
        Plot* plot = level.PlotAt({9, 1});
        // The level screen cancels its current order as the level ends.
        order->RemoveFromParent();
        // Traced for the 100 corn stand: removed on the way, the total is 0; removed at work, it
        // is -100. In both cases no food stall appears on (9, 1) afterwards.
        EXPECT_EQ(level.Goals().MoneyTotal(), working ? -100 : 0);
        EXPECT_FALSE(plot->IsShowingConstruction());
        EXPECT_EQ(plot->GetCurrentAction(), nullptr);
        ASSERT_TRUE(level.AllHome());
        EXPECT_EQ(level.ItemAt<FoodStall>({9, 1}), nullptr);
        EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 2);
    }
}

TEST(OrderRefundTest, ATraineeWhoseHireEndedEarlyIsHiredAllTheSameAndWalksIn)
{
    OrderLevel level;
    level.Start();
    // The hire order is removed after two steps, yet the trainee still joins: the idle count goes
    // from 2 to 3 and the 150 hire price is kept.
    auto* hire = level.AddOrder(new AddWorker(level.Owner()));
    level.Step(2);
    hire->RemoveFromParent();
    ASSERT_TRUE(level.AllHome());
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 3);
    EXPECT_EQ(level.Goals().MoneyTotal(), -150);
}

TEST(OrderRefundTest, AnItemTakesOneOrderAtATime)
{
    OrderLevel level;
    level.Start();
    Stall* stall = level.ItemAt<Stall>({1, 1});
    auto* upgrade = level.AddOrder(new UpgradeStall(stall, 1, level.Owner()));
    // The first attempt comes while the upgrader walks and the second once it works; each
    // demolition is refused with item_busy and never opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        level.Manager().shown.clear();
        const Handle<Action> demolish = level.AddOrder(new Demolish(stall, level.Owner()))->GetActionHandle();
        EXPECT_FALSE(OrderLevel::IsOpen(demolish));
        EXPECT_EQ(level.Manager().shown, std::vector<ProblemList>{{"item_busy"}});
        // Refused while the upgrader walks and while it works.
        ASSERT_TRUE(level.StepUntil([upgrade] { return upgrade->IsWorking(); }));
    }
    level.Manager().shown.clear();
    // A second upgrade is refused the same way, and the stall keeps the first order as its current
    // action.
    level.AddOrder(new UpgradeStall(stall, 2, level.Owner()));
    EXPECT_EQ(level.Manager().shown, std::vector<ProblemList>{{"item_busy"}});
    EXPECT_EQ(stall->GetCurrentAction(), upgrade);
    ASSERT_TRUE(level.AllHome());
    // Only the first upgrade ran: index 1 and a total of -300.
    EXPECT_EQ(stall->GetUpgradeIndex(), 1);
    EXPECT_EQ(level.Goals().MoneyTotal(), -300);
    // Free again once the order has ended.
    EXPECT_EQ(stall->GetCurrentAction(), nullptr);
    // With the stall free, the demolition is accepted and takes the stall off (1, 1).
    level.AddOrder(new Demolish(stall, level.Owner()));
    ASSERT_TRUE(level.AllHome());
    EXPECT_EQ(level.ItemAt<Stall>({1, 1}), nullptr);
}

TEST(OrderRefundTest, WithoutAnOfficeEveryOrderThatNeedsAWorkerIsRefused)
{
    // Each entry needs a worker; get-inputs targets a deluxe corn stand stall placed on the (5, 1)
    // plot.
    const std::vector<std::pair<const char*, std::function<Action*(OrderLevel&)>>> orders = {
        {"build-stall", [](OrderLevel& level) { return new BuildStall("cornstand", level.PlotAt({5, 1}), level.Owner()); }},
        {"build-trashcan", [](OrderLevel& level) { return new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner()); }},
        {"upgrade", [](OrderLevel& level) { return new UpgradeStall(level.ItemAt<Stall>({1, 1}), 1, level.Owner()); }},
        {"demolish", [](OrderLevel& level) { return new Demolish(level.ItemAt<TrashCan>({3, 4}), level.Owner()); }},
        {"add-worker", [](OrderLevel& level) { return new AddWorker(level.Owner()); }},
        {"clean-trash", [](OrderLevel& level) { return new CleanTrash(level.ItemAt<TrashCan>({3, 4}), level.Owner()); }},
        {"get-inputs",
         [](OrderLevel& level) {
             return new GetInputs(&level.PutStall("cornstand_deluxe", {5, 1}), level.Owner());
         }},
    };
    for (const auto& [name, make] : orders) {
        SCOPED_TRACE(name);
        OrderLevel level;
        level.Start();
        // The office is removed and one step is taken; gOffice is required to be null before any
        // order is added.
        level.GetOffice().RemoveFromParent();
        level.Step();
        ASSERT_EQ(gOffice, nullptr);
        const Handle<Action> order = level.AddOrder(make(level))->GetActionHandle();
        EXPECT_FALSE(OrderLevel::IsOpen(order));
        // Exactly one problem list is shown, and no worker appears and no money moves.
        ASSERT_EQ(level.Manager().shown.size(), 1u);
        const ProblemList& keys = level.Manager().shown[0];
        EXPECT_TRUE(keys[0] == "need_to_hire_worker" || keys[0] == "max_workers") << keys[0];
        EXPECT_EQ(level.WorkerCount(), 0);
        EXPECT_TRUE(level.Goals().moneyChanges.empty());
    }
}

} // namespace
} // namespace testing_support
