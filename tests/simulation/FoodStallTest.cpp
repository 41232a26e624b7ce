/*
 * Drives FoodStall through a LevelHarness level: each test opens a StockedStall at cell (5, 1),
 * steps the simulation and checks crafting, stock, serving, judged prices, sales, thirst and the
 * info panel. The fixture's SetUp edits layout and rules before anything starts. Open starts the
 * level only on its first call, so every later Open adds another stall to the same grid. Tests
 * that loop over cases remove each case's stall before the next Open. The thirst fixture only adds
 * two level integers on top of the base SetUp.
 */
#include "simulation/FoodStall.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/GameTexts.h"
#include "simulation/Person.h"
#include "simulation/Server.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// The fixture level without its starting stall and without customers: the
// test's own stall stands at (5, 1). The corn stand crafts a batch every 100
// steps; its first level makes corn (5) from nothing, its second corn and
// popcorn (9) from butter.
class FoodStallTest : public testing::Test {
protected:
    // Runs before any Open, so the layout and rule changes are in place before the harness starts
    // the level.
    void SetUp() override
    {
        mLevel.Layout().stallPlaces.clear();
        mLevel.Rules().disabledFeatures = {"customers"};
    }

    // Starts the level only on the first call, so looping tests keep one grid across cases. The
    // grid receives the raw pointer through AddChild, and the test keeps only a reference to it.
    StockedStall& Open(const std::string& name = "cornstand")
    {
        if (!mStarted)
            mLevel.Start();
        mStarted = true;
        auto* stall = new StockedStall(name, {5, 1});
        GetGrid().AddChild(stall);
        return *stall;
    }

    // Places count customers on cell (5, 3), two rows below the stall. Each one is linked with
    // AttachToItem, which is the link CanServe counts as a waiting customer.
    void LinkCustomers(FoodStall& stall, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* person = new Person("customer", {5, 3});
            GetGrid().AddChild(person);
            person->AttachToItem(&stall);
        }
    }

    Grid& GetGrid() { return mLevel.GetGrid(); }
    // The sounds the level played, in order, as the harness goals record them.
    const std::vector<std::string>& Sounds() { return mLevel.Goals().sounds; }

    LevelHarness mLevel;
    bool mStarted = false;
};

TEST_F(FoodStallTest, ABatchTakesTheKindsRateAndStocksTheStall)
{
    StockedStall& stall = Open();
    const int appeal = GetGrid().GetAppeal();
    // 99 of the 100 steps: progress reads 99 / 100 = 0.99 and no corn is made yet.
    mLevel.Step(99);
    EXPECT_EQ(stall.GetOutputCount("corn"), 0);
    EXPECT_FLOAT_EQ(stall.GetCraftProgress(), 0.99f);
    EXPECT_TRUE(stall.IsCrafting());
    EXPECT_FALSE(stall.IsInStock());
    // The 100th step completes the batch, resets progress to 0 and adds one corn.
    mLevel.Step();
    EXPECT_EQ(stall.GetOutputCount("corn"), 1);
    EXPECT_EQ(stall.GetCraftProgress(), 0);
    EXPECT_TRUE(stall.IsInStock());
    // The level's stalls have stock again: no penalty.
    EXPECT_EQ(GetGrid().GetAppeal(), appeal + 1);
    // The toolbar's last refresh names this stall, so its panel is updated when stock changes.
    EXPECT_EQ(mLevel.Toolbar()->refreshedItems.back(), stall.mId);
    // 150 more steps cover one full batch (steps 101 to 200) and half of the next, so exactly one
    // more corn appears.
    mLevel.Step(150);
    EXPECT_EQ(stall.GetOutputCount("corn"), 2);
}

TEST_F(FoodStallTest, CraftingStopsWhenEveryOutputIsFullAndTheServerGoesIdle)
{
    StockedStall& stall = Open("cornstand_deluxe");
    // Corn is one short of 9 and popcorn is already at 9. The batch still runs because one output
    // has room.
    stall.SetStock("corn", 8);
    stall.SetStock("popcorn", 9);
    stall.SetInputs("butter", 3);
    // One batch: corn goes from 8 to 9, popcorn stays at 9, and one butter is used, so 3 becomes
    // 2.
    mLevel.Step(100);
    EXPECT_EQ(stall.GetOutputCount("corn"), 9);
    EXPECT_EQ(stall.GetOutputCount("popcorn"), 9);
    EXPECT_EQ(stall.GetInputCount("butter"), 2);
    EXPECT_TRUE(stall.IsCrafting());
    // With both outputs at 9, the next step finds no room, so no new batch begins.
    mLevel.Step();
    EXPECT_FALSE(stall.CanCraft());
    EXPECT_FALSE(stall.IsCrafting());
    // 200 more steps take no butter, which shows that no batch started.
    mLevel.Step(200);
    EXPECT_EQ(stall.GetInputCount("butter"), 2);
}

