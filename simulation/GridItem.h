#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "game/level/ProblemList.h"
#include "simulation/CellPoint.h"
#include "widgets/RemovalListener.h"

class Action;
class GoalTracker;
class Grid;
class GridManager;
class Person;

// Everything that stands on a cell of the grid: stalls, the office, trash
// cans and the empty plots. An item is a scripted widget and a child of the
// grid; it draws through a "self" sprite that carries all it shows (moving
// it moves the item) and an "object" sprite, its picture. It is hit where
// its pictures are opaque, brightens under the mouse, opens its hover panel
// after a rest and, when clicked, is highlighted and runs its panel script
// on the toolbar. It keeps the persons linked to it (its visitors) and tells
// them when it goes, shows the construction overlay while a worker builds at
// it, and fills the script variables of its information panel.
//
// Scripts and panels name an item by its checked handle (GetItemHandle),
// which goes stale when the item leaves the grid.
class GridItem : public AnimationWidget, public RemovalListener {
public:
    static constexpr int kHoverPanelZOrder = 0x20000000;

    GridItem(const std::string& name, const std::string& panelScriptName, bool small);
    // Tells the persons still linked that it is gone.
    ~GridItem() override;

    // --- joining and leaving the grid ---
    // Given by the grid when the item is added to it.
    void SetItemServices(Grid* grid, GridManager* gridManager, GoalTracker* goalTracker);
    Grid* GetGrid() const { return mGrid; }
    GridManager* GetGridManager() const { return mGridManager; }
    GoalTracker* GetGoalTracker() const { return mGoalTracker; }
    bool IsOnGrid() const { return mOnGrid; }
    virtual void AddedToGrid();
    virtual void RemovedFromGrid();
    // Whether a demolisher may tear the item down; the empty plots and the
    // office stay for the whole level.
    virtual bool CanBeDemolished() const { return true; }
    // A demolisher has reached the item.
    virtual void OnDemolishStart() {}

    // --- place ---
    CellPoint GetCell() const { return mCell; }
    // Set by whoever makes the item, before it is added to the grid.
    void SetCell(CellPoint cell) { mCell = cell; }
    // Where persons stand to use the item; set when it is attached.
    CellPoint GetApproachCell() const { return mApproachCell; }
    // The draw-order key of its construction overlay.
    virtual int GetDepthKey();
    // Re-files the item among the grid's children by the new z-order.
    void SetZOrder(int zOrder);
    void MoveSprite(int x, int y);

    const std::string& GetName() const { return mName; }
    const std::string& GetPanelScriptName() const { return mPanelScriptName; }
    bool IsSmall() const { return mSmall; }
    DynamicWidget* GetSelfSprite() const;
    DynamicWidget* GetObjectSprite() const;
    // Null once the item has left the field: a removed item is not named again.
    Handle<GridItem> GetItemHandle() { return mLeftManager ? Handle<GridItem>() : mRegistration.GetHandle(); }

    // --- the order working on the item ---
    Action* GetCurrentAction() const;
    void SetCurrentAction(Action* action);

    // --- visitors ---
    const std::vector<Person*>& GetVisitors() const { return mVisitors; }
    // Every visitor forgets the item.
    void NotifyVisitorsGone();
    // Every visitor that is a customer forgets the item and leaves.
    void SendCustomersAway();
    // Visitors that are not customers.
    int CountWorkingVisitors() const;
    bool HasVisitorNamed(const std::string& kindName) const;

    // --- overlays and selection ---
    // The overlay of building work; a second call while one shows does
    // nothing.
    void ShowConstruction(const std::string& type);
    // Tells the overlay's script the work is done and forgets it.
    void EndConstruction();
    bool IsShowingConstruction() const { return mConstruction.Get() != nullptr; }
    // The selection highlight removes itself.
    void RemoveHighlight();
    bool IsHighlighted() const { return mHighlight.Get() != nullptr; }
    Widget* GetHighlight() const { return mHighlight.Get(); }

    // --- panels ---
    // The script variables of the item's information panel.
    virtual void FillInfo(Animator& panel);
    // Why the item may not be bought now; empty when it may.
    virtual ProblemList GetBuildProblems() { return {}; }
    bool RefreshesOnAnyChange() const { return mRefreshOnAnyChange; }

    // --- the widget ---
    void RemoveChild(Widget* widget) override;
    void UpdateStep() override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool Contains(float x, float y) override;
    using AnimationWidget::Contains;
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void ButtonPress(int id) override;
    using AnimationWidget::ButtonPress;
    void ButtonHoverBegin(int id) override;
    void ButtonHoverEnd(int id) override;
    void WidgetRemoved(int widgetId) override;

protected:
    // The item's picture: a sprite of the image centred on the self sprite's
    // origin, registered as the script object "object" (and so a child of
    // the self sprite). A missing image makes an empty picture.
    void SetPicture(std::shared_ptr<Image> image);
    // Another image for the picture, and for the front overlay, each kept
    // centred where it was.
    void ChangePicture(std::shared_ptr<Image> image);
    // A copy of the picture's second frame row over the next grid row, so the
    // item's front draws over persons walking beside it.
    void AddFrontOverlay();
    DynamicWidget* GetFrontOverlay() const;
    void RemoveFrontOverlay();
    void SetApproachCell(CellPoint cell) { mApproachCell = cell; }
    void PlaceSelfOnCell();
    void EnableHoverPanel() { mHoverPanelEnabled = true; }
    void SetRefreshOnAnyChange() { mRefreshOnAnyChange = true; }
    void SetPanelScriptName(const std::string& name) { mPanelScriptName = name; }

private:
    friend class Person;
    void AddVisitor(Person* person) { mVisitors.push_back(person); }
    void RemoveVisitor(Person* person);
    void OpenHoverPanel();
    // Brightens (or restores) the picture and the front overlay.
    void FadeHover(float opacity);
    void Select();
    // Where the highlight and the construction overlay stand: the self
    // sprite's middle, truncated.
    int SpriteMiddleX() const;
    int SpriteMiddleY() const;

    Grid* mGrid = nullptr;
    GridManager* mGridManager = nullptr;
    GoalTracker* mGoalTracker = nullptr;
    Handle<Widget> mObjectSprite;
    // Held so the catalogue cannot free it while the item shows it.
    std::shared_ptr<Image> mPicture;
    Handle<Widget> mSelfSprite;
    Handle<Widget> mFrontOverlay;
    bool mOnGrid = false;
    Handle<Action> mCurrentAction;
    CellPoint mCell;
    CellPoint mApproachCell;
    std::set<std::string> mHitExclusions;
    std::vector<Person*> mVisitors;
    std::string mName;
    std::string mPanelScriptName;
    Handle<Widget> mHighlight;
    bool mSmall;
    Handle<Widget> mConstruction;
    bool mHoverPanelEnabled = false;
    int mPopupCountdown = 0;
    int mPopupDelay;
    bool mRefreshOnAnyChange = false;
    bool mLeftManager = false;
    RegisteredObject<GridItem> mRegistration{this};
};
