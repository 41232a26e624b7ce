#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "simulation/CellPoint.h"

class Grid;
class GridItem;

// Every figure on the play field: customers, servers and workers. A person
// stands on a cell, walks routes of the layout's route table run by run
// with an eight-direction walk animation, keeps its draw order in step with
// where its feet are, and links itself to the grid items it deals with; each
// of them then lists it among its visitors, and either side that goes away
// first unlinks the other, so neither is ever left naming a destroyed
// object. An item that goes away tells its visitors (ForgetItem).
//
// A walk image holds eight rows of frames, one per direction, numbered by
// the signs of the step (dx, dy): 0 (0, -), 1 (+, -), 2 (+, 0), 3 (+, +),
// 4 (0, +), 5 (-, +), 6 (-, 0), 7 (-, -).
class Person : public AnimationWidget {
public:
    // Shows "worker_walk01" facing direction 4 and stands on the cell.
    Person(std::string kindName, CellPoint cell);
    // Unlinks itself from every item still linked.
    ~Person() override;

    // "customer", "server", "builder", "demolisher", "drink-waiter",
    // "fetcher", "janitor", "judger", "trashcan-builder", "upgrader" or
    // "trained-worker": items and orders recognise persons by it.
    const std::string& GetKindName() const { return mKindName; }
    // Everyone but customers counts the cells walked for the statistics.
    bool CountsMiles() const { return mCountsMiles; }
    // The cell stood on or last left.
    CellPoint GetCellMember() const { return mCell; }
    // The cell under the bottom centre of the figure.
    CellPoint GetCell() const;

    // --- walking ---
    // Puts the person on the cell at once; a walk under way is planned
    // again from there. With a model, the person takes the model's place
    // and, when both pictures have as many frames, its frame.
    void PlaceOnCell(CellPoint cell, const DynamicWidget* model);
    // Walks to the cell, the item being the walk's target. The walk starts
    // from the cell under the feet when the person is moving; a person not
    // yet in the tree takes its first step at its first update there. A
    // target that cannot be reached ends the walk where the person stands,
    // as a failed arrival.
    virtual void WalkTo(GridItem* item, CellPoint cell);
    bool IsWalking() const { return mWalking; }
    // The route being walked: the corner cells, start first.
    const std::vector<CellPoint>& GetRoute() const { return mRoute; }
    // Cells of the step under way (|dx| + |dy|).
    int GetStepDistance() const { return mStepDistance; }
    // Pixels per update step along the grid's y axis, before the person's
    // own variance; and update steps per walk frame.
    float GetWalkSpeed() const { return mWalkSpeed; }
    float GetSpeedVariance() const { return mSpeedVariance; }
    void SetWalkSpeed(float speed) { mWalkSpeed = speed; }
    void SetWalkFrameRate(float rate) { mWalkFrameRate = rate; }

    // --- item links ---
    // Links both sides, once.
    void AttachToItem(GridItem* item);
    // Unlinks both sides when linked.
    void DetachFromItem(GridItem* item);
    bool IsLinkedTo(const GridItem* item) const;
    const std::vector<GridItem*>& GetLinkedItems() const { return mLinkedItems; }

    // The item is going away or lets the person go: the link ends, and when
    // the person was walking to it, it hears of the failed arrival. The walk
    // itself goes on; OnArrive decides.
    virtual void ForgetItem(GridItem* item);
    // A walk has ended; failed when the target item was forgotten on the way
    // or could not be reached.
    virtual void OnArrive(GridItem* /*item*/, bool /*failed*/) {}

    // The item a walk leads to; none once it is gone.
    GridItem* GetTarget() const;
    void SetTarget(GridItem* item);

    // --- the widget ---
    // Keeps the draw order with the feet while walking.
    void UpdateStep() override;
    // Takes the next run once the last one has been walked.
    void UpdateFractionStep(float fraction) override;
    // Leaving the tree unlinks the person from every item.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // Shows the image of that name, kept centred where the figure stands.
    void ShowImage(const std::string& name);
    // The grid the person walks; none before it joins one.
    Grid* GetGrid() const;

    CellPoint mCell;
    int mPersonOffsetY;

private:
    friend class GridItem;
    // The item's side of an unlink: the item drops the person itself.
    void DropLink(GridItem* item);
    void UnlinkAll();

    // Takes the next route cell: ends the walk at the last one, else starts
    // the run to the one after it.
    void Step();
    void EndWalk(bool failed);
    void StartRun(CellPoint next);
    // The frame rows of the walk image; 1 for an image without frames.
    int FrameColumns() const;
    // The screen row under the feet, as the draw-order key counts it.
    float FootY() const;
    // The top-left corner that puts the feet on the cell's anchor point.
    FloatPoint StandingPointOf(CellPoint cell) const;

    std::string mKindName;
    bool mCountsMiles;
    std::vector<CellPoint> mRoute;
    int mRouteIndex = 0;
    bool mWalking = false;
    Handle<GridItem> mTarget;
    float mWalkSpeed = 0;
    float mWalkFrameRate = 0;
    float mRelativeSpeedX;
    float mSpeedVariance;
    int mStepDistance = 0;
    std::vector<GridItem*> mLinkedItems;
    // Held so the catalogue cannot free the picture while it shows.
    std::shared_ptr<Image> mPicture;
};
