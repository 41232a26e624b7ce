#pragma once

#include <map>
#include <string>

// The grid's appeal, kept up to date by deltas at the moment something
// changes and never recomputed from scratch. Its parts: the start appeal,
// the appeal of every stall's upgrade level, one per food stall, minus one
// per upgrade level whose food stalls all have no stock, and a penalty while
// every trash can is full.
class AppealLedger {
public:
    // The food stalls of one upgrade level on the grid.
    struct StockEntry {
        int stalls = 0;
        // The appeal granted for them now.
        int stallAppeal = 0;
        int stallsWithStock = 0;
        // -1 while stalls stand and none has stock, else 0.
        int stockPenalty = 0;
    };

    explicit AppealLedger(int startAppeal) : mAppeal(startAppeal) {}

    int GetAppeal() const { return mAppeal; }
    void ChangeAppeal(int delta) { mAppeal += delta; }

    // A food stall of the level joins (+1) or leaves (-1) the grid.
    void ChangeStallCount(const std::string& upgrade, int delta);
    // The number of the level's food stalls that have stock changes by the
    // delta; 0 only re-evaluates the penalty.
    void ChangeStockCount(const std::string& upgrade, int delta);
    // None when no stall of the level has ever stood on the grid.
    const StockEntry* FindStock(const std::string& upgrade) const;

    // A can joins or leaves the grid, is emptied or becomes full. The
    // penalty holds while the grid has cans and none of them is not full.
    // True when that has just come about through the last non-full can
    // filling or leaving: waiting customers then leave.
    bool ChangeNonFullTrashCans(int delta, bool gridHasTrashCans, int fullTrashAppeal);
    int GetNonFullTrashCans() const { return mNonFullTrashCans; }
    int GetTrashCanAppeal() const { return mTrashCanAppeal; }

private:
    int mAppeal;
    std::map<std::string, StockEntry> mStock;
    int mNonFullTrashCans = 0;
    int mTrashCanAppeal = 0;
};
