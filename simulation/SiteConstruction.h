#pragma once

#include <memory>
#include <string>

#include "simulation/CellPoint.h"
#include "simulation/Construction.h"

class Grid;
class GridItem;
class Plot;
class SmallPlot;
class Stall;

// A construction order at one grid item: it builds a stall on a plot or a
// trash can on a small plot, tears an item down or upgrades a stall. The
// item names the order as its current one while the order runs, and takes
// no second order meanwhile. The price is charged when the worker leaves the
// office and given back in full when the order ends before the work has
// started (cancelled while the worker walks) or when the item leaves the
// field before the work has taken effect (a script removed it, the level
// cleared it), on the way or under the worker's hands; a building site that
// went so is put back on its cell.
class SiteConstruction : public Construction {
public:
    // The item the order works on; none once gone or let go.
    GridItem* GetTarget() const { return mTarget.Get(); }
    int GetCharged() const { return mCharged; }

    void Begin() override;
    // The worker turns back and the price is refunded.
    void Cancel() override;
    // Ends the order once its item has left the field during the work.
    void UpdateFractionStep(float fraction) override;
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    SiteConstruction(GridManager* owner, GridItem* target);

    // ["item_gone"] when the item is not on the grid, ["item_busy"] while
    // another order works on it, else empty.
    ProblemList GetTargetProblems() const;
    // The order's own problems, where the target's are none.
    void SetProblemsUnlessTargetHas(ProblemList problems);
    virtual std::unique_ptr<Worker> MakeWorker(GridItem& target) = 0;
    virtual int GetPrice() const { return 0; }
    // The order no longer concerns itself with the item (the work has
    // replaced it or is tearing it down).
    void DropTarget() { mTarget = {}; }
    // Puts the building site that the item was back on the grid; the
    // orders at other items leave the cell to the item's own removal.
    virtual void RestoreSite(Grid& /*grid*/, CellPoint /*cell*/) {}

private:
    // The item is still named but no longer on the field.
    bool HasLostTarget() const;
    void Refund();
    // The site comes back when nothing else has taken its cell meanwhile.
    void GiveSiteBack();

    Handle<GridItem> mTarget;
    CellPoint mTargetCell;
    // The worker has been sent.
    bool mBegun = false;
    int mCharged = 0;
};

// A stall of a kind or upgrade name on a plot, at the level the name gives
// (a later level of a band stand, drink stand or judging booth is refused);
// "buy" is reported as the work completes, before the builder puts the
// stall up.
class BuildStall : public SiteConstruction {
public:
    BuildStall(const std::string& stallName, Plot* plot, GridManager* owner);

protected:
    std::unique_ptr<Worker> MakeWorker(GridItem& target) override;
    int GetPrice() const override;
    void ReportPurchase() override;
    void RestoreSite(Grid& grid, CellPoint cell) override;

private:
    std::string mStallName;
};

// A trash can on a small plot for "trashcan_price".
class BuildTrashCan : public SiteConstruction {
public:
    BuildTrashCan(SmallPlot* smallPlot, GridManager* owner);

protected:
    std::unique_ptr<Worker> MakeWorker(GridItem& target) override;
    int GetPrice() const override;
    void ReportPurchase() override;
    void RestoreSite(Grid& grid, CellPoint cell) override;
};

// Tears an item down, for nothing. Once the demolisher has started, the
// item's removal is its own business.
class Demolish : public SiteConstruction {
public:
    Demolish(GridItem* item, GridManager* owner);

    void StartWork() override;

protected:
    std::unique_ptr<Worker> MakeWorker(GridItem& target) override;
};

// Raises or lowers a stall to another level of its kind, for that level's
// price.
class UpgradeStall : public SiteConstruction {
public:
    UpgradeStall(Stall* stall, int upgradeIndex, GridManager* owner);

protected:
    std::unique_ptr<Worker> MakeWorker(GridItem& target) override;
    int GetPrice() const override;

private:
    int mUpgradeIndex;
    int mPrice;
};
