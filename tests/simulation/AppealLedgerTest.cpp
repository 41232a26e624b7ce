#include "simulation/AppealLedger.h"

#include <gtest/gtest.h>

namespace {

TEST(AppealLedgerTest, FoodStallsCountOnceEachAndALevelWithoutStockCostsOne)
{
    AppealLedger ledger(10);
    ledger.ChangeStallCount("corn", 1);
    ledger.ChangeStallCount("corn", 1);
    // Two stalls, neither has stock.
    EXPECT_EQ(ledger.GetAppeal(), 10 + 2 - 1);
    EXPECT_EQ(ledger.FindStock("corn")->stockPenalty, -1);
    ledger.ChangeStockCount("corn", 1);
    EXPECT_EQ(ledger.GetAppeal(), 12);
    // The stall with stock leaves; the other has none.
    ledger.ChangeStockCount("corn", -1);
    ledger.ChangeStallCount("corn", -1);
    EXPECT_EQ(ledger.GetAppeal(), 10 + 1 - 1);
    ledger.ChangeStallCount("corn", -1);
    EXPECT_EQ(ledger.GetAppeal(), 10);
    EXPECT_EQ(ledger.FindStock("corn")->stockPenalty, 0);
    EXPECT_EQ(ledger.FindStock("popcorn"), nullptr);
}

TEST(AppealLedgerTest, TheTrashPenaltyHoldsWhileEveryCanOnTheGridIsFull)
{
    struct Step {
        int delta;
        bool hasCans;
        int appeal;
        bool customersLeave;
    };
    // Two cans join, both fill, one is emptied, it fills again, the full one
    // leaves, the last one is emptied and then leaves.
    const Step steps[] = {
        {1, true, 0, false},  {1, true, 0, false},   {-1, true, 0, false}, {-1, true, -5, true},
        {1, true, 0, false},  {-1, true, -5, true},  {1, true, 0, false},  {-1, false, 0, false},
    };
    AppealLedger ledger(0);
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(ledger.ChangeNonFullTrashCans(step.delta, step.hasCans, -5), step.customersLeave);
        EXPECT_EQ(ledger.GetAppeal(), step.appeal);
    }
    EXPECT_EQ(ledger.GetTrashCanAppeal(), 0);
}

TEST(AppealLedgerTest, AGridWithoutCansHasNoTrashPenalty)
{
    AppealLedger ledger(3);
    EXPECT_FALSE(ledger.ChangeNonFullTrashCans(0, false, -5));
    EXPECT_EQ(ledger.GetNonFullTrashCans(), 0);
    EXPECT_EQ(ledger.GetAppeal(), 3);
}

} // namespace
