/*
 * Tests a customer's walk from the entry to a stall, its wait and purchase, and its way out. The
 * fixture defines walking images for each look, clears the stall places and turns off the level's
 * own arrivals, then adds a stocked corn stand. Send puts a customer at the entry, bound for that
 * stall. Tests step the level until the customer reaches a state, then check its route, its link
 * to the stall, the picture it shows, the grid statistics and the money.
 */
#include "simulation/Customer.h"

#include <gtest/gtest.h>

#include "resources/ImageTable.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// The fixture level without its own arrivals: the test sends customers from
// the entry at (0, 3) to a corn stand at (5, 1), used from (5, 3), that has
// nine corn. Customers buy after 100 steps.
class CustomerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Images are named by look and walk frame, which are the names Shows looks up.
        for (const char* sex : {"male", "female"})
            for (const char* letter : {"a", "b", "c"})
                for (const char* walk : {"_walk01", "_walk02"})
                    mLevel.DefineImage(std::string(sex) + "_" + letter + walk, 8 * 10, 8 * 20, 8, 8);
        mLevel.Layout().stallPlaces.clear();
        mLevel.Rules().disabledFeatures = {"customers"};
        mLevel.Start();
        mStall = new StockedStall("cornstand", {5, 1});
        GetGrid().AddChild(mStall);
        // Full, so the stall crafts nothing meanwhile.
        mStall->SetStock("corn", 9);
    }

    Customer* Send()
    {
        auto* customer = new Customer({0, 3}, *mStall);
        GetGrid().AddChild(customer);
        return customer;
    }

    // Steps until the customer is in the state; false when it never is.
    bool StepUntil(const Customer& customer, Customer::State state, int limit = 3000)
    {
        // Stops early once the state is reached, and the final check covers both that case and
        // running out of steps.
        for (int step = 0; step < limit && customer.GetState() != state; ++step)
            mLevel.Step();
        return customer.GetState() == state;
    }

    bool IsOnField(const Widget* widget)
    {
        const auto& children = GetGrid().mChildren;
        return std::find(children.begin(), children.end(), widget) != children.end();
    }

    static bool Shows(const Customer& customer, const std::string& walk)
    {
        // Compares the image pointer with the table's entry for the look plus the walk suffix, so
        // it checks the picture actually shown.
        return customer.mImage == ImageTable().Lookup(customer.GetLooks() + walk).get();
    }

    Grid& GetGrid() { return mLevel.GetGrid(); }

    LevelHarness mLevel;
    StockedStall* mStall = nullptr;
};

TEST_F(CustomerTest, ACustomerWalksToTheStallBuysAfterItsTimeAndLeavesWhereItCame)
{
    Customer* customer = Send();
    // The customer is linked to its stall and counted as a current customer as soon as it is
    // added.
    EXPECT_TRUE(customer->IsLinkedTo(mStall));
    EXPECT_EQ(customer->GetVariable("name"), customer->GetLooks());
    EXPECT_TRUE(Shows(*customer, "_walk01"));
    EXPECT_EQ(GetGrid().Statistics().currentCustomers, 1);
    ASSERT_TRUE(StepUntil(*customer, Customer::State::Waiting));
    EXPECT_EQ(customer->GetCell(), mStall->GetApproachCell());
    EXPECT_TRUE(customer->IsLinkedTo(mStall));
    EXPECT_EQ(customer->GetTarget(), mStall);

    // After 99 waiting steps nothing has been sold, and the hundredth step sells one corn for 5
    // money.
    mLevel.Step(99);
    EXPECT_EQ(mStall->GetOutputCount("corn"), 9);
    mLevel.Step();
    EXPECT_EQ(mStall->GetOutputCount("corn"), 8);
    EXPECT_EQ(mLevel.Goals().MoneyTotal(), 5);
    EXPECT_EQ(customer->GetState(), Customer::State::Leaving);
    // A carrying customer shows the _walk02 frames and drops its link to the stall.
    EXPECT_TRUE(customer->IsCarrying());
    EXPECT_TRUE(Shows(*customer, "_walk02"));
    EXPECT_FALSE(customer->IsLinkedTo(mStall));
    // The way out ends at the entry cell the customer came from.
    EXPECT_EQ(customer->GetRoute().back(), (CellPoint{0, 3}));

    // Steps until the customer is removed from the grid, for at most 3000 steps.
    for (int step = 0; step < 3000 && IsOnField(customer); ++step)
        mLevel.Step();
    EXPECT_FALSE(IsOnField(customer));
    EXPECT_EQ(GetGrid().Statistics().currentCustomers, 0);
    EXPECT_EQ(GetGrid().Statistics().maxCustomers, 1);
    // Customers' walks count no miles.
    EXPECT_EQ(GetGrid().Statistics().miles, 0);
}

