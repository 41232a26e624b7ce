#pragma once

#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "simulation/CellPoint.h"

class GridItem;

// Every figure on the play field: customers, servers and workers. A person
// stands on a cell and links itself to the grid items it deals with; each of
// them then lists it among its visitors, and either side that goes away
// first unlinks the other, so neither is ever left naming a destroyed
// object. An item that goes away tells its visitors (ForgetItem).
class Person : public AnimationWidget {
public:
    Person(std::string kindName, CellPoint cell);
    // Unlinks itself from every item still linked.
    ~Person() override;

    // "customer", "server", "builder", "demolisher", "drink-waiter",
    // "fetcher", "janitor", "judger", "trashcan-builder", "upgrader" or
    // "trained-worker": items and orders recognise persons by it.
    const std::string& GetKindName() const { return mKindName; }
    // Everyone but customers counts the cells walked for the statistics.
    bool CountsMiles() const { return mCountsMiles; }
    CellPoint GetCellMember() const { return mCell; }
    // The cell under the bottom centre of the figure.
    CellPoint GetCell() const;

    // Links both sides, once.
    void AttachToItem(GridItem* item);
    // Unlinks both sides when linked.
    void DetachFromItem(GridItem* item);
    bool IsLinkedTo(const GridItem* item) const;
    const std::vector<GridItem*>& GetLinkedItems() const { return mLinkedItems; }

    // The item is going away or lets the person go: the link ends, and when
    // the person was walking to it, it hears of the failed arrival.
    virtual void ForgetItem(GridItem* item);
    // A walk has ended; failed when the target item was forgotten on the way.
    virtual void OnArrive(GridItem* /*item*/, bool /*failed*/) {}

    // The item a walk leads to; none once it is gone.
    GridItem* GetTarget() const;
    void SetTarget(GridItem* item);

    // Leaving the tree unlinks the person from every item.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    CellPoint mCell;
    int mPersonOffsetY;

private:
    friend class GridItem;
    // The item's side of an unlink: the item drops the person itself.
    void DropLink(GridItem* item);
    void UnlinkAll();

    std::string mKindName;
    bool mCountsMiles;
    Handle<GridItem> mTarget;
    std::vector<GridItem*> mLinkedItems;
};
