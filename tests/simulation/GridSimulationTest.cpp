#include "simulation/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "simulation/Customer.h"
#include "simulation/Office.h"
#include "simulation/TrashCan.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/CellMaps.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Every customer on the field now.
std::vector<Customer*> CustomersOn(const Grid& grid)
{
    std::vector<Customer*> customers;
    for (Widget* child : grid.mChildren)
        if (auto* customer = dynamic_cast<Customer*>(child))
            customers.push_back(customer);
    return customers;
}

// The customers that have come since the last call: the set keeps the
// widget ids of those seen.
std::vector<Customer*> NewCustomersOn(const Grid& grid, std::set<int>& seen)
{
    std::vector<Customer*> arrived;
    for (Customer* customer : CustomersOn(grid))
        if (seen.insert(customer->mId).second)
            arrived.push_back(customer);
    return arrived;
}

// The fixture level with its starting stall replaced by full stalls the
// test places, and appeal 5 once a full corn stand stands: 2 + 2 for its
// level + 1 for a food stall.
class GridSimulationTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.Layout().stallPlaces.clear();
        mLevel.SetInt("start_appeal", 2);
    }

    StockedStall* Place(const std::string& name, CellPoint cell)
    {
        auto* stall = new StockedStall(name, cell);
        for (const std::string& good : stall->GetOutputNames())
            stall->SetStock(good, 9);
        mLevel.GetGrid().AddChild(stall);
        return stall;
    }

    Grid& GetGrid() { return mLevel.GetGrid(); }

    LevelHarness mLevel;
};

TEST_F(GridSimulationTest, CustomersArriveAtTheIntervalOverTheAppeal)
{
    mLevel.Start();
    Place("cornstand", {5, 1});
    ASSERT_EQ(GetGrid().GetAppeal(), 5);
    // The timer starts at 1 and falls by 5 a step: a draw at once, then one
    // each time 1000 has fallen below 0, 201 steps on.
    std::vector<int> arrivals;
    std::set<int> seen;
    for (int step = 1; step <= 500; ++step) {
        mLevel.Step();
        if (!NewCustomersOn(GetGrid(), seen).empty())
            arrivals.push_back(step);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{1, 202, 403}));
}

TEST_F(GridSimulationTest, AnArrivalWithoutAStallThatCanServeIsTriedAgainAtOnce)
{
    mLevel.Start();
    StockedStall* stall = Place("cornstand", {5, 1});
    stall->SetStock("corn", 0);
    mLevel.Step();
    EXPECT_FLOAT_EQ(GetGrid().GetSpawnTimer(), 0.01f);
    EXPECT_TRUE(CustomersOn(GetGrid()).empty());
    // The first batch is made in the hundredth step, after the grid's draw.
    mLevel.Step(99);
    EXPECT_TRUE(CustomersOn(GetGrid()).empty());
    mLevel.Step();
    EXPECT_EQ(CustomersOn(GetGrid()).size(), 1u);
    EXPECT_EQ(GetGrid().GetSpawnTimer(), 1000);
}

