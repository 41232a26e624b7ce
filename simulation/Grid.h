#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "game/data/LevelData.h"
#include "simulation/AppealLedger.h"
#include "simulation/CellPoint.h"
#include "simulation/RouteTable.h"

class FoodStall;
class GoalTracker;
class GridItem;
class GridManager;
class Office;
class Plot;
class SmallPlot;
class Stall;
class TrashCan;

// What happened on the field in one level, for the player's statistics.
struct GridStatistics {
    int miles = 0;
    int teardowns = 0;
    int totalMoney = 0;
    int maxCustomers = 0;
    int currentCustomers = 0;
    int acres = 0;
    int cleanups = 0;
    int judgings = 0;
};

// The playing field of one level: a scripted widget showing the level's
// background that owns, as its children, every grid item and every person.
// It builds the starting layout from the level's records (plots and small
// plots at construction; stalls, trash cans and the office when it joins the
// widget tree), keeps the lists through which the simulation finds its
// items, swaps plots for the stalls and trash cans built on them and back,
// keeps the highlight of the selected item, tells which features the level
// has, and keeps the appeal.
//
// While it exists it is the current grid, gCurrentGrid.
class Grid : public AnimationWidget {
public:
    // The records are those of the level index; a level that has none gets
    // an empty field. The grid manager and goal tracker may be none.
    Grid(GridManager* gridManager, GoalTracker* goalTracker, int levelIndex);
    // Takes its subtree out of the widget tree while the grid is whole, so
    // every item and person leaves it with the grid's lists still there.
    ~Grid() override;

    // --- the layout ---
    int GetLevelIndex() const { return mLevelIndex; }
    const GridRecord& GetGridRecord() const { return mGridRecord; }
    const LevelRecord& GetLevelRecord() const { return mLevelRecord; }
    bool IsLayoutBuilt() const { return mLayoutBuilt; }
    // Code-3 cells, column by column.
    const std::vector<CellPoint>& GetEntryPoints() const { return mEntryPoints; }
    Office* GetOffice() const { return mOffice; }
    // False for the names in the level's "disable" list.
    virtual bool IsFeatureEnabled(const std::string& name) const;

    // --- item lists (items are widget children, not owned through these) ---
    const std::vector<GridItem*>& GetItems() const { return mItems; }
    const std::vector<FoodStall*>& GetFoodStalls() const { return mFoodStalls; }
    const std::vector<TrashCan*>& GetTrashCans() const { return mTrashCans; }
    bool HasFoodStall(const GridItem* item) const;
    // Food stalls, in list order, of which some output is among the names.
    std::vector<FoodStall*> GetInputSources(const std::vector<std::string>& names) const;
    // Food stalls, in list order, that are thirsty and have no drink waiter
    // on the way.
    std::vector<FoodStall*> GetDrinkTargets() const;
    // Food stalls, in list order, that a booth of this ranking can judge now
    // and that have no judger on the way.
    std::vector<FoodStall*> GetJudgeTargets(int ranking) const;
    const std::map<CellPoint, Plot*>& GetPlots() const { return mPlots; }
    const std::map<CellPoint, SmallPlot*>& GetSmallPlots() const { return mSmallPlots; }

    // --- plots ---
    // A stall or trash can takes the cell: the plot there leaves, and the
    // toolbar's panel follows to the new item when it showed the plot.
    void PlaceStall(int x, int y, Stall* stall);
    void PlaceTrashCan(int x, int y, TrashCan* trashCan);
    // A plot takes the cell again; the toolbar's panel follows to it when it
    // showed the item that was there.
    void RestorePlot(int x, int y, GridItem* previousItem);
    void RestoreSmallPlot(int x, int y, GridItem* previousItem);

    // --- selection ---
    // The previous item's highlight goes.
    void SetHighlightedItem(GridItem* item);
    GridItem* GetHighlightedItem() const { return mHighlightedItem; }

    // --- appeal and stock ---
    int GetAppeal() const { return mLedger.GetAppeal(); }
    const AppealLedger& GetLedger() const { return mLedger; }
    void ChangeAppeal(int delta) { mLedger.ChangeAppeal(delta); }
    void ChangeStallCount(const std::string& upgrade, int delta);
    void ChangeStockCount(const std::string& upgrade, int delta);
    // When every can is now full, waiting customers leave every item.
    void ChangeNonFullTrashCans(int delta);

