/*
 * Tests the construction orders (building a stall or a trash can, upgrading, demolishing and
 * hiring) on the OrderLevel harness. Each entry of the Flow table gives an order's factory, its
 * price, a check of the finished field, the goal event it should raise and the grid statistics it
 * should leave. One test runs every flow on a fresh level from its making to its worker's return,
 * checking that the money is charged once and that the worker is counted out and back. Further
 * tests check the order of the buy and own events, the progress per step set by action_speed, the
 * hire's training at the office, and that refused orders show their problems, charge nothing and
 * end at once.
 */
#include "simulation/SiteConstruction.h"

#include <gtest/gtest.h>

#include <functional>

#include "resources/SoundTables.h"
#include "simulation/AddWorker.h"
#include "simulation/ConstructionWorkers.h"
#include "simulation/TrainedWorker.h"
#include "simulation/TrashCan.h"
#include "tests/simulation/OrderLevel.h"
#include "tests/support/level/LogCapture.h"

namespace testing_support {
namespace {

using Events = std::vector<GoalEvent>;

// One construction order played from its making to its worker's return.
struct Flow {
    const char* name;
    // Builds the order on a started level, and the test then registers it with AddOrder.
    std::function<Action*(OrderLevel&)> make;
    // What the order costs, charged once.
    int price;
    // Whether the field shows the work done.
    std::function<bool(OrderLevel&)> done;
    // The goal event of the completion; an empty kind for none.
    GoalEvent event;
    // Expected outcome: acres bought, teardowns made, and the office's hired workers, of whom one
    // is out in the field while the order runs.
    int acres;
    int teardowns;
    int hired;
};

// Each flow's level starts with two hired workers, and only add-worker raises that to three;
// demolish is the only flow counted as a teardown, and it leaves the plot behind.
const Flow kFlows[] = {
    {"build-stall",
     [](OrderLevel& level) {
         return new BuildStall("butterstand", level.PlotAt({5, 1}), level.Owner());
     },
     150, [](OrderLevel& level) { return level.ItemAt<FoodStall>({5, 1}) != nullptr; },
     GoalEvent{"buy", "butterstand", "stall", 1}, 1, 0, 2},
    // A food stall built by an upgrade's name stands at the level paid for.
    {"build-stall by an upgrade's name",
     [](OrderLevel& level) {
         return new BuildStall("cornstand_deluxe", level.PlotAt({5, 1}), level.Owner());
     },
     300,
     [](OrderLevel& level) {
         const FoodStall* stall = level.ItemAt<FoodStall>({5, 1});
         // The stall counts as done only at upgrade index 1, the level whose name was ordered.
         return stall != nullptr && stall->GetUpgradeIndex() == 1;
     },
     GoalEvent{"buy", "cornstand_deluxe", "stall", 1}, 1, 0, 2},
    {"upgrade",
     [](OrderLevel& level) {
         // Upgrades the fixture's stall at (1, 1) to index 2, a level whose goal event names
         // cornstand_royal.
         return new UpgradeStall(level.ItemAt<FoodStall>({1, 1}), 2, level.Owner());
     },
     800, [](OrderLevel& level) { return level.ItemAt<FoodStall>({1, 1})->GetUpgradeIndex() == 2; },
     GoalEvent{"buy", "cornstand_royal", "stall", 1}, 0, 0, 2},
    {"demolish", [](OrderLevel& level) { return new Demolish(level.ItemAt<FoodStall>({1, 1}), level.Owner()); }, 0,
     [](OrderLevel& level) { return level.ItemAt<FoodStall>({1, 1}) == nullptr && level.PlotAt({1, 1}) != nullptr; },
     GoalEvent{}, 0, 1, 2},
    {"build-trashcan",
     [](OrderLevel& level) {
         // A trash can goes on a small plot, and (7, 4) is one on the fixture level.
         return new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner());
     },
     200, [](OrderLevel& level) { return level.ItemAt<TrashCan>({7, 4}) != nullptr; },
     GoalEvent{"buy", "trashcan", "trashcan", 1}, 0, 0, 2},
    {"add-worker", [](OrderLevel& level) { return new AddWorker(level.Owner()); }, 150,
     [](OrderLevel& level) { return level.GetOffice().GetIdleWorkers() == 3; }, GoalEvent{}, 0, 0, 3},
};

TEST(ConstructionOrderTest, EveryOrderRunsFromItsMakingToItsWorkersReturnAndChargesOnce)
{
    for (const Flow& flow : kFlows) {
        SCOPED_TRACE(flow.name);
        OrderLevel level;
        level.Start();
        // Drops the events raised while starting the level, so only the order's own event is
        // counted.
        level.Goals().events.clear();
        const Handle<Action> order = level.AddOrder(flow.make(level), flow.name)->GetActionHandle();
        ASSERT_TRUE(OrderLevel::IsOpen(order));
        // The order takes one idle worker as soon as it is added: with two hired, one stays idle
        // and one is in the field.
        EXPECT_EQ(level.GetOffice().GetIdleWorkers(), flow.hired - 1);
        EXPECT_EQ(level.GetOffice().GetHiredWorkers(), flow.hired);
        EXPECT_EQ(level.WorkerCount(), 1);
        // The price is charged when the order is added, before any work is done, and demolish
        // costs 0.
        EXPECT_EQ(level.Goals().MoneyTotal(), -flow.price);
        EXPECT_FALSE(flow.done(level));

        // The field changes only once the order ends, which is why done was false above and is
        // true here.
        ASSERT_TRUE(level.Ended(order));
        EXPECT_TRUE(flow.done(level));
        ASSERT_TRUE(level.AllHome());
        EXPECT_EQ(level.GetOffice().GetIdleWorkers(), flow.hired);
        // moneyChanges still holds the single charge, so nothing more was charged on completion,
        // and a free order leaves it empty.
        EXPECT_EQ(level.Goals().moneyChanges, flow.price != 0 ? std::vector<int>{-flow.price} : std::vector<int>{});
        const Events& events = level.Goals().events;
        // Exactly one matching event is expected, or none when the flow's event has an empty kind,
        // as for demolish and add-worker.
        EXPECT_EQ(std::count(events.begin(), events.end(), flow.event), flow.event.kind.empty() ? 0 : 1);
        EXPECT_EQ(level.GetGrid().Statistics().acres, flow.acres);
        EXPECT_EQ(level.GetGrid().Statistics().teardowns, flow.teardowns);
        EXPECT_GE(level.Goals().clockStarts, 1);
    }
}

TEST(ConstructionOrderTest, TheBuyEventComesBeforeTheBuilderPutsTheStallUp)
{
    OrderLevel level;
    level.Start();
    level.Goals().events.clear();
    level.AddOrder(new BuildStall("butterstand", level.PlotAt({5, 1}), level.Owner()));
    ASSERT_TRUE(level.AllHome());
    // The buy event is raised when the order is accepted and the own event when the stall is put
    // up, in that order.
    const Events expected = {{"buy", "butterstand", "stall", 1}, {"own", "butterstand", "stall", 1}};
    EXPECT_EQ(level.Goals().events, expected);
}

TEST(ConstructionOrderTest, TheWorkTakesOneOverTheSpeedStepsAndThenTheOrderEnds)
{
    OrderLevel level;
    // At action_speed 0.25 the progress rises by a quarter each step, so the work takes four steps
    // once the worker arrives.
    level.SetFloat("action_speed", 0.25f);
    // Defining sound 7 lets the test count how many construction loops are playing.
    level.Host().DefineSound("Construction", 7);
    level.Start();
    auto* order = level.AddOrder(new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner()));
    const Handle<Action> handle = order->GetActionHandle();
    ASSERT_TRUE(level.StepUntil([order] { return order->IsWorking(); }));
    // Exactly one construction loop plays while the worker is at work.
    EXPECT_EQ(level.Host().Audio().LoopCount(7), 1);
    EXPECT_EQ(level.SmallPlotAt({7, 4})->GetCurrentAction(), order);
    EXPECT_TRUE(level.SmallPlotAt({7, 4})->IsShowingConstruction());
    // The order may have counted its first step with the worker's arrival.
    const float start = order->GetProgress();
    ASSERT_LE(start, 0.25f);
    level.Step();
    EXPECT_FLOAT_EQ(order->GetProgress(), start + 0.25f);
    // At 0.75 the can is still not built, and the next step brings progress to 1 and finishes the
    // order.
    ASSERT_TRUE(level.StepUntil([order] { return order->GetProgress() >= 0.75f; }));
    EXPECT_EQ(level.ItemAt<TrashCan>({7, 4}), nullptr);
    level.Step();
    EXPECT_FALSE(OrderLevel::IsOpen(handle));
    EXPECT_NE(level.ItemAt<TrashCan>({7, 4}), nullptr);
    // The loop is stopped when the order ends.
    EXPECT_EQ(level.Host().Audio().LoopCount(7), 0);
}

