/*
 * Runs one level's field. The constructor reads the level's grid and level records, shows the
 * background and lays plots on the plot cells; the first attach to a widget manager then adds the
 * stalls, trash cans and office. AddChild and RemoveChild keep the item, food stall, trash can and
 * plot lists in step with the widget children, and the queries read those lists. Each update step
 * pours trash into a random can and spends a spawn timer, at a pace set by appeal, to send
 * customers to a serving stall drawn by weight. Walking routes come from one table that no grid
 * owns.
 */
#include "simulation/Grid.h"

#include <algorithm>

#include "app/Log.h"
#include "app/MersenneRandom.h"
#include "app/StringUtils.h"
#include "game/level/GoalTracker.h"
#include "platform/NeverDestroyed.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/Customer.h"
#include "simulation/FoodStall.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"
#include "simulation/WeightedChoice.h"

// Set by the constructor; the destructor clears it only while it still names the grid being
// destroyed.
Grid* gCurrentGrid = nullptr;

namespace {

// Removes only the first match, compared by address; a list without the widget is left as it is.
template <typename T>
void EraseFirst(std::vector<T*>& list, const Widget* widget)
{
    auto found = std::find(list.begin(), list.end(), widget);
    if (found != list.end())
        list.erase(found);
}

// Whether the toolbar runs the panel script of this item now.
bool ToolbarShows(const GridItem* item)
{
    return item != nullptr && gCurrentToolbar != nullptr && gCurrentToolbar->GetShownItemId() == item->mId;
}

// Both static route methods reach the single table through here, so the routes outlive any one
// grid.
RouteTable& GlobalRouteTable()
{
    // Outlives every grid and level; never destroyed, as threads may still
    // hold it at exit.
    static platform::NeverDestroyed<RouteTable> table;
    return *table;
}

} // namespace

Grid::Grid(GridManager* gridManager, GoalTracker* goalTracker, int levelIndex)
    : AnimationWidget("", 0, 0, false),
      mGridManager(gridManager),
      mGoalTracker(goalTracker),
      mLevelIndex(levelIndex),
      mLedger(LookupIntConstant("start_appeal")),
      mSpawnInterval(static_cast<float>(LookupIntConstant("customer_spawn_rate"))),
      mTrashInterval(LookupFloatConstant("trash_fill_rate"))
{
    // An index outside either table leaves that record default-constructed, so a level without a
    // grid record gets no cells, stall places or trash cans.
    if (levelIndex >= 0 && levelIndex < static_cast<int>(gGrids.size()))
        mGridRecord = gGrids[levelIndex];
    if (levelIndex >= 0 && levelIndex < static_cast<int>(gLevels.size()))
        mLevelRecord = gLevels[levelIndex];
    mBackground = LookupImage(mGridRecord.background);
    SetImageCentered(mBackground.get());
    // The variable is set before the script starts, so the script can read the level index from
    // its first step.
    SetVariable("level", levelIndex);
    StartScriptByName(mGridRecord.background);
    mMouseVisible = true;
    gCurrentGrid = this;
    // Plots are made here rather than in BuildLayout, so they exist before the grid has a widget
    // manager.
    ScanCells();
}

Grid::~Grid()
{
    // Auto-delete is switched off before the parent lets go, because the grid is already being
    // destroyed.
    if (mParent != nullptr) {
        mAutoDelete = false;
        mParent->RemoveChild(this);
    }
    RemoveAllChildren(false, false);
    if (gCurrentGrid == this)
        gCurrentGrid = nullptr;
}

