/*
 * Tests the drink-delivery, input-fetching and judging orders on an OrderLevel. Each fixture
 * places stalls, then opens an order through AddOrder and steps once before the test picks
 * targets. The test then steps until workers arrive or are all home. Most checks are about how an
 * order ends: when its stand, stall or booth leaves the grid, when nothing is eligible and it is
 * refused with a problem key, and when the tutorial holds it. The globals gCurrentDeliverDrinks
 * and gCurrentJudge are checked to be cleared once an order closes or is refused. JudgingSpeedTest
 * reruns the judge fixture with a zero, negative or missing "judging_speed".
 */
#include <gtest/gtest.h>

#include <optional>

#include "resources/ConstantTables.h"
#include "simulation/DeliverDrinks.h"
#include "simulation/GetInputs.h"
#include "simulation/Judge.h"
#include "simulation/Judger.h"
#include "tests/simulation/OrderLevel.h"
#include "tests/simulation/RecordingTutorial.h"

namespace testing_support {
namespace {

// --- deliver drinks ---

// A drink stand at (9, 1) and two thirsty stalls: the corn stand at (1, 1)
// and a butter stand at (5, 1).
class DeliverDrinksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Start comes first because ItemAt finds the corn stand at (1, 1) in the started level; it
        // is not placed here.
        mLevel.Start();
        mStand = &mLevel.PutServiceStall<DrinkStand>({9, 1});
        mCorn = mLevel.ItemAt<FoodStall>({1, 1});
        mButter = &mLevel.PutStall("butterstand", {5, 1});
        // Both stalls are made thirsty so that both are drink targets when the order opens.
        mCorn->BecomeThirsty();
        mButter->BecomeThirsty();
    }

    // Opens a drink order on the fixture's stand, keeps its action handle in mHandle, and runs one
    // update before returning it.
    DeliverDrinks* Open()
    {
        DeliverDrinks* order = mLevel.AddOrder(new DeliverDrinks(mStand, mLevel.Owner()), "deliver-drinks");
        // The handle is kept because the order can be destroyed on closing, and OrderLevel::IsOpen
        // then checks the handle rather than a dangling pointer.
        mHandle = order->GetActionHandle();
        mLevel.Step();
        return order;
    }

    OrderLevel mLevel;
    DrinkStand* mStand = nullptr;
    FoodStall* mCorn = nullptr;
    FoodStall* mButter = nullptr;
    // Lets tests ask whether the last order opened by Open is still alive.
    Handle<Action> mHandle;
};

// Butter is picked before corn, so the waiter should quench butter first even though corn is
// nearer the office side of the row.
TEST_F(DeliverDrinksTest, TheWaiterFetchesDrinksFirstThenQuenchesTheStallsInQueueOrder)
{
    DeliverDrinks* order = Open();
    EXPECT_EQ(gCurrentDeliverDrinks, order);
    ASSERT_TRUE(OrderLevel::Pick(*order, *mButter));
    ASSERT_TRUE(OrderLevel::Pick(*order, *mCorn));
    DrinkWaiter* waiter = order->GetWorker();
    ASSERT_NE(waiter, nullptr);
    // A waiter's first target is the drink stand, not a stall.
    EXPECT_EQ(waiter->GetTarget(), mStand);
    // Stalls with a waiter on the way are no longer offered.
    EXPECT_TRUE(mLevel.GetGrid().GetDrinkTargets().empty());
    ASSERT_TRUE(mLevel.StepUntil([waiter] { return waiter->HasDrinks(); }));
    // The order closes as soon as the waiter holds its drinks, well before it has served anyone.
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));
    EXPECT_EQ(gCurrentDeliverDrinks, nullptr);
    EXPECT_EQ(waiter->GetDrinkLevel(), 0);
    ASSERT_TRUE(mLevel.StepUntil([this] { return mButter->IsQuenched(); }));
    // Corn is still thirsty when butter is quenched, which shows that the stalls are served in the
    // order they were picked.
    EXPECT_TRUE(mCorn->IsThirsty());
    // AllHome steps until every worker is back, and by then the second stall has been served too.
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_TRUE(mCorn->IsQuenched());
}