    // --- customers and the level's end ---
    // A customer joins (+1) or leaves (-1) the widget tree: the most at one
    // time reaches the goals as "achieve" "customer".
    void ChangeCustomerCount(int delta);
    // The level is over: every item lets its persons go.
    void NotifyAllVisitorsGone();
    // The won level's animations over the field, the office and each food
    // stall; they keep running under the modal screen that follows. The
    // one over the field is returned: its script tells when the level may
    // lead on.
    AnimationWidget* PlayLevelCompleteAnimations(bool expert);

    // --- the level's running state ---
    GridStatistics& Statistics() { return mStatistics; }
    const GridStatistics& Statistics() const { return mStatistics; }
    GridManager* GetGridManager() const { return mGridManager; }
    GoalTracker* GetGoalTracker() const { return mGoalTracker; }
    float GetSpawnTimer() const { return mSpawnTimer; }
    float GetSpawnInterval() const { return mSpawnInterval; }
    // Above 0 only when trash filling runs in this level.
    float GetTrashTimer() const { return mTrashTimer; }
    float GetTrashInterval() const { return mTrashInterval; }

    // --- walking routes of the layout last built (any level's) ---
    // Builds the routes of the level's layout on the calling thread unless
    // they are held already; the cancel flag is set by another thread.
    static RouteBuildResult BuildRouteTable(int levelIndex, const std::atomic<bool>& cancel);
    // The corner cells of the walk, start first and target last; empty when
    // either cell is not walkable or the target cannot be reached.
    static std::vector<CellPoint> FindRoute(CellPoint from, CellPoint to);

    // --- hooks ---
    // A grid item has joined the grid.
    virtual void OnItemAdded(GridItem* /*item*/) {}

    // --- the widget ---
    // Files grid items in the lists and hands them the grid's services.
    void AddChild(Widget* widget) override;
    void RemoveChild(Widget* widget) override;
    // Builds the starting layout the first time.
    void AttachedToManager(WidgetManager* manager) override;
    // Every update step: trash is poured into the cans and customers arrive
    // at a pace the appeal sets.
    void UpdateFractionStep(float fraction) override;
    using AnimationWidget::MouseDown;
    // A press on the bare field drops the selection.
    void MouseDown(int x, int y, int signedCount) override;

private:
    // The grid has been taken out of its container and its subtree is
    // leaving the widget tree (children are told before the grid itself).
    bool IsLeavingTree() const { return mWidgetManager != nullptr && mParent == nullptr; }
    void ScanCells();
    void BuildLayout();
    void PourTrash(float fraction);
    void LetCustomersArrive(float fraction);
    // A customer for a stall chosen by weighted chance; false when no stall
    // can take one.
    bool SendCustomer();
    // The animation added over an item, just behind it.
    void AddLevelCompleteAnimation(const std::string& scriptName, const GridItem& item, bool expert);
    template <typename PlotKind>
    void RestorePlotIn(std::map<CellPoint, PlotKind*>& plots, CellPoint cell, GridItem* previousItem);
    template <typename PlotKind>
    void RemovePlotFrom(std::map<CellPoint, PlotKind*>& plots, CellPoint cell, GridItem* newItem);

    GridManager* mGridManager;
    GoalTracker* mGoalTracker;
    Office* mOffice = nullptr;
    GridStatistics mStatistics;
    std::vector<GridItem*> mItems;
    std::vector<FoodStall*> mFoodStalls;
    std::vector<TrashCan*> mTrashCans;
    GridItem* mHighlightedItem = nullptr;
    // The background shown; held so the catalogue cannot free it meanwhile.
    std::shared_ptr<Image> mBackground;
    GridRecord mGridRecord;
    LevelRecord mLevelRecord;
    std::vector<CellPoint> mEntryPoints;
    std::map<CellPoint, Plot*> mPlots;
    std::map<CellPoint, SmallPlot*> mSmallPlots;
    int mLevelIndex;
    bool mLayoutBuilt = false;
    AppealLedger mLedger;
    float mSpawnTimer = 1.0f;
    float mSpawnInterval;
    float mTrashInterval;
    float mTrashTimer = 0.0f;
    // The stalls a customer may be sent to and their weights, kept between
    // arrivals so an arrival allocates nothing.
    std::vector<FoodStall*> mServingStalls;
    std::vector<float> mStallWeights;
    std::set<std::string> mWantedCommodities;
};

extern Grid* gCurrentGrid;