TEST(GridArrivalsTest, NoCustomerComesWithoutEntriesOrWhenTheLevelHasNone)
{
    struct Case {
        const char* name;
        bool entries;
        const char* disabled;
        bool timerRuns;
    };
    const Case cases[] = {
        {"no entry cell", false, "", true},
        {"customers disabled", true, "customers", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness level;
        if (!c.entries) {
            std::vector<std::string> rows = LevelHarness::FixtureRows();
            std::replace(rows[3].begin(), rows[3].end(), 'D', 'B');
            level.Layout().cells = CellsFromRows(rows);
        }
        level.Rules().disabledFeatures = {c.disabled};
        level.Start();
        ASSERT_EQ(level.GetGrid().GetEntryPoints().empty(), !c.entries);
        level.Step(3000);
        EXPECT_TRUE(CustomersOn(level.GetGrid()).empty());
        EXPECT_EQ(level.GetGrid().Statistics().maxCustomers, 0);
        // Without entries the draw is not tried again at every step.
        if (c.timerRuns)
            EXPECT_GT(level.GetGrid().GetSpawnTimer(), 0.01f);
        else
            EXPECT_EQ(level.GetGrid().GetSpawnTimer(), 1);
    }
}

TEST_F(GridSimulationTest, CustomersChooseStallsByWeightAndGoalsWeighMore)
{
    // Both stalls have weight 1, but butter is wanted: 5 against 1.
    mLevel.Goals().wantedCommodities = {"butter"};
    mLevel.SetInt("customer_spawn_rate", 40);
    // Nobody buys, so stock and weights stay as they are.
    mLevel.SetInt("customer_purchase_time", 1000000);
    mLevel.Start();
    Place("cornstand", {1, 1});
    StockedStall* butter = Place("butterstand", {9, 1});
    std::set<int> counted;
    int forButter = 0;
    while (counted.size() < 300) {
        mLevel.Step();
        for (Customer* customer : NewCustomersOn(GetGrid(), counted))
            forButter += customer->IsLinkedTo(butter) ? 1 : 0;
    }
    EXPECT_NEAR(forButter / 300.0, 5.0 / 6.0, 0.07);
}

TEST_F(GridSimulationTest, TheMostCustomersAtOnceReachTheGoals)
{
    mLevel.Start();
    mLevel.Goals().events.clear();
    for (int delta : {1, 1, -1, 1})
        GetGrid().ChangeCustomerCount(delta);
    std::vector<int> amounts;
    for (const GoalEvent& event : mLevel.Goals().events) {
        EXPECT_EQ(event, (GoalEvent{"achieve", "customer", "type", event.amount}));
        amounts.push_back(event.amount);
    }
    EXPECT_EQ(amounts, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(GetGrid().Statistics().maxCustomers, 2);
    EXPECT_EQ(GetGrid().Statistics().currentCustomers, 2);
}

TEST(GridTrashTest, TrashIsPouredForTheCustomersOnTheFieldWhenTheLevelHasIt)
{
    struct Case {
        const char* disabled;
        float poured;
    };
    // Every 50 steps the can on the fixture field receives the customers'
    // trash, 3 here; the timer reaching 0 exactly is its turn, and trash
    // goes on after it.
    for (const Case& c : {Case{"", 3}, Case{"trash", 0}, Case{"trashcan", 0}}) {
        SCOPED_TRACE(c.disabled);
        LevelHarness level;
        level.Rules().disabledFeatures = {c.disabled, "customers"};
        level.Start();
        level.GetGrid().ChangeCustomerCount(3);
        auto* can = level.ItemAt<TrashCan>({3, 4});
        level.Step(49);
        EXPECT_EQ(can->GetTrash(), 0);
        level.Step();
        EXPECT_EQ(can->GetTrash(), c.poured);
        level.Step(50);
        EXPECT_EQ(can->GetTrash(), 2 * c.poured);
    }
}

TEST_F(GridSimulationTest, TheWonLevelsAnimationsStandBehindTheirItemsAndOutliveTheScreen)
{
    mLevel.Host().LoadScripts(R"(<animation name="level_complete_grid"><persist/></animation>
                                 <animation name="level_complete_office"><persist/></animation>
                                 <animation name="level_complete_stall"><persist/></animation>)");
    mLevel.Start();
    StockedStall* stall = Place("cornstand", {5, 1});
    GetGrid().PlayLevelCompleteAnimations(true);
    std::vector<AnimationWidget*> added;
    for (Widget* child : GetGrid().mChildren)
        if (auto* animation = dynamic_cast<AnimationWidget*>(child); animation != nullptr && animation->mAutoRemove)
            added.push_back(animation);
    ASSERT_EQ(added.size(), 3u);
    std::multiset<int> zOrders;
    for (AnimationWidget* animation : added) {
        EXPECT_EQ(animation->GetVariable("expert"), "1");
        EXPECT_NE(animation->mWidgetFlagsMod.mAddFlags & WIDGETFLAGS_UPDATE, 0);
        zOrders.insert(animation->mZOrder);
        if (animation->mZOrder == stall->mZOrder - 1) {
            EXPECT_EQ(animation->mX, stall->GetSelfSprite()->mX);
            EXPECT_EQ(animation->mY, stall->GetSelfSprite()->mY);
        }
    }
    EXPECT_EQ(zOrders, (std::multiset<int>{0, GetGrid().GetOffice()->mZOrder - 1, stall->mZOrder - 1}));
}

// A level played for a minute and a half with the fixture's corn stand.
TEST(GridLevelRunTest, CustomersArriveBuyAndLeaveAndTheFieldCountsIt)
{
    LevelHarness level;
    level.Start();
    Grid& grid = level.GetGrid();
    std::set<int> seen;
    const int steps = 9000;
    for (int step = 0; step < steps; ++step) {
        level.Step();
        NewCustomersOn(grid, seen);
    }
    // Appeal 5 without corn and 6 with it: one customer every 167 to 200
    // steps once the first corn is made.
    EXPECT_GE(seen.size(), static_cast<size_t>(steps / 200 - 1));
    EXPECT_LE(seen.size(), static_cast<size_t>(steps / 166 + 1));

    int sales = 0;
    for (const GoalEvent& event : level.Goals().events)
        if (event.kind == "sell") {
            EXPECT_EQ(event, (GoalEvent{"sell", "corn", "commodity", 1}));
            ++sales;
        }
    EXPECT_GE(sales, static_cast<int>(seen.size()) - 4);
    EXPECT_EQ(level.Goals().moneyChanges, std::vector<int>(static_cast<size_t>(sales), 5));
    // Those that bought have gone again, but for the last few.
    EXPECT_LE(grid.Statistics().currentCustomers, 4);
    EXPECT_GE(grid.Statistics().maxCustomers, 1);
    EXPECT_EQ(grid.Statistics().currentCustomers, static_cast<int>(CustomersOn(grid).size()));
    EXPECT_GT(level.ItemAt<TrashCan>({3, 4})->GetFillFrame(), 0);
}

TEST(GridDeterminismTest, TheSameSeedPlaysTheSameLevel)
{
    auto play = [](std::uint32_t seed) {
        LevelHarness level(seed);
        level.SetInt("thirst_init_min", 2000);
        level.SetInt("thirst_init_max", 4000);
        level.Layout().stallPlaces.push_back({5, 1, "butterstand"});
        level.Start();
        level.Step(10000);
        return level.StateHash();
    };
    const std::uint64_t first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

} // namespace
} // namespace testing_support
