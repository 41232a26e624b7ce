#include "simulation/SiteConstruction.h"

#include <algorithm>

#include "game/level/GoalTracker.h"
#include "game/level/GridManager.h"
#include "resources/ConstantTables.h"
#include "simulation/ConstructionWorkers.h"
#include "simulation/Grid.h"
#include "simulation/ItemToolbar.h"
#include "simulation/OrderProblems.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"

namespace {

void ReportBuy(GoalTracker* tracker, const std::string& name, const std::string& category)
{
    if (tracker != nullptr)
        tracker->ReportEvent(GoalEvent{"buy", name, category, 1});
}

// The order charges for the level the name gives, so the builder must make
// that level; a band stand, drink stand or judging booth always starts at its
// first level, so a later level's name is refused.
ProblemList StallOrderProblems(const std::string& stallName)
{
    const auto named = gStallNameIndex.find(stallName);
    if (named != gStallNameIndex.end() && BuiltStallLevel(stallName) != named->second)
        return {problem_keys::kBuildFirstLevel};
    return GetStallBuildProblems(stallName);
}

} // namespace

// --- SiteConstruction ---

SiteConstruction::SiteConstruction(GridManager* owner, GridItem* target) : Construction(owner)
{
    if (target != nullptr) {
        mTarget = target->GetItemHandle();
        mTargetCell = target->GetCell();
    }
    SetProblems(GetTargetProblems());
}

bool SiteConstruction::HasLostTarget() const
{
    // A refused order never had the item to lose.
    if (!mBegun || mTarget.IsNull())
        return false;
    const GridItem* target = mTarget.Get();
    return target == nullptr || !target->IsOnGrid();
}

ProblemList SiteConstruction::GetTargetProblems() const
{
    const GridItem* target = GetTarget();
    if (target == nullptr || !target->IsOnGrid())
        return {problem_keys::kItemGone};
    // A second order at the same item would leave the first working on
    // whatever the second made of it.
    if (target->GetCurrentAction() != nullptr)
        return {problem_keys::kItemBusy};
    return {};
}

void SiteConstruction::SetProblemsUnlessTargetHas(ProblemList problems)
{
    if (GetProblems().empty())
        SetProblems(std::move(problems));
}

void SiteConstruction::Begin()
{
    GridItem* target = GetTarget();
    if (target == nullptr) {
        Refuse({problem_keys::kItemGone});
        return;
    }
    target->SetCurrentAction(this);
    if (SendOrderWorker(MakeWorker(*target)) == nullptr)
        return;
    mBegun = true;
    mCharged = GetPrice();
    ChangeMoney(-mCharged);
}

void SiteConstruction::Cancel()
{
    if (!CanCancel())
        return;
    Worker* worker = GetWorker();
    GridItem* target = GetTarget();
    // The worker turns back, which ends the order and refunds the price.
    if (worker != nullptr && target != nullptr)
        worker->ForgetItem(target);
    Refund();
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
    Action::Cancel();
}

void SiteConstruction::Refund()
{
    ChangeMoney(mCharged);
    mCharged = 0;
}

void SiteConstruction::UpdateFractionStep(float fraction)
{
    // The worker, at work there, is no longer linked to the item and so is
    // not told when it goes: without this the work would run on, paid for,
    // to no effect.
    if (IsWorking() && HasLostTarget()) {
        RemoveFromParent();
        return;
    }
    Construction::UpdateFractionStep(fraction);
}

void SiteConstruction::DetachedFromManager(WidgetManager* manager)
{
    GridItem* target = GetTarget();
    if (target != nullptr && target->GetCurrentAction() == this)
        target->SetCurrentAction(nullptr);
    // Work that never started was not paid for, and work whose item went
    // away delivered nothing.
    const bool lost = HasLostTarget();
    if (lost || (!IsWorking() && GetProgress() == 0))
        Refund();
    if (lost)
        GiveSiteBack();
    Construction::DetachedFromManager(manager);
}

void SiteConstruction::GiveSiteBack()
{
    Grid* grid = GetOwner() != nullptr ? GetOwner()->GetGrid() : nullptr;
    if (grid == nullptr)
        return;
    const std::vector<GridItem*>& items = grid->GetItems();
    if (std::none_of(items.begin(), items.end(), [this](const GridItem* item) { return item->GetCell() == mTargetCell; }))
        RestoreSite(*grid, mTargetCell);
}

// --- BuildStall ---

BuildStall::BuildStall(const std::string& stallName, Plot* plot, GridManager* owner)
    : SiteConstruction(owner, plot), mStallName(stallName)
{
    SetProblemsUnlessTargetHas(StallOrderProblems(stallName));
}

std::unique_ptr<Worker> BuildStall::MakeWorker(GridItem& target)
{
    return std::make_unique<Builder>(mStallName, target, this);
}

int BuildStall::GetPrice() const
{
    return GetStallUpgradeOfName(mStallName).price;
}

void BuildStall::ReportPurchase()
{
    DropTarget();
    ReportBuy(GetGoalTracker(), mStallName, "stall");
}

void BuildStall::RestoreSite(Grid& grid, CellPoint cell)
{
    grid.RestorePlot(cell.x, cell.y, nullptr);
}

// --- BuildTrashCan ---

BuildTrashCan::BuildTrashCan(SmallPlot* smallPlot, GridManager* owner) : SiteConstruction(owner, smallPlot)
{
    SetProblemsUnlessTargetHas(GetTrashCanBuildProblems());
}

std::unique_ptr<Worker> BuildTrashCan::MakeWorker(GridItem& target)
{
    return std::make_unique<TrashCanBuilder>(target, this);
}

int BuildTrashCan::GetPrice() const
{
    return LookupIntConstant("trashcan_price");
}

void BuildTrashCan::ReportPurchase()
{
    DropTarget();
    ReportBuy(GetGoalTracker(), "trashcan", "trashcan");
}

void BuildTrashCan::RestoreSite(Grid& grid, CellPoint cell)
{
    grid.RestoreSmallPlot(cell.x, cell.y, nullptr);
}

// --- Demolish ---

Demolish::Demolish(GridItem* item, GridManager* owner) : SiteConstruction(owner, item)
{
    // A script naming the office or a plot must not tear it down.
    if (item != nullptr && !item->CanBeDemolished())
        SetProblemsUnlessTargetHas({problem_keys::kCannotDemolish});
    SetProblemsUnlessTargetHas(GetWorkerAvailabilityProblems());
}

std::unique_ptr<Worker> Demolish::MakeWorker(GridItem& target)
{
    return std::make_unique<Demolisher>(target, this);
}

void Demolish::StartWork()
{
    SiteConstruction::StartWork();
    DropTarget();
}

// --- UpgradeStall ---

UpgradeStall::UpgradeStall(Stall* stall, int upgradeIndex, GridManager* owner)
    : SiteConstruction(owner, stall),
      mUpgradeIndex(upgradeIndex),
      mPrice(stall != nullptr ? stall->GetUpgradePrice(upgradeIndex) : 0)
{
    if (stall != nullptr)
        SetProblemsUnlessTargetHas(stall->GetUpgradeProblems(upgradeIndex));
}

std::unique_ptr<Worker> UpgradeStall::MakeWorker(GridItem& target)
{
    // The order was made for a stall, and its target is that stall.
    return std::make_unique<Upgrader>(static_cast<Stall&>(target), mUpgradeIndex, this);
}

int UpgradeStall::GetPrice() const
{
    return mPrice;
}
