/*
 * Runs a seeded random stress test of orders. On about one step in four, OrderStorm draws one of
 * fifteen moves: orders with targets that are sometimes null, button picks, cancels, stray clicks,
 * removal of open choices, holding queue orders, and level mess. Settle then removes the orders
 * still choosing, lets constructions and judging finish, and waits until no order is open and no
 * worker is on the field. The test checks that every hired worker is idle, that builds, teardowns
 * and cleanups all happened, and, without customers, that spending equals what the goal events
 * show was bought and hired. It runs with and without customers, over three seeds each.
 */
#include <gtest/gtest.h>

#include <random>

#include "simulation/AddWorker.h"
#include "simulation/CleanTrash.h"
#include "simulation/DeliverDrinks.h"
#include "simulation/GetInputs.h"
#include "simulation/Judge.h"
#include "simulation/SiteConstruction.h"
#include "tests/simulation/OrderLevel.h"
#include "tests/simulation/RecordingTutorial.h"

namespace testing_support {
namespace {

// Gives random orders, picks, cancels and presses on the fixture level,
// with a seeded generator, as fast as a restless player could; the
// harness checks the office, the workers and the orders after every step.
class OrderStorm {
public:
    OrderStorm(OrderLevel& level, std::uint32_t seed) : mLevel(level), mRandom(seed) {}

    void Run(int steps)
    {
        // The loop stops at the first fatal failure, so a broken state is not stepped any further.
        for (int step = 0; step < steps && !testing::Test::HasFatalFailure(); ++step) {
            if (Chance(4))
                Act();
            mLevel.Step();
        }
    }

    // No more orders: the choices still open are dropped, as the level's
    // end does, and the work under way runs out.
    bool Settle()
    {
        // OpenOrders returns a separate vector, so removing orders inside this loop does not
        // disturb the iteration.
        for (Action* order : OpenOrders())
            if (dynamic_cast<Construction*>(order) == nullptr && !IsJudging(order))
                order->RemoveFromParent();
        // Settled means no Action is left under the manager and no worker is on the field; the
        // result is false if that takes more than 20000 steps.
        return mLevel.StepUntil([this] { return OpenOrders().empty() && mLevel.WorkerCount() == 0; }, 20000);
    }

private:
    using Move = void (OrderStorm::*)();

    // Gives 0 to count - 1, and 0 for a count of zero or less so no modulo by zero happens; for
    // example, Below(4) is mRandom() % 4.
    int Below(int count) { return count > 0 ? static_cast<int>(mRandom() % static_cast<unsigned>(count)) : 0; }
    bool Chance(int oneIn) { return Below(oneIn) == 0; }
    template <typename T>
    T* Any(const std::vector<T*>& list)
    {
        // An empty list gives null without drawing a number; otherwise one time in eight gives
        // null, so orders also get null targets and picks or cancels sometimes do nothing.
        return list.empty() || Chance(8) ? nullptr : list[Below(static_cast<int>(list.size()))];
    }
    template <typename Kind>
    Kind* AnyItem()
    {
        std::vector<Kind*> items;
        for (GridItem* item : mLevel.GetGrid().GetItems())
            if (auto* kind = dynamic_cast<Kind*>(item))
                items.push_back(kind);
        return Any(items);
    }
    std::vector<Action*> OpenOrders()
    {
        std::vector<Action*> orders;
        // The open orders are the Action children of the host's widget manager.
        for (Widget* child : mLevel.Host().Manager().mChildren)
            if (auto* order = dynamic_cast<Action*>(child))
                orders.push_back(order);
        return orders;
    }
    static bool IsJudging(const Action* order)
    {
        const auto* judge = dynamic_cast<const Judge*>(order);
        // A judge counts as judging once it is no longer choosing; Settle leaves such judges to
        // finish.
        return judge != nullptr && !judge->IsChoosing();
    }

