#pragma once

#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/ItemActionButton.h"
#include "simulation/QueueAction.h"

class AnimationWidget;

// A queue order in which the player picks grid items one after another. It
// keeps a button over every item that may be picked now (each item once per
// order), shows the hint "item_queue_action", and ends by itself as soon as
// nothing is left to pick.
class ItemPickAction : public QueueAction {
public:
    const ItemButtonSet& GetButtons() const { return mButtons; }
    // How many picks the worker has served so far.
    int GetServedCount() const { return mServedCount; }
    void SetServedCount(int count) { mServedCount = count; }
    int GetQueuedCount() const { return static_cast<int>(mQueued.size()); }
    // None once gone.
    AnimationWidget* GetHint() const;

    // Keeps the buttons, every update step.
    void UpdateStep() override;
    // A button pressed queues its item.
    void ButtonPress(int id) override;
    using QueueAction::ButtonPress;

protected:
    ItemPickAction(GridManager* owner, const std::string& buttonKind);

    // The items that may be picked now, queued or not.
    virtual std::vector<GridItem*> GetPickCandidates() = 0;
    // One item picked.
    virtual void QueuePick(GridItem& item) = 0;
    // The item the order was given for (a stand, a stall) has gone: the
    // order ends at its next update and takes no more picks.
    virtual bool HasLostItsItem() const { return false; }
    ItemButtonSet& Buttons() { return mButtons; }

private:
    void UpdateButtons();
    bool IsQueued(const GridItem& item) const;

    ItemButtonSet mButtons;
    std::vector<Handle<GridItem>> mQueued;
    Handle<Widget> mHint;
    int mServedCount = 0;
};

// The picking order over one kind of grid item.
template <typename T>
class ItemQueueAction : public ItemPickAction {
protected:
    using ItemPickAction::ItemPickAction;

    virtual std::vector<T*> GetCandidates() = 0;
    virtual void QueueItem(T& item) = 0;

private:
    std::vector<GridItem*> GetPickCandidates() final
    {
        const std::vector<T*> candidates = GetCandidates();
        return std::vector<GridItem*>(candidates.begin(), candidates.end());
    }
    void QueuePick(GridItem& item) final
    {
        if (auto* picked = dynamic_cast<T*>(&item))
            QueueItem(*picked);
    }
};