TEST_F(DeliverDrinksTest, WithoutThirstyStallsTheOrderIsRefused)
{
    // Giving a drink to each stall leaves no thirsty stall for the order to offer.
    mCorn->DeliverDrink(0);
    mButter->DeliverDrink(0);
    const Handle<Action> order = mLevel.AddOrder(new DeliverDrinks(mStand, mLevel.Owner()))->GetActionHandle();
    EXPECT_FALSE(OrderLevel::IsOpen(order));
    // A refused order never opens and shows exactly one problem list, holding only
    // no_thirsty_stalls.
    EXPECT_EQ(mLevel.Manager().shown, std::vector<ProblemList>{{"no_thirsty_stalls"}});
    EXPECT_EQ(gCurrentDeliverDrinks, nullptr);
}

TEST_F(DeliverDrinksTest, AnOrderWhoseStandWentEndsAtItsNextUpdate)
{
    DeliverDrinks* order = Open();
    mStand->RemoveFromParent();
    // With the stand gone, a pick must not leave any stall queued: either Pick fails or the queue
    // stays empty.
    EXPECT_FALSE(OrderLevel::Pick(*order, *mCorn) && order->GetQueuedCount() > 0);
    // The order notices the missing stand at its next update and closes.
    mLevel.Step();
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));
    // No waiter was ever sent out.
    EXPECT_EQ(mLevel.WorkerCount(), 0);
}

TEST_F(DeliverDrinksTest, AWaiterWhoseStandWentOnTheWayLetsItsStallsGoAndWalksHome)
{
    DeliverDrinks* order = Open();
    ASSERT_TRUE(OrderLevel::Pick(*order, *mCorn));
    DrinkWaiter* waiter = order->GetWorker();
    // Five steps put the waiter on its way before the stand goes.
    mLevel.Step(5);
    mStand->RemoveFromParent();
    // The removal acts at once, without a step: the waiter turns home and drops its visit to the
    // corn stand.
    EXPECT_TRUE(waiter->IsHeadingHome());
    EXPECT_FALSE(mCorn->HasVisitorNamed("drink-waiter"));
    // Both stalls are offered as drink targets again.
    EXPECT_EQ(mLevel.GetGrid().GetDrinkTargets().size(), 2u);
    ASSERT_TRUE(mLevel.AllHome());
    // No drinks arrived, so the corn stand is still thirsty.
    EXPECT_TRUE(mCorn->IsThirsty());
}

// --- get inputs ---

// A deluxe corn stand at (5, 1) that needs butter (its goods full, so it
// uses none meanwhile), a butter stand at (9, 1).
class GetInputsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.Start();
        mDestination = &mLevel.PutStall("cornstand_deluxe", {5, 1});
        // Nine corn and nine popcorn match the count cap that StallStockTest shows, so the deluxe
        // stand has no room to craft and keeps every butter it is given.
        mDestination->SetStock("corn", 9);
        mDestination->SetStock("popcorn", 9);
        mSource = &mLevel.PutStall("butterstand", {9, 1});
    }

    GetInputs* Open()
    {
        GetInputs* order = mLevel.AddOrder(new GetInputs(mDestination, mLevel.Owner()), "get-inputs");
        mHandle = order->GetActionHandle();
        mLevel.Step();
        return order;
    }
    // Opens an order and picks the butter stand, then returns the worker, which may be null.
    // EXPECT is used instead of ASSERT because ASSERT cannot be used in a function that returns a
    // value.
    Fetcher* Send()
    {
        GetInputs* order = Open();
        EXPECT_TRUE(OrderLevel::Pick(*order, *mSource));
        return order->GetWorker();
    }
    // The butter stand stops producing: thirsty, it crafts no more.
    void StopSource() { mSource->BecomeThirsty(); }

    OrderLevel mLevel;
    StockedStall* mDestination = nullptr;
    StockedStall* mSource = nullptr;
    Handle<Action> mHandle;
};