    void Act()
    {
        // QueueOrder appears twice and PickSomething three times among the 15 entries, so they get
        // 2/15 and 3/15 of the moves.
        static constexpr Move kMoves[] = {
            &OrderStorm::BuildStallOrder, &OrderStorm::BuildTrashCanOrder, &OrderStorm::UpgradeOrder,
            &OrderStorm::DemolishOrder,   &OrderStorm::HireOrder,          &OrderStorm::QueueOrder,
            &OrderStorm::QueueOrder,      &OrderStorm::PickSomething,      &OrderStorm::PickSomething,
            &OrderStorm::PickSomething,   &OrderStorm::CancelSomething,    &OrderStorm::PressElsewhere,
            &OrderStorm::EndAChoice,      &OrderStorm::HoldOrRelease,      &OrderStorm::Mess,
        };
        (this->*kMoves[Below(static_cast<int>(std::size(kMoves)))])();
    }

    void BuildStallOrder()
    {
        static const char* const kNames[] = {"cornstand",   "cornstand_deluxe", "butterstand", "drinkstand",
                                             "judgingbooth", "bandstand",        "nothing"};
        // Any of the seven names may be drawn, paired with a plot that may be null.
        const char* name = kNames[Below(static_cast<int>(std::size(kNames)))];
        mLevel.AddOrder(new BuildStall(name, AnyItem<Plot>(), mLevel.Owner()), "build-stall");
    }
    void BuildTrashCanOrder()
    {
        mLevel.AddOrder(new BuildTrashCan(AnyItem<SmallPlot>(), mLevel.Owner()), "build-trashcan");
    }
    void UpgradeOrder()
    {
        // Below(4) - 1 gives upgrade indices from -1 to 2.
        mLevel.AddOrder(new UpgradeStall(AnyItem<Stall>(), Below(4) - 1, mLevel.Owner()), "upgrade");
    }
    void DemolishOrder()
    {
        // Less often than the rest, so that stalls live long enough to be
        // served.
        if (Chance(2))
            mLevel.AddOrder(new Demolish(AnyItem<GridItem>(), mLevel.Owner()), "demolish");
    }
    void HireOrder() { mLevel.AddOrder(new AddWorker(mLevel.Owner()), "add-worker"); }
    void QueueOrder()
    {
        // Each of the four queue orders gets a quarter of QueueOrder's draws.
        switch (Below(4)) {
        case 0: mLevel.AddOrder(new CleanTrash(AnyItem<TrashCan>(), mLevel.Owner()), "clean-trash"); break;
        case 1: mLevel.AddOrder(new DeliverDrinks(AnyItem<DrinkStand>(), mLevel.Owner()), "deliver-drinks"); break;
        case 2: mLevel.AddOrder(new GetInputs(AnyItem<FoodStall>(), mLevel.Owner()), "get-inputs"); break;
        default: mLevel.AddOrder(new Judge(AnyItem<JudgingBooth>(), mLevel.Owner()), "judge"); break;
        }
    }
    // Only item-pick orders and judges carry buttons; any other order, or null, gives null and the
    // pick is skipped.
    static const ItemButtonSet* ButtonsOf(const Action* order)
    {
        if (const auto* picking = dynamic_cast<const ItemPickAction*>(order))
            return &picking->GetButtons();
        if (const auto* judge = dynamic_cast<const Judge*>(order))
            return &judge->GetButtons();
        return nullptr;
    }
    void PickSomething()
    {
        Action* order = Any(OpenOrders());
        const ItemButtonSet* buttons = ButtonsOf(order);
        if (buttons == nullptr)
            return;
        // Collects the button over each grid item, then presses one at random, or none one time in
        // eight.
        std::vector<ItemActionButton*> offered;
        for (GridItem* item : mLevel.GetGrid().GetItems())
            if (ItemActionButton* button = buttons->FindButtonOver(*item))
                offered.push_back(button);
        if (ItemActionButton* button = Any(offered))
            order->ButtonPress(button->mId);
    }
    void CancelSomething()
    {
        if (Action* order = Any(OpenOrders()))
            order->Cancel();
    }
    // Clicks a random point with x below 1280 and y below 720.
    void PressElsewhere() { mLevel.Host().ClickAt(Below(1280), Below(720)); }
    void EndAChoice()
    {
        Action* order = Any(OpenOrders());
        // Constructions are never removed here; only other open orders are.
        if (order != nullptr && dynamic_cast<Construction*>(order) == nullptr)
            order->RemoveFromParent();
    }
    void HoldOrRelease()
    {
        // The same held flag goes to whichever current queue orders exist.
        const bool held = Chance(2);
        if (gCurrentCleanTrash != nullptr)
            gCurrentCleanTrash->SetHeld(held);
        if (gCurrentDeliverDrinks != nullptr)
            gCurrentDeliverDrinks->SetHeld(held);
        if (gCurrentGetInputs != nullptr)
            gCurrentGetInputs->SetHeld(held);
        if (gCurrentJudge != nullptr)
            gCurrentJudge->SetHeld(held);
    }
    // What the level does by itself: thirst, trash, stock.
    void Mess()
    {
        // A food stall, if one is drawn, turns thirsty half the time; a drawn trash can is filled
        // to full.
        if (auto* stall = AnyItem<FoodStall>(); stall != nullptr && Chance(2))
            stall->BecomeThirsty();
        if (auto* can = AnyItem<TrashCan>())
            can->FillToFull();
    }