// Cells are read column by column. Plots are created only after the whole scan, plot cells before
// small-plot cells, and entry cells fill the entry list in the same order.
void Grid::ScanCells()
{
    std::vector<CellPoint> plotCells;
    std::vector<CellPoint> smallPlotCells;
    for (int x = 0; x < mGridRecord.Cols(); ++x) {
        for (int y = 0; y < mGridRecord.Rows(); ++y) {
            switch (mGridRecord.cells[x][y]) {
            case kCellPlot: plotCells.push_back({x, y}); break;
            case kCellSmallPlot: smallPlotCells.push_back({x, y}); break;
            case kCellEntry: mEntryPoints.push_back({x, y}); break;
            default: break;
            }
        }
    }
    for (CellPoint cell : plotCells)
        RestorePlot(cell.x, cell.y, nullptr);
    for (CellPoint cell : smallPlotCells)
        RestoreSmallPlot(cell.x, cell.y, nullptr);
}

void Grid::BuildLayout()
{
    // The trash timer is armed only here, once. PourTrash runs only while it is above 0, so a
    // level that disables "trashcan" never pours trash.
    if (IsFeatureEnabled("trashcan"))
        mTrashTimer = mTrashInterval;
    for (const StallPlace& place : mGridRecord.stallPlaces) {
        // The release hands the stall to the widget tree; AddChild also files it in the item
        // lists.
        std::unique_ptr<Stall> stall = CreateStall(place.name);
        stall->SetCell({place.x, place.y});
        AddChild(stall.release());
    }
    for (const TrashCanPlace& place : mGridRecord.trashCanPlaces)
        AddChild(new TrashCan(place.x, place.y));
    // One office, at the first office cell column by column.
    for (int x = 0; x < mGridRecord.Cols() && mOffice == nullptr; ++x) {
        for (int y = 0; y < mGridRecord.Rows(); ++y) {
            if (mGridRecord.cells[x][y] == kCellOffice) {
                mOffice = new Office(x, y, mLevelRecord.workers);
                AddChild(mOffice);
                // The break ends only this column; the outer loop's test on the office ends the
                // scan.
                break;
            }
        }
    }
    // Set last, so AttachedToManager builds the layout only once.
    mLayoutBuilt = true;
}

bool Grid::IsFeatureEnabled(const std::string& name) const
{
    // Names absent from the disabled set, including unknown ones, read as enabled.
    return mLevelRecord.disabledFeatures.count(name) == 0;
}

bool Grid::HasFoodStall(const GridItem* item) const
{
    return std::find(mFoodStalls.begin(), mFoodStalls.end(), item) != mFoodStalls.end();
}

std::vector<FoodStall*> Grid::GetInputSources(const std::vector<std::string>& names) const
{
    std::vector<FoodStall*> sources;
    // A stall counts as a source when FindOutputIn gives a non-empty name, stocked or not; an
    // empty names list yields no sources.
    for (FoodStall* stall : mFoodStalls)
        if (!stall->FindOutputIn(names).empty())
            sources.push_back(stall);
    return sources;
}

std::vector<FoodStall*> Grid::GetDrinkTargets() const
{
    std::vector<FoodStall*> targets;
    for (FoodStall* stall : mFoodStalls)
        if (stall->IsThirsty() && !stall->HasVisitorNamed("drink-waiter"))
            targets.push_back(stall);
    return targets;
}

std::vector<FoodStall*> Grid::GetJudgeTargets(int ranking) const
{
    std::vector<FoodStall*> targets;
    for (FoodStall* stall : mFoodStalls)
        if (stall->IsJudgeable(ranking) && !stall->HasVisitorNamed("judger"))
            targets.push_back(stall);
    return targets;
}

// --- plots ---

template <typename PlotKind>
void Grid::RemovePlotFrom(std::map<CellPoint, PlotKind*>& plots, CellPoint cell, GridItem* newItem)
{
    // Does nothing when no plot holds the cell. Example: placing a stall on the plot whose panel
    // the toolbar shows presses the stall's button, so the panel moves to the stall.
    auto found = plots.find(cell);
    if (found == plots.end())
        return;
    PlotKind* plot = found->second;
    // Asked before the plot goes: its leaving resets the toolbar.
    const bool panelFollows = ToolbarShows(plot);
    // The map entry is erased before the plot leaves its parent, so RemoveChild's sweep of the
    // plot maps finds nothing more to remove.
    plots.erase(found);
    plot->RemoveFromParent();
    if (panelFollows)
        newItem->ButtonPress(newItem->mId);
}