// With room for 9: 5 in stock and 0 held delivers all 5. With 9 in stock and 6 held, only 3 fit,
// so 3 are delivered and 6 stay at the source.
TEST_F(GetInputsTest, TheFetcherTakesWhatTheStallHasRoomForAndDeliversIt)
{
    struct Case {
        int stock;
        int held;
        int delivered;
    };
    for (const Case& c : {Case{5, 0, 5}, Case{9, 6, 3}}) {
        SCOPED_TRACE(c.held);
        mSource->SetStock("butter", c.stock);
        mDestination->SetInputs("butter", c.held);
        // Each case sends a fresh order on the same fixture once the previous fetcher is home.
        ASSERT_NE(Send(), nullptr);
        ASSERT_TRUE(mLevel.AllHome());
        EXPECT_EQ(mDestination->GetInputCount("butter"), c.held + c.delivered);
        EXPECT_EQ(mSource->GetOutputCount("butter"), c.stock - c.delivered);
        mDestination->SetInputs("butter", 0);
    }
}

// Nine butter held leaves no room, so the fetcher turns home and never links to the stall. The
// source keeps its 4.
TEST_F(GetInputsTest, AFetcherWithNothingToCarryGoesHomeWithoutVisitingTheStall)
{
    mSource->SetStock("butter", 4);
    mDestination->SetInputs("butter", 9);
    Fetcher* fetcher = Send();
    ASSERT_TRUE(mLevel.StepUntil([fetcher] { return fetcher->IsHeadingHome(); }));
    EXPECT_FALSE(fetcher->IsLinkedTo(mDestination));
    EXPECT_EQ(mSource->GetOutputCount("butter"), 4);
    ASSERT_TRUE(mLevel.AllHome());
}

TEST_F(GetInputsTest, AtASourceWithoutStockTheFetcherWaitsWhileItProducesAndMovesOnOnceItStops)
{
    // The source was never stocked with butter, so the fetcher reaches it and waits to load.
    Fetcher* fetcher = Send();
    ASSERT_TRUE(mLevel.StepUntil([fetcher] { return fetcher->IsLoading(); }));
    // Twenty steps show that the fetcher does not leave on its own while the source can still
    // produce.
    mLevel.Step(20);
    EXPECT_TRUE(fetcher->IsLoading());
    StopSource();
    // Once the source stops crafting, two steps are enough for the fetcher to give up and head
    // home.
    mLevel.Step(2);
    EXPECT_FALSE(fetcher->IsLoading());
    EXPECT_TRUE(fetcher->IsHeadingHome());
    ASSERT_TRUE(mLevel.AllHome());
}

TEST_F(GetInputsTest, AFetcherPassesOverASourceThatLeftTheGrid)
{
    // The source is removed in one of two situations: after the fetcher has left the office
    // approach cell, or while it is loading at the source.
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "while loading there" : "on the way");
        Fetcher* fetcher = Send();
        const CellPoint door = mLevel.GetOffice().GetApproachCell();
        if (waiting)
            ASSERT_TRUE(mLevel.StepUntil([fetcher] { return fetcher->IsLoading(); }));
        else
            ASSERT_TRUE(mLevel.StepUntil([fetcher, door] { return fetcher->GetCell() != door; }));
        // The handle is taken before the removal because the fetcher may already be destroyed
        // after the next step, leaving the raw pointer dangling.
        const Handle<Widget> handle = fetcher->GetHandle();
        mSource->RemoveFromParent();
        mLevel.Step();
        // Home at once when it had not gone far.
        if (auto* still = dynamic_cast<Fetcher*>(handle.Get())) {
            EXPECT_FALSE(still->IsLoading());
            EXPECT_TRUE(still->IsHeadingHome());
            EXPECT_EQ(still->GetCarriedTotal(), 0);
        }
        ASSERT_TRUE(mLevel.AllHome());
        // A new butter stand is placed on the same cell for the next pass.
        mSource = &mLevel.PutStall("butterstand", {9, 1});
    }
}

TEST_F(GetInputsTest, AStallThatGoesBeforeTheDeliveryGetsNothingAndTheOrderEnds)
{
    mSource->SetStock("butter", 5);
    Fetcher* fetcher = Send();
    // Waiting until the fetcher carries something puts it on the way back to the deluxe stand.
    ASSERT_TRUE(mLevel.StepUntil([fetcher] { return fetcher->GetCarriedTotal() > 0; }));
    mDestination->RemoveFromParent();
    // Removing the destination closes the order at once, without a step, and sends the fetcher
    // home.
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));
    EXPECT_TRUE(fetcher->IsHeadingHome());
    ASSERT_TRUE(mLevel.AllHome());
}