    OrderLevel& mLevel;
    std::mt19937 mRandom;
};

// What the player paid for everything done: each stall, upgrade and can
// bought at its price, each hire at "add_worker_price".
int PaidForWorkDone(const RecordingGoalTracker& goals)
{
    // Traced: starting workers own 2 and a later hire owns 1, which adds 150. A trashcan buy adds
    // 200, and any other buy adds the price of the named stall upgrade.
    int paid = 0;
    bool startingWorkers = true;
    for (const GoalEvent& event : goals.events) {
        if (event.kind == "buy")
            paid += event.category == "trashcan" ? 200 : GetStallUpgradeOfName(event.name).price;
        // The first worker ownership event is taken as the starting workers' and costs nothing;
        // the flag flips on it whatever its amount.
        if (event.kind == "own" && event.name == "worker") {
            if (!startingWorkers)
                paid += 150 * event.amount;
            startingWorkers = false;
        }
    }
    return paid;
}

class OrderStormTest : public testing::TestWithParam<bool> {};

TEST_P(OrderStormTest, RandomOrdersPicksAndCancelsKeepTheFieldConsistentAndChargeOnlyForWorkDone)
{
    const bool customers = GetParam();
    for (std::uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        OrderLevel level(seed);
        if (customers)
            level.Rules().disabledFeatures.clear();
        level.SetInt("thirst_init_min", 300);
        level.SetInt("thirst_init_max", 900);
        level.Player().money = 1000000;
        // A stall, a judging booth and a drink stand: every order has work.
        level.Layout().stallPlaces = {{1, 1, "cornstand"}, {5, 1, "judgingbooth"}, {9, 1, "drinkstand"}};
        RecordingTutorial tutorial;
        level.Start();
        OrderStorm storm(level, seed);
        storm.Run(6000);
        ASSERT_TRUE(storm.Settle());
        // After settling, every hired worker is back and idle.
        EXPECT_EQ(level.GetOffice().GetIdleWorkers(), level.GetOffice().GetHiredWorkers());
        const GridStatistics& done = level.GetGrid().Statistics();
        // Each of the three statistics must have risen, so some work of every kind they count was
        // done during the storm.
        EXPECT_GT(done.acres, 0);
        EXPECT_GT(done.teardowns, 0);
        EXPECT_GT(done.cleanups, 0);
        // Sales bring money in too; without customers the books must balance.
        if (!customers) {
            // Spending must equal exactly what PaidForWorkDone rebuilds from the events, so
            // cancelled or removed work left no net charge.
            EXPECT_EQ(level.Goals().MoneyTotal(), -PaidForWorkDone(level.Goals()));
        }
    }
}

// testing::Bool runs the test once with customers disabled and once with them enabled.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCustomers, OrderStormTest, testing::Bool());

} // namespace
} // namespace testing_support