TEST_F(FoodStallTest, MissingInputsShowASignAndStopTheBatchWhereItStands)
{
    StockedStall& stall = Open("cornstand_deluxe");
    // Made without butter: the sign shows without a sound.
    EXPECT_TRUE(stall.IsShowingInventoryProblem());
    EXPECT_TRUE(Sounds().empty());
    stall.AddInput("butter", 1);
    EXPECT_FALSE(stall.IsShowingInventoryProblem());
    // 60 of 100 steps with one butter on hand gives progress 0.6.
    mLevel.Step(60);
    // Taken away by the test mid-batch, the input stops the craft there.
    stall.SetInputs("butter", 0);
    // A full batch length passes without butter, yet progress stays at 0.6 and no popcorn appears.
    mLevel.Step(100);
    EXPECT_EQ(stall.GetOutputCount("popcorn"), 0);
    EXPECT_FLOAT_EQ(stall.GetCraftProgress(), 0.6f);
    // AddInput adds to the count, taking it from 0 to 7.
    stall.AddInput("butter", 7);
    EXPECT_EQ(stall.GetInputCount("butter"), 7);
    // The remaining 40 steps carry progress from 0.6 to 1 and use one butter, so 7 becomes 6.
    mLevel.Step(40);
    EXPECT_EQ(stall.GetOutputCount("popcorn"), 1);
    EXPECT_EQ(stall.GetInputCount("butter"), 6);
    // Using up the last one brings the sign back, with its sound.
    stall.SetInputs("butter", 1);
    // This batch uses the single butter, leaving 0.
    mLevel.Step(100);
    EXPECT_TRUE(stall.IsShowingInventoryProblem());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"run_out_of_inventory"}));
}

TEST_F(FoodStallTest, ANewCustomerIsRefusedTheLastGoodWhenThreeWait)
{
    struct Case {
        const char* name;
        int stock;
        int customers;
        bool forNewCustomer;
        bool forWaitingCustomer;
    };
    // CanServe(true) asks on behalf of a newcomer and CanServe(false) on behalf of someone already
    // waiting. The cases show a newcomer is refused only when one good remains and three customers
    // wait.
    const Case cases[] = {
        {"nothing in stock", 0, 0, false, false},
        {"the last good, two waiting", 1, 2, true, true},
        {"the last good, three waiting", 1, 3, false, true},
        {"two goods, three waiting", 2, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockedStall& stall = Open();
        stall.SetStock("corn", c.stock);
        LinkCustomers(stall, c.customers);
        // Workers at the stall do not count.
        auto* fetcher = new Person("fetcher", {5, 3});
        GetGrid().AddChild(fetcher);
        fetcher->AttachToItem(&stall);
        EXPECT_EQ(stall.CanServe(true), c.forNewCustomer);
        EXPECT_EQ(stall.CanServe(false), c.forWaitingCustomer);
        // Removed so that the next case's Open is the only stall at (5, 1).
        stall.RemoveFromParent();
    }
}

TEST_F(FoodStallTest, AStallOfALevelThatDoesNotSellCraftsButServesNobody)
{
    // mStarted is set by hand so that the later Open does not start the level a second time.
    mLevel.Start();
    mStarted = true;
    // Appends a new stall kind to gStallKinds and maps its name to that index and upgrade 0, so
    // Open can build one. Corn is listed among its outputs.
    gStallKinds.push_back(StallKindRecord{static_cast<int>(gStallKinds.size()), "scarecrow", 50, false,
                                          {{"scarecrow", nullptr, 100, 1, 0.0f, {}, {"corn"}}}});
    gStallNameIndex["scarecrow"] = {static_cast<int>(gStallKinds.size()) - 1, 0};
    StockedStall& stall = Open("scarecrow");
    // After 50 steps the stall already holds a corn, yet it serves nobody and cannot be judged.
    mLevel.Step(50);
    EXPECT_EQ(stall.GetOutputCount("corn"), 1);
    EXPECT_FALSE(stall.CanServe(false));
    EXPECT_FALSE(stall.CanServe(true));
    EXPECT_FALSE(stall.IsJudgeable(0));
}

TEST_F(FoodStallTest, GoalsWantingAGoodRaiseTheStallsWeight)
{
    StockedStall& stall = Open("cornstand_deluxe");
    EXPECT_EQ(stall.GetDesirability({}), 2.0f);
    // Only goods among the stall's outputs count. Butter is an input here and apple is not made,
    // so the weight stays at 2.
    EXPECT_EQ(stall.GetDesirability({"butter", "apple"}), 2.0f);
    EXPECT_EQ(stall.GetDesirability({"popcorn"}), 5.0f);
}

TEST_F(FoodStallTest, JudgedGoodsSellAtTheBonusRounded)
{
    struct Case {
        const char* name;
        int ranking;
        int price;
        int sold;
    };
    // Bonus 1.25 for ranking 0 and 1.5 for ranking 1; none for ranking 4.
    const Case cases[] = {
        {"unjudged", -1, 7, 7},
        {"ranking 1", 1, 7, 11},
        {"ranking 0", 0, 7, 9},
        {"ranking 0, a half rounds up", 0, 6, 8},
        {"a ranking without a bonus", 4, 7, 7},
        {"free goods stay free", 1, 0, 0},
    };
    // Worked values: 7 × 1.5 = 10.5 gives 11; 7 × 1.25 = 8.75 gives 9; 6 × 1.25 = 7.5 gives 8, so
    // halves round up; 0 times any bonus stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The global price is set before Open, so the panel and SellToCustomer read this case's
        // price.
        gCommodityPrices["corn"].price = c.price;
        StockedStall& stall = Open();
        // Ranking -1 means unjudged, so SetJudgeRanking is skipped and GetJudgeRanking must report
        // -1.
        if (c.ranking >= 0)
            stall.SetJudgeRanking(c.ranking);
        EXPECT_EQ(stall.GetJudgeRanking(), c.ranking);
        EXPECT_EQ(stall.GetSalePrice(c.price), c.sold);
        AnimationWidget panel("panel", 0, 0, false);
        stall.FillInfo(panel);
        EXPECT_EQ(panel.GetVariable("output-0-price"), FormatMoney(c.sold));
        stall.SetStock("corn", 1);
        // Cleared so that this case's single sale is the only money change recorded.
        mLevel.Goals().moneyChanges.clear();
        stall.SellToCustomer();
        EXPECT_EQ(mLevel.Goals().moneyChanges, std::vector<int>{c.sold});
        stall.RemoveFromParent();
    }
}

