/*
 * Applies each change to the appeal as the difference between the part now due and the part last
 * granted. The granted parts are stored per upgrade level and for trash cans, so a zero or
 * repeated delta never counts twice.
 */
#include "simulation/AppealLedger.h"

void AppealLedger::ChangeStallCount(const std::string& upgrade, int delta)
{
    StockEntry& entry = mStock[upgrade];
    entry.stalls += delta;
    ChangeAppeal(entry.stalls - entry.stallAppeal);
    entry.stallAppeal = entry.stalls;
    // The penalty depends on whether stalls stand. For a level's first stall with no stock, appeal
    // gains +1 and the penalty goes from 0 to -1, so the appeal is unchanged.
    ChangeStockCount(upgrade, 0);
}

void AppealLedger::ChangeStockCount(const std::string& upgrade, int delta)
{
    StockEntry& entry = mStock[upgrade];
    entry.stallsWithStock += delta;
    const int oldPenalty = entry.stockPenalty;
    entry.stockPenalty = entry.stalls != 0 && entry.stallsWithStock < 1 ? -1 : 0;
    ChangeAppeal(entry.stockPenalty - oldPenalty);
}

const AppealLedger::StockEntry* AppealLedger::FindStock(const std::string& upgrade) const
{
    auto found = mStock.find(upgrade);
    return found == mStock.end() ? nullptr : &found->second;
}

bool AppealLedger::ChangeNonFullTrashCans(int delta, bool gridHasTrashCans, int fullTrashAppeal)
{
    const int old = mNonFullTrashCans;
    mNonFullTrashCans += delta;
    const bool allFull = mNonFullTrashCans == 0 && gridHasTrashCans;
    const int part = allFull ? fullTrashAppeal : 0;
    ChangeAppeal(part - mTrashCanAppeal);
    mTrashCanAppeal = part;
    // The last can standing leaving the grid fills nothing: customers only
    // leave when full cans remain.
    return old != 0 && allFull;
}