// Creates the plot, files it under the cell, and presses its button when the previous item was the
// one the toolbar showed. A null previous item, as ScanCells passes, never moves the panel.
template <typename PlotKind>
void Grid::RestorePlotIn(std::map<CellPoint, PlotKind*>& plots, CellPoint cell, GridItem* previousItem)
{
    // A grid leaving the tree takes its items with it and rebuilds nothing.
    if (IsLeavingTree() || plots.contains(cell))
        return;
    auto* plot = new PlotKind(cell.x, cell.y);
    AddChild(plot);
    plots[cell] = plot;
    if (ToolbarShows(previousItem))
        plot->ButtonPress(plot->mId);
}

void Grid::PlaceStall(int x, int y, Stall* stall)
{
    // Only the plot map is searched; the small plots under trash cans are left alone.
    RemovePlotFrom(mPlots, {x, y}, stall);
}

void Grid::PlaceTrashCan(int x, int y, TrashCan* trashCan)
{
    RemovePlotFrom(mSmallPlots, {x, y}, trashCan);
}

void Grid::RestorePlot(int x, int y, GridItem* previousItem)
{
    RestorePlotIn(mPlots, {x, y}, previousItem);
}

void Grid::RestoreSmallPlot(int x, int y, GridItem* previousItem)
{
    RestorePlotIn(mSmallPlots, {x, y}, previousItem);
}

void Grid::SetHighlightedItem(GridItem* item)
{
    // Setting the same item again removes its highlight but keeps it recorded; passing null clears
    // the selection.
    if (mHighlightedItem != nullptr)
        mHighlightedItem->RemoveHighlight();
    mHighlightedItem = item;
}

// --- appeal and stock ---

void Grid::ChangeStallCount(const std::string& upgrade, int delta)
{
    mLedger.ChangeStallCount(upgrade, delta);
}

void Grid::ChangeStockCount(const std::string& upgrade, int delta)
{
    mLedger.ChangeStockCount(upgrade, delta);
}

void Grid::ChangeNonFullTrashCans(int delta)
{
    // Each change is logged with the ledger's counts before and after it.
    LogMessage(StrFormat("%s Grid::ChangeNonFullTrashCans(%d)", FormatAddress(this).c_str(), delta), true);
    LogMessage(StrFormat("Before: mNonFullTrashCans = %d, mTrashCanAppeal = %d, mAppeal = %d",
                         mLedger.GetNonFullTrashCans(), mLedger.GetTrashCanAppeal(), mLedger.GetAppeal()),
               false);
    // The ledger reports whether every can is now full, given whether any can exists and the
    // "full_trash_appeal" constant; only then are customers sent away.
    const bool allFull =
        mLedger.ChangeNonFullTrashCans(delta, !mTrashCans.empty(), LookupIntConstant("full_trash_appeal"));
    LogMessage(StrFormat("After: mNonFullTrashCans = %d, mTrashCanAppeal = %d, mAppeal = %d",
                         mLedger.GetNonFullTrashCans(), mLedger.GetTrashCanAppeal(), mLedger.GetAppeal()),
               false);
    if (!allFull)
        return;
    // Items are walked over a copy, and each is checked to be still listed, so an item dropped
    // from the list meanwhile is skipped.
    const std::vector<GridItem*> items = mItems;
    for (GridItem* item : items)
        if (std::find(mItems.begin(), mItems.end(), item) != mItems.end())
            item->SendCustomersAway();
}

// --- customers and the level's end ---