TEST_F(FoodStallTest, AnUpgradeTakesTheRibbonAndTheBonusAway)
{
    // Defines the image named for ranking 1 before the stall is judged with that ranking.
    mLevel.DefineImage("judgeranking1", 30, 10);
    StockedStall& stall = Open();
    stall.SetJudgeRanking(1);
    ASSERT_NE(stall.GetRibbon(), nullptr);
    // The ribbon is a child of the stall, at z order -1.
    EXPECT_EQ(stall.GetRibbon()->mZOrder, -1);
    EXPECT_EQ(stall.GetSalePrice(7), 11);
    // Upgrading clears the ranking, so the price of 7 falls back from the bonus 11 to the base 7.
    stall.SetUpgrade(1);
    EXPECT_EQ(stall.GetRibbon(), nullptr);
    EXPECT_EQ(stall.GetJudgeRanking(), -1);
    EXPECT_EQ(stall.GetSalePrice(7), 7);
}

TEST_F(FoodStallTest, ASaleTakesOneGoodAndReportsItAndItsMoney)
{
    // Defines the purchased_commodity animation used by sales, so their cash signs exist to be
    // inspected below.
    mLevel.Host().LoadScripts(R"(<animation name="purchased_commodity"><persist/></animation>)");
    StockedStall& stall = Open("cornstand_deluxe");
    stall.SetStock("corn", 1);
    stall.SetStock("popcorn", 1);
    // Two sales empty both goods. The events name different goods, so each sale took a different
    // output.
    stall.SellToCustomer();
    stall.SellToCustomer();
    EXPECT_EQ(stall.GetOutputCount("corn"), 0);
    EXPECT_EQ(stall.GetOutputCount("popcorn"), 0);
    std::vector<GoalEvent> sales;
    for (const GoalEvent& event : mLevel.Goals().events)
        if (event.kind == "sell")
            sales.push_back(event);
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_NE(sales[0].name, sales[1].name);
    EXPECT_EQ(sales[0].category, "commodity");
    EXPECT_EQ(sales[0].amount, 1);
    // Corn's price of 5 plus popcorn's price of 9.
    EXPECT_EQ(mLevel.Goals().MoneyTotal(), 5 + 9);
    // The sale shows its cash over the stall's front.
    std::multiset<std::string> shown;
    // Looks through every grid child's children for auto-removing animations, where the sale cash
    // signs hang. The multiset keeps both values even if they were equal.
    for (Widget* child : GetGrid().mChildren)
        for (Widget* sign : child->mChildren)
            if (auto* purchase = dynamic_cast<AnimationWidget*>(sign); purchase != nullptr && purchase->mAutoRemove)
                shown.insert(purchase->GetVariable("cash"));
    EXPECT_EQ(shown, (std::multiset<std::string>{FormatMoney(5), FormatMoney(9)}));

    // Nothing left, or only goods without a price: nothing is sold.
    mLevel.Goals().events.clear();
    // All stock is gone, so this sale does nothing.
    stall.SellToCustomer();
    // With corn's price erased, the three corn cannot be sold: stock stays at 3 and no event or
    // money is added.
    gCommodityPrices.erase("corn");
    stall.SetStock("corn", 3);
    stall.SellToCustomer();
    EXPECT_TRUE(mLevel.Goals().events.empty());
    EXPECT_EQ(stall.GetOutputCount("corn"), 3);
    EXPECT_EQ(mLevel.Goals().MoneyTotal(), 5 + 9);
}