TEST_F(GetInputsTest, AnOrderWhoseStallWentEndsAndAStallWithoutSourcesIsRefused)
{
    Open();
    // The order closes at the next step after its stall goes.
    mDestination->RemoveFromParent();
    mLevel.Step();
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));

    const Handle<Action> refused =
        mLevel.AddOrder(new GetInputs(mLevel.ItemAt<FoodStall>({1, 1}), mLevel.Owner()))->GetActionHandle();
    EXPECT_FALSE(OrderLevel::IsOpen(refused));
    EXPECT_EQ(mLevel.Manager().shown, std::vector<ProblemList>{{"no_input_stalls"}});
}

TEST_F(GetInputsTest, HeldPicksAreCountedForTheTutorialAndSentOnRelease)
{
    RecordingTutorial tutorial;
    mSource->SetStock("butter", 2);
    GetInputs* order = Open();
    // A held order records the pick for the tutorial as "inputs 1" but sends no worker until it is
    // released.
    order->SetHeld(true);
    ASSERT_TRUE(OrderLevel::Pick(*order, *mSource));
    EXPECT_EQ(tutorial.calls, std::vector<std::string>{"inputs 1"});
    EXPECT_EQ(mLevel.WorkerCount(), 0);
    order->SetHeld(false);
    EXPECT_EQ(mLevel.WorkerCount(), 1);
    ASSERT_TRUE(mLevel.AllHome());
    // Released, the fetcher brings both butter from the source.
    EXPECT_EQ(mDestination->GetInputCount("butter"), 2);
}

// --- judge ---

// A judging booth at (9, 1) and a corn stand with corn at (5, 1); the corn
// stand at (1, 1) has nothing to judge.
class JudgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The "judge" script pauses long enough to keep the figure present for the whole test.
        // "judge_start" defines started=yes, which the first test reads back from the figure.
        mLevel.Host().LoadScripts(R"(<animation name="judge"><pause time="100000"/></animation>
                                     <animation name="judge_start"><define started="yes"/><pause time="5"/></animation>)");
        mLevel.Start();
        mBooth = &mLevel.PutServiceStall<JudgingBooth>({9, 1});
        mStall = &mLevel.PutStall("cornstand", {5, 1});
        mStall->SetStock("corn", 2);
    }

    Judge* Open()
    {
        Judge* order = mLevel.AddOrder(new Judge(mBooth, mLevel.Owner()), "judge");
        mHandle = order->GetActionHandle();
        mLevel.Step();
        return order;
    }
    // Presses the button over mStall and returns the judger sent for it. It returns null when that
    // stall has no button, so tests can assert that the pick happened.
    Judger* Pick(Judge& order)
    {
        ItemActionButton* button = order.GetButtons().FindButtonOver(*mStall);
        if (button == nullptr)
            return nullptr;
        order.ButtonPress(button->mId);
        return order.GetJudger();
    }

    OrderLevel mLevel;
    JudgingBooth* mBooth = nullptr;
    StockedStall* mStall = nullptr;
    Handle<Action> mHandle;
};