void Grid::ChangeCustomerCount(int delta)
{
    // Only a rise in the peak reaches the goals. With a peak of 5, a sixth customer sends 1; a
    // leaving customer sends 0.
    mStatistics.currentCustomers += delta;
    const int previous = mStatistics.maxCustomers;
    mStatistics.maxCustomers = std::max(previous, mStatistics.currentCustomers);
    if (mGoalTracker != nullptr)
        mGoalTracker->ReportEvent(GoalEvent{"achieve", "customer", "type", mStatistics.maxCustomers - previous});
}

void Grid::NotifyAllVisitorsGone()
{
    // Persons that are let go may take items with them.
    const std::vector<GridItem*> items = mItems;
    for (GridItem* item : items)
        if (std::find(mItems.begin(), mItems.end(), item) != mItems.end())
            item->NotifyVisitorsGone();
}

void Grid::AddLevelCompleteAnimation(const std::string& scriptName, const GridItem& item, bool expert)
{
    // An item without a self sprite gets its animation at the grid's origin.
    const DynamicWidget* self = item.GetSelfSprite();
    const int x = self != nullptr ? static_cast<int>(self->mX) : 0;
    const int y = self != nullptr ? static_cast<int>(self->mY) : 0;
    auto* animation = new AnimationWidget(scriptName, x, y, true);
    animation->mZOrder = item.mZOrder - 1;
    animation->SetVariable("expert", expert ? 1 : 0);
    animation->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_UPDATE;
    AddChild(animation);
}

AnimationWidget* Grid::PlayLevelCompleteAnimations(bool expert)
{
    auto* overField = new AnimationWidget("level_complete_grid", 0, 0, true);
    overField->SetVariable("expert", expert ? 1 : 0);
    overField->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_UPDATE;
    if (mOffice != nullptr)
        AddLevelCompleteAnimation("level_complete_office", *mOffice, expert);
    const std::vector<FoodStall*> stalls = mFoodStalls;
    for (FoodStall* stall : stalls)
        AddLevelCompleteAnimation("level_complete_stall", *stall, expert);
    AddChild(overField);
    return overField;
}

// --- the running level ---

void Grid::UpdateFractionStep(float fraction)
{
    // The widget's own script runs first, then trash, then arrivals.
    AnimationWidget::UpdateFractionStep(fraction);
    PourTrash(fraction);
    LetCustomersArrive(fraction);
}

void Grid::PourTrash(float fraction)
{
    // The timer runs only when the level had trash cans enabled as it began.
    if (mTrashCans.empty() || mTrashTimer <= 0 || !IsFeatureEnabled("trash"))
        return;
    // Example: with an interval of 10 and a fraction of 0.5, the twentieth step brings the timer
    // to 0, resets it to 10 and fills one random can by current customers times 0.5.
    mTrashTimer -= fraction;
    // Reaching 0 is the turn too: a timer left at 0 would stop the trash.
    if (mTrashTimer > 0)
        return;
    mTrashTimer = mTrashInterval;
    TrashCan* can = mTrashCans[static_cast<size_t>(Rand(static_cast<unsigned>(mTrashCans.size())))];
    can->Fill(static_cast<float>(mStatistics.currentCustomers) * fraction);
}

void Grid::LetCustomersArrive(float fraction)
{
    if (!IsFeatureEnabled("customers"))
        return;
    // Appeal at or below 0 still brings customers, at the pace of appeal 1.
    mSpawnTimer -= static_cast<float>(std::max(GetAppeal(), 1)) * fraction;
    // Example: appeal 4 and fraction 0.25 take 1 from the timer each step, so the starting timer
    // of 1 drops below 0 on the fifth step.
    if (mSpawnTimer >= 0)
        return;
    // Without an entry cell no customer can come; with one, a draw that
    // finds no stall able to serve is tried again at once.
    if (mEntryPoints.empty() || SendCustomer())
        mSpawnTimer = mSpawnInterval;
    else
        mSpawnTimer = 0.01f;
}