TEST_F(FoodStallTest, TakingGoodsGivesWhatThereIsAndCountsTheStockOnlyOnTheGrid)
{
    StockedStall& stall = Open();
    // Two batches of 100 steps make 2 corn.
    mLevel.Step(200);
    ASSERT_EQ(stall.GetOutputCount("corn"), 2);
    // The ledger keeps one stock entry per stall kind, counting the stalls of that kind and those
    // that have stock.
    const AppealLedger::StockEntry* stock = GetGrid().GetLedger().FindStock("cornstand");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->stallsWithStock, 1);
    // Taking 0 returns 0 and plays no sound.
    EXPECT_EQ(stall.TakeOutput("corn", 0), 0);
    EXPECT_TRUE(Sounds().empty());
    // Asking for 5 returns only the 2 that exist. Emptying the stall drops stallsWithStock to 0
    // and sets the -1 penalty.
    EXPECT_EQ(stall.TakeOutput("corn", 5), 2);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"pick_up_inventory"}));
    EXPECT_EQ(stock->stallsWithStock, 0);
    EXPECT_EQ(stock->stockPenalty, -1);

    // Torn down with goods, the stall counts no more, whatever it still sells.
    mLevel.Step(100);
    EXPECT_EQ(stock->stallsWithStock, 1);
    // Removal takes the stall out of both stallsWithStock and stalls. Later takes and sales on the
    // detached stall do not count it again.
    stall.RemoveFromParent();
    EXPECT_EQ(stock->stallsWithStock, 0);
    EXPECT_FALSE(stall.IsInStock());
    stall.TakeOutput("corn", 1);
    stall.SellToCustomer();
    EXPECT_EQ(stock->stallsWithStock, 0);
    EXPECT_EQ(stock->stalls, 0);
}

// Thirst begins 1000 steps after the stall joins.
class FoodStallThirstTest : public FoodStallTest {
protected:
    // Calls the base SetUp first, so the stripped layout and the disabled customers still apply,
    // then sets the thirst range before Open starts the level.
    void SetUp() override
    {
        FoodStallTest::SetUp();
        mLevel.SetInt("thirst_init_min", 1000);
        mLevel.SetInt("thirst_init_max", 1001);
    }
};

TEST(FoodStallThirstStartTest, TheStallGrowsThirstyWhenItsCountdownRunsOutAsTheLevelAllows)
{
    struct Case {
        const char* disabled;
        int countdownAfter;
        bool thirsty;
    };
    // Without drink stands the countdown never starts; without thirst it
    // waits.
    for (const Case& c : {Case{"", 0, true}, Case{"drinkstand", 0, false}, Case{"thirst", 1000, false}}) {
        SCOPED_TRACE(c.disabled);
        // Each case builds its own LevelHarness, because the disabled feature must be set before
        // Start.
        LevelHarness level;
        level.SetInt("thirst_init_min", 1000);
        level.SetInt("thirst_init_max", 1001);
        level.Layout().stallPlaces.clear();
        level.Rules().disabledFeatures = {c.disabled};
        level.Start();
        // A plain FoodStall rather than a StockedStall, given its cell by SetCell before it joins
        // the grid.
        auto* stall = new FoodStall("cornstand");
        stall->SetCell({5, 1});
        level.GetGrid().AddChild(stall);
        // At step 999 no case is thirsty yet.
        level.Step(999);
        EXPECT_FALSE(stall->IsThirsty());
        // Becoming thirsty restarts the toolbar, so the restart count rises only in the thirsty
        // case.
        const int restarts = level.Toolbar()->restarts;
        level.Step();
        EXPECT_EQ(stall->IsThirsty(), c.thirsty);
        // The thirsty case ends at 0. Without thirst the countdown stays at 1000. Without drink
        // stands it reads 0 because it never started.
        EXPECT_EQ(stall->GetThirstCountdown(), c.countdownAfter);
        EXPECT_EQ(level.Toolbar()->restarts > restarts, c.thirsty);
        EXPECT_EQ(level.Goals().sounds, c.thirsty ? std::vector<std::string>{"cough"} : std::vector<std::string>{});
    }
}