TEST_F(JudgeTest, APickedStallIsJudgedWithTheBoothsRankingOnceTheGoodsReachTheBooth)
{
    RecordingTutorial tutorial;
    Judge* order = Open();
    // Only mStall gets a button: the corn stand at (1, 1) has no goods to judge.
    EXPECT_EQ(order->GetButtons().Count(), 1);
    Judger* judger = Pick(*order);
    ASSERT_NE(judger, nullptr);
    EXPECT_EQ(order->GetButtons().Count(), 0);
    EXPECT_FALSE(order->IsChoosing());
    // While the order runs it is the booth's current action; it is cleared to null when the order
    // ends.
    EXPECT_EQ(mBooth->GetCurrentAction(), order);
    // The choice is made: a press elsewhere no longer ends the order.
    mLevel.Host().ClickAt(1270, 10);
    EXPECT_TRUE(OrderLevel::IsOpen(mHandle));

    ASSERT_TRUE(mLevel.StepUntil([order] { return order->IsJudgingStarted(); }));
    // Starting the judging takes one of the stall's two corn.
    EXPECT_EQ(mStall->GetOutputCount("corn"), 1);
    EXPECT_EQ(static_cast<AnimationWidget*>(mBooth->GetJudgeFigure())->GetVariable("started"), "yes");
    // The ranking reads -1 while judging is under way and 0 once the order has ended.
    EXPECT_EQ(mStall->GetJudgeRanking(), -1);
    ASSERT_TRUE(mLevel.Ended(mHandle));
    EXPECT_EQ(mStall->GetJudgeRanking(), 0);
    EXPECT_EQ(mLevel.GetGrid().Statistics().judgings, 1);
    // The tutorial hears the start and then the finish, in that order.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"start-judging", "finish-judging"}));
    EXPECT_EQ(mBooth->GetCurrentAction(), nullptr);
    ASSERT_TRUE(mLevel.AllHome());
}

TEST_F(JudgeTest, JudgingFinishesWithoutARankingWhenTheStallWentMeanwhile)
{
    Judge* order = Open();
    Judger* judger = Pick(*order);
    ASSERT_TRUE(mLevel.StepUntil([order] { return order->IsJudgingStarted(); }));
    // Removing the stall after judging has started leaves the order open and sends the judger
    // home. The order then ends without counting a judging.
    mStall->RemoveFromParent();
    EXPECT_TRUE(OrderLevel::IsOpen(mHandle));
    EXPECT_TRUE(judger->IsHeadingHome());
    ASSERT_TRUE(mLevel.Ended(mHandle));
    EXPECT_EQ(mLevel.GetGrid().Statistics().judgings, 0);
    ASSERT_TRUE(mLevel.AllHome());
}

TEST_F(JudgeTest, AJudgerWaitsForAMissingGoodWhileTheStallProducesAndGivesUpWhenItStops)
{
    // The deluxe stand has corn and a butter but no popcorn. Emptying mStall leaves the deluxe
    // stand as the good to fetch from, and the judger has to wait for popcorn.
    StockedStall& deluxe = mLevel.PutStall("cornstand_deluxe", {1, 1});
    deluxe.SetStock("corn", 1);
    deluxe.SetInputs("butter", 1);
    mStall->SetStock("corn", 0);
    Judge* order = Open();
    ItemActionButton* button = order->GetButtons().FindButtonOver(deluxe);
    ASSERT_NE(button, nullptr);
    order->ButtonPress(button->mId);
    Judger* judger = order->GetJudger();
    ASSERT_TRUE(mLevel.StepUntil([judger] { return judger->IsWaiting(); }));
    // The popcorn comes with the next batch.
    ASSERT_TRUE(mLevel.StepUntil([judger] { return !judger->IsWaiting(); }));
    EXPECT_FALSE(judger->IsHeadingHome());
    ASSERT_TRUE(mLevel.Ended(mHandle));
    EXPECT_EQ(deluxe.GetJudgeRanking(), 0);
    ASSERT_TRUE(mLevel.AllHome());

    // With no popcorn and no butter the deluxe stand cannot craft, so the second judger heads home
    // without delivering and the order closes.
    deluxe.SetStock("popcorn", 0);
    deluxe.SetInputs("butter", 0);
    mBooth->SetUpgrade(1);
    order = Open();
    button = order->GetButtons().FindButtonOver(deluxe);
    ASSERT_NE(button, nullptr);
    order->ButtonPress(button->mId);
    judger = order->GetJudger();
    ASSERT_TRUE(mLevel.StepUntil([judger] { return judger->IsHeadingHome(); }));
    EXPECT_FALSE(judger->HasDelivered());
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));
    ASSERT_TRUE(mLevel.AllHome());
    // The ranking of 0 is the one left from the first judging; the failed one sets none.
    EXPECT_EQ(deluxe.GetJudgeRanking(), 0);
}