TEST_F(CustomerTest, APurchaseTimeOfNothingBuysAtTheFirstStep)
{
    // A time of zero or below buys at the first waiting step, the same as a time of 1.
    for (int purchaseTime : {0, -5, 1}) {
        SCOPED_TRACE(purchaseTime);
        mLevel.SetInt("customer_purchase_time", purchaseTime);
        Customer* customer = Send();
        ASSERT_TRUE(StepUntil(*customer, Customer::State::Waiting));
        mLevel.Step();
        EXPECT_TRUE(customer->IsCarrying());
        EXPECT_EQ(customer->GetState(), Customer::State::Leaving);
    }
}

TEST_F(CustomerTest, AStallThatRunsOutSendsItsWaitingCustomerAwayEmptyHanded)
{
    Customer* customer = Send();
    ASSERT_TRUE(StepUntil(*customer, Customer::State::Waiting));
    // Emptying the stock while the customer waits sends it away at the next step without a
    // purchase, still showing _walk01.
    mStall->SetStock("corn", 0);
    mLevel.Step();
    EXPECT_EQ(customer->GetState(), Customer::State::Leaving);
    EXPECT_FALSE(customer->IsCarrying());
    EXPECT_TRUE(Shows(*customer, "_walk01"));
    EXPECT_TRUE(mLevel.Goals().moneyChanges.empty());
}

TEST_F(CustomerTest, ACustomerWhoseStallGoesTurnsBackAtOnce)
{
    Customer* customer = Send();
    mLevel.Step(20);
    ASSERT_EQ(customer->GetState(), Customer::State::ToStall);
    // Removing the stall turns the walking customer around at once, without a step: its new route
    // starts at its current cell and ends at the entry.
    mStall->RemoveFromParent();
    EXPECT_EQ(customer->GetState(), Customer::State::Leaving);
    EXPECT_EQ(customer->GetRoute().front(), customer->GetCell());
    EXPECT_EQ(customer->GetRoute().back(), (CellPoint{0, 3}));
    EXPECT_TRUE(customer->IsWalking());
}

TEST_F(CustomerTest, ALeavingCustomerIgnoresItemsThatForgetIt)
{
    Customer* customer = Send();
    ASSERT_TRUE(StepUntil(*customer, Customer::State::Waiting));
    mStall->SetStock("corn", 0);
    mLevel.Step();
    ASSERT_EQ(customer->GetState(), Customer::State::Leaving);
    const std::vector<CellPoint> route = customer->GetRoute();
    // A leaving customer keeps its route when told to forget the stall it has already left.
    customer->ForgetItem(mStall);
    EXPECT_EQ(customer->GetRoute(), route);
    EXPECT_TRUE(customer->IsWalking());
}

TEST_F(CustomerTest, TheLevelsEndLetsEveryCustomerGo)
{
    Customer* waiting = Send();
    ASSERT_TRUE(StepUntil(*waiting, Customer::State::Waiting));
    Customer* walking = Send();
    mLevel.Step(5);
    // Sends both the waiting and the walking customer away empty-handed and clears the stall's
    // visitors.
    GetGrid().NotifyAllVisitorsGone();
    for (const Customer* customer : {waiting, walking}) {
        EXPECT_EQ(customer->GetState(), Customer::State::Leaving);
        EXPECT_FALSE(customer->IsCarrying());
    }
    EXPECT_TRUE(mStall->GetVisitors().empty());
}

} // namespace
} // namespace testing_support