TEST_F(FoodStallThirstTest, AThirstyStallNeitherCraftsNorServesUntilADrinkComes)
{
    // Both sign images are 20 wide, which gives the 20-pixel offset checked between the two signs.
    mLevel.DefineImage("thirsty", 20, 20);
    mLevel.DefineImage("missing_inputs", 20, 20);
    StockedStall& stall = Open("cornstand_deluxe");
    stall.SetStock("corn", 4);
    mLevel.Step(1000);
    ASSERT_TRUE(stall.IsThirsty());
    // Butter arrives, but the thirsty stall neither crafts nor serves, and it reports no outputs.
    stall.AddInput("butter", 2);
    EXPECT_FALSE(stall.CanCraft());
    EXPECT_FALSE(stall.CanServe(false));
    EXPECT_FALSE(stall.HasOutputs());
    // The grid lists this stall as the only one waiting for a drink.
    EXPECT_EQ(GetGrid().GetDrinkTargets(), std::vector<FoodStall*>{&stall});
    // 300 steps pass without using any butter while the stall is thirsty.
    mLevel.Step(300);
    EXPECT_EQ(stall.GetInputCount("butter"), 2);
    // The thirsty sign hangs one sign left of the missing-inputs sign.
    stall.SetInputs("butter", 0);
    // Forces the missing-inputs sign so that the positions of the two signs can be compared.
    stall.ShowInventoryProblem(true);
    ASSERT_NE(stall.GetMissingInputsIcon(), nullptr);
    EXPECT_EQ(stall.GetThirstyIcon()->mX, stall.GetMissingInputsIcon()->mX - 20);
    EXPECT_EQ(stall.GetThirstyIcon()->mY, stall.GetMissingInputsIcon()->mY);

    mLevel.Goals().sounds.clear();
    // Drink 1 ends the thirst. The missing-inputs sign stays because butter is still at 0.
    stall.DeliverDrink(1);
    EXPECT_FALSE(stall.IsThirsty());
    EXPECT_EQ(stall.GetThirstyIcon(), nullptr);
    EXPECT_NE(stall.GetMissingInputsIcon(), nullptr);
    EXPECT_GE(stall.GetThirstCountdown(), 6000);
    EXPECT_LT(stall.GetThirstCountdown(), 6500);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"deliver_drink"});
    EXPECT_TRUE(stall.CanServe(false));
    // A drink for a stall that is not thirsty lengthens its time.
    const int countdown = stall.GetThirstCountdown();
    stall.DeliverDrink(0);
    EXPECT_GE(stall.GetThirstCountdown(), countdown + 3000);
}

TEST_F(FoodStallTest, ThePanelShowsTheGoodsTheirCountsAndTheLiveProgress)
{
    StockedStall& stall = Open("cornstand_deluxe");
    stall.SetStock("popcorn", 4);
    stall.SetInputs("butter", 1);
    // 30 of 100 steps with one butter gives progress 0.3.
    mLevel.Step(30);
    AnimationWidget panel("panel", 0, 0, false);
    stall.FillInfo(panel);
    // Outputs are numbered in the kind's order, corn then popcorn. Counts and prices are stored as
    // text.
    const std::map<std::string, std::string> expected = {
        {"stall-craft", "1"},         {"stall-thirsty", "0"},      {"stall-outputs", "2"},
        {"output-0", "corn"},         {"output-0-count", "0"},     {"output-0-price", FormatMoney(5)},
        {"output-1", "popcorn"},      {"output-1-count", "4"},     {"output-1-price", FormatMoney(9)},
        {"stall-inputs", "1"},        {"input-0", "butter"},       {"input-0-count", "1"},
        // No stall on the grid makes butter.
        {"cannot-get-inputs", "1"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(panel.GetVariable(name), value) << name;
    // stall-progress is handle text, not a number, and it resolves to a float through
    // Handle<float>.
    const float* progress = Handle<float>::FromText(panel.GetVariable("stall-progress")).Get();
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(*progress, 0.3f);
}

} // namespace
} // namespace testing_support