TEST_F(JudgeTest, AJudgerWhoseOrderEndedBeforeTheJudgingWalksHome)
{
    Judge* order = Open();
    Judger* judger = Pick(*order);
    const CellPoint door = mLevel.GetOffice().GetApproachCell();
    // The judger has left the office approach cell, so it is on its way when the order goes.
    ASSERT_TRUE(mLevel.StepUntil([judger, door] { return judger->GetCell() != door; }));
    // The level screen cancels its current order as the level ends.
    order->RemoveFromParent();
    EXPECT_TRUE(judger->IsHeadingHome());
    // The judger unlinks from the stall and takes no corn, and the booth is freed.
    EXPECT_FALSE(judger->IsLinkedTo(mStall));
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mStall->GetOutputCount("corn"), 2);
    EXPECT_EQ(mBooth->GetCurrentAction(), nullptr);
}

TEST_F(JudgeTest, AnOrderWhoseBoothWentEndsAndABusyOrGoneBoothIsRefused)
{
    Open();
    mBooth->RemoveFromParent();
    // An order whose booth has gone closes at its next update.
    mLevel.Step();
    EXPECT_FALSE(OrderLevel::IsOpen(mHandle));

    mBooth = &mLevel.PutServiceStall<JudgingBooth>({9, 1});
    Judge* first = Open();
    ASSERT_NE(Pick(*first), nullptr);
    // The list of shown problems is cleared so that only the two refusals below are compared.
    mLevel.Manager().shown.clear();
    // The first order's pick keeps this booth busy, so a second order on it is refused with
    // item_busy. An order with a null booth is refused with item_gone.
    mLevel.AddOrder(new Judge(mBooth, mLevel.Owner()));
    mLevel.AddOrder(new Judge(nullptr, mLevel.Owner()));
    EXPECT_EQ(mLevel.Manager().shown, (std::vector<ProblemList>{{"item_busy"}, {"item_gone"}}));
    EXPECT_EQ(gCurrentJudge, nullptr);
}

TEST_F(JudgeTest, HeldByTheTutorialTheChoiceSurvivesAPressAndAfterThePickARelease)
{
    Judge* order = Open();
    order->SetHeld(true);
    // While the order is held, a click away from the choice does not close it.
    mLevel.Host().ClickAt(1270, 10);
    EXPECT_TRUE(OrderLevel::IsOpen(mHandle));
    ASSERT_NE(Pick(*order), nullptr);
    order->SetHeld(false);
    // After the pick and the release the order stops listening to clicks, so a later click leaves
    // it open and the judging still finishes.
    EXPECT_FALSE(order->IsListeningToClicks());
    mLevel.Host().ClickAt(1270, 10);
    EXPECT_TRUE(OrderLevel::IsOpen(mHandle));
    ASSERT_TRUE(mLevel.Ended(mHandle));
    EXPECT_EQ(mStall->GetJudgeRanking(), 0);
}

// "judging_speed" at 0, below it or missing: the judging ends at once rather
// than never, and the booth is free again.
class JudgingSpeedTest : public JudgeTest, public testing::WithParamInterface<std::optional<float>> {};

TEST_P(JudgingSpeedTest, WithoutASpeedTheJudgingEndsAtOnceAndTheBoothIsFreeAgain)
{
    // A set value is written into the level; a missing value is removed from the float table so
    // that the lookup finds none.
    if (GetParam().has_value())
        mLevel.SetFloat("judging_speed", *GetParam());
    else
        FloatConstantTable().Take("judging_speed");
    Judge* order = Open();
    ASSERT_NE(Pick(*order), nullptr);
    ASSERT_TRUE(mLevel.Ended(mHandle));
    EXPECT_EQ(mStall->GetJudgeRanking(), 0);
    EXPECT_EQ(mBooth->GetCurrentAction(), nullptr);
}

// The three parameters are 0, -1 and no value at all.
INSTANTIATE_TEST_SUITE_P(ZeroNegativeOrMissing, JudgingSpeedTest,
                         testing::Values(std::optional<float>(0.0f), std::optional<float>(-1.0f),
                                         std::optional<float>()));

} // namespace
} // namespace testing_support