bool Grid::SendCustomer()
{
    // Wanted commodities are fetched afresh for each arrival, so a change in the goals weighs on
    // the next draw.
    mWantedCommodities.clear();
    if (mGoalTracker != nullptr)
        mGoalTracker->GetWantedCommodities(mWantedCommodities);
    mServingStalls.clear();
    mStallWeights.clear();
    float total = 0;
    for (FoodStall* stall : mFoodStalls) {
        if (!stall->CanServe(true))
            continue;
        mServingStalls.push_back(stall);
        mStallWeights.push_back(stall->GetDesirability(mWantedCommodities));
        total += mStallWeights.back();
    }
    if (mServingStalls.empty())
        return false;
    // The draw falls within the summed weights, and ChooseWeighted turns it into an index into the
    // serving stalls.
    const int chosen = ChooseWeighted(mStallWeights, RandFloat(total));
    // The entry list is not empty here, because LetCustomersArrive calls this only when it has
    // entries.
    const CellPoint entry = mEntryPoints[static_cast<size_t>(Rand(static_cast<unsigned>(mEntryPoints.size())))];
    AddChild(new Customer(entry, *mServingStalls[static_cast<size_t>(chosen)]));
    return true;
}

// --- routes ---

RouteBuildResult Grid::BuildRouteTable(int levelIndex, const std::atomic<bool>& cancel)
{
    static const GridRecord kNoLayout;
    // An unknown level index builds from a static empty record instead of failing.
    const bool known = levelIndex >= 0 && levelIndex < static_cast<int>(gGrids.size());
    const GridRecord& record = known ? gGrids[levelIndex] : kNoLayout;
    return GlobalRouteTable().Build(record.background, record.cells, cancel);
}

std::vector<CellPoint> Grid::FindRoute(CellPoint from, CellPoint to)
{
    return GlobalRouteTable().FindRoute(from, to);
}

// --- the widget ---

void Grid::AddChild(Widget* widget)
{
    // A null widget, or one that is already a child, is ignored, so no widget is filed twice.
    if (widget == nullptr || widget->mParent == this)
        return;
    // Items get the grid's services before they join the widget tree. Food stalls and trash cans
    // also go into their own lists, while the office and the plots are filed by the code that
    // creates them.
    if (auto* item = dynamic_cast<GridItem*>(widget)) {
        mItems.push_back(item);
        item->SetItemServices(this, mGridManager, mGoalTracker);
        if (auto* stall = dynamic_cast<FoodStall*>(item))
            mFoodStalls.push_back(stall);
        if (auto* trashCan = dynamic_cast<TrashCan*>(item))
            mTrashCans.push_back(trashCan);
    }
    AnimationWidget::AddChild(widget);
}

void Grid::RemoveChild(Widget* widget)
{
    if (widget == nullptr || widget->mParent != this)
        return;
    // Every list and pointer that names the item is cleared before the base lets it go, so no list
    // keeps a removed item.
    if (dynamic_cast<GridItem*>(widget) != nullptr) {
        EraseFirst(mItems, widget);
        EraseFirst(mFoodStalls, widget);
        EraseFirst(mTrashCans, widget);
        if (mHighlightedItem == widget)
            mHighlightedItem = nullptr;
        if (mOffice == widget)
            mOffice = nullptr;
        // A plot that removed itself leaves no entry naming it.
        std::erase_if(mPlots, [widget](const auto& entry) { return entry.second == widget; });
        std::erase_if(mSmallPlots, [widget](const auto& entry) { return entry.second == widget; });
    }
    AnimationWidget::RemoveChild(widget);
}

void Grid::AttachedToManager(WidgetManager* manager)
{
    AnimationWidget::AttachedToManager(manager);
    // The layout is built after the base attach and only the first time, so attaching again adds
    // no second set of stalls.
    if (!mLayoutBuilt)
        BuildLayout();
}

void Grid::MouseDown(int x, int y, int signedCount)
{
    AnimationWidget::MouseDown(x, y, signedCount);
    // The base handles the press first; then the highlight and the toolbar are reset.
    SetHighlightedItem(nullptr);
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->ResetToolbar();
}