TEST(ConstructionOrderTest, WithoutASpeedTheWorkIsDoneAtOnceRatherThanNever)
{
    // A speed of zero or below would never reach 1, so the order finishes at once instead.
    for (const float speed : {0.0f, -0.5f}) {
        SCOPED_TRACE(speed);
        OrderLevel level;
        level.SetFloat("action_speed", speed);
        level.Start();
        const Handle<Action> order =
            level.AddOrder(new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner()))->GetActionHandle();
        ASSERT_TRUE(level.Ended(order));
        EXPECT_NE(level.ItemAt<TrashCan>({7, 4}), nullptr);
    }
}

TEST(ConstructionOrderTest, AHireCountsTheWorkerAtOnceTrainsItBelowTheOfficeAndCannotBeCancelled)
{
    OrderLevel level;
    // office_worker pauses for 1000, while train_worker sets the variable trained to yes, which
    // the test reads back from the office's figure.
    level.Host().LoadScripts(R"(<animation name="office_worker"><pause time="1000"/></animation>
                                <animation name="train_worker"><define trained="yes"/><pause time="5"/></animation>)");
    level.Start();
    level.Goals().events.clear();
    auto* hire = level.AddOrder(new AddWorker(level.Owner()), "add-worker");
    // The hire counts the third worker and raises the own event as soon as it is added, before any
    // training.
    EXPECT_EQ(level.GetOffice().GetHiredWorkers(), 3);
    EXPECT_EQ(level.GetOffice().GetCurrentAction(), hire);
    EXPECT_EQ(level.Goals().events, (Events{{"own", "worker", "worker", 1}}));
    EXPECT_FALSE(hire->CanCancel());
    // Cancel does nothing on a hire, so the order still goes on to its working state.
    hire->Cancel();
    ASSERT_TRUE(level.StepUntil([hire] { return hire->IsWorking(); }));
    const auto trainees = level.PersonsOf<TrainedWorker>();
    ASSERT_EQ(trainees.size(), 1u);
    EXPECT_EQ(trainees[0]->GetCell(), (CellPoint{8, 8}));
    hire->Cancel();
    EXPECT_TRUE(hire->IsWorking());
    // The office's figure plays the training.
    AnimationWidget* figure = nullptr;
    // Looks for an AnimationWidget among the office sprite's children and keeps the last one
    // found.
    for (Widget* child : level.GetOffice().GetSelfSprite()->mChildren)
        if (auto* widget = dynamic_cast<AnimationWidget*>(child))
            figure = widget;
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetVariable("trained"), "yes");
    ASSERT_TRUE(level.AllHome());
    // After the training the office has three idle workers and no current action, and the hire
    // charged 150 once.
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 3);
    EXPECT_EQ(level.GetOffice().GetCurrentAction(), nullptr);
    EXPECT_EQ(level.Goals().moneyChanges, std::vector<int>{-150});
}

TEST(ConstructionOrderTest, RefusedOrdersShowTheirProblemsChargeNothingAndEndAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(OrderLevel&)> prepare;
        std::function<Action*(OrderLevel&)> make;
        ProblemList problems;
    };
    const Case cases[] = {
        {"hire without money or room",
         [](OrderLevel& level) {
             // 100 money is too little for a worker, and seven more hires leave the office no room
             // for another.
             level.Player().money = 100;
             for (int i = 0; i < 7; ++i)
                 level.GetOffice().HireWorker();
         },
         [](OrderLevel& level) { return new AddWorker(level.Owner()); }, {"cannot_afford_worker", "max_workers"}},
        {"upgrade to the current level", [](OrderLevel& level) { level.Player().money = 0; },
         [](OrderLevel& level) { return new UpgradeStall(level.ItemAt<Stall>({1, 1}), 0, level.Owner()); },
         {"same_stall_upgrade"}},
        {"upgrade to no level", [](OrderLevel&) {},
         [](OrderLevel& level) { return new UpgradeStall(level.ItemAt<Stall>({1, 1}), 7, level.Owner()); },
         {"no_such_upgrade"}},
        {"a stall beyond the money", [](OrderLevel& level) { level.Player().money = 99; },
         [](OrderLevel& level) { return new BuildStall("cornstand", level.PlotAt({5, 1}), level.Owner()); },
         {"cannot_afford_stall"}},
        {"a can beyond the money, nobody idle",
         [](OrderLevel& level) {
             level.Player().money = 100;
             // These two demolitions take both hired workers, leaving nobody idle for the can.
             level.AddOrder(new Demolish(level.ItemAt<TrashCan>({3, 4}), level.Owner()));
             level.AddOrder(new Demolish(level.ItemAt<Stall>({1, 1}), level.Owner()));
         },
         [](OrderLevel& level) { return new BuildTrashCan(level.SmallPlotAt({7, 4}), level.Owner()); },
         {"cannot_afford_trashcan", "worker_unavailable"}},
        {"tearing down the office", [](OrderLevel&) {},
         [](OrderLevel& level) { return new Demolish(&level.GetOffice(), level.Owner()); }, {"cannot_demolish"}},
        {"tearing down a plot", [](OrderLevel&) {},
         [](OrderLevel& level) { return new Demolish(level.PlotAt({5, 1}), level.Owner()); }, {"cannot_demolish"}},
        {"a stall game.xml lacks", [](OrderLevel&) {},
         [](OrderLevel& level) { return new BuildStall("moonstand", level.PlotAt({5, 1}), level.Owner()); },
         {"unknown_stall"}},
        // A drink stand always starts at its first level: building it by a
        // later level's name would charge for a level it does not build.
        {"a drink stand by a later level's name", [](OrderLevel&) {},
         [](OrderLevel& level) { return new BuildStall("drinkstand_big", level.PlotAt({5, 1}), level.Owner()); },
         {"build_first_level"}},
        {"building on nothing", [](OrderLevel&) {},
         [](OrderLevel& level) { return new BuildStall("cornstand", nullptr, level.Owner()); }, {"item_gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLevel level;
        level.Start();
        c.prepare(level);
        // Worker count and money changes are read after prepare, so the demolitions queued there
        // are not charged to the refused order.
        const int workers = level.WorkerCount();
        const std::vector<int> money = level.Goals().moneyChanges;
        // Clears the problems shown during prepare, so that only the refused order's list is
        // compared.
        level.Manager().shown.clear();
        LogCapture log;
        Action* made = c.make(level);
        // The handle is taken before AddOrder because a refused order ends inside AddOrder.
        const Handle<Action> order = made->GetActionHandle();
        level.AddOrder(made, "refused");
        // All of an order's problems are shown together as one list, in the order given in the
        // case.
        EXPECT_EQ(level.Manager().shown, std::vector<ProblemList>{c.problems});
        EXPECT_FALSE(OrderLevel::IsOpen(order));
        // An order that has ended cannot be named again either.
        EXPECT_TRUE(made->GetActionHandle().IsNull());
        // The removal is logged once, under the name passed to AddOrder.
        EXPECT_EQ(log.LinesWith("Removed action refused at ").size(), 1u);
        EXPECT_EQ(level.WorkerCount(), workers);
        EXPECT_EQ(level.Goals().moneyChanges, money);
        // A step after the refusal must run with the order already removed.
        level.Step();
    }
}

} // namespace
} // namespace testing_support
