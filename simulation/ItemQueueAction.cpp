/*
 * Runs the picking order that the header declares. Each update step asks the subclass for
 * candidates, drops the items already queued and rebuilds the buttons from what is left. A press
 * records the item's handle, hides its button and passes the item to QueuePick. The order removes
 * itself once its own item is lost or no button is left.
 */
#include "simulation/ItemQueueAction.h"

#include <algorithm>

#include "animation/AnimationWidget.h"
#include "simulation/GridItem.h"

ItemPickAction::ItemPickAction(GridManager* owner, const std::string& buttonKind)
    : QueueAction(owner), mButtons(buttonKind)
{
    // Only a handle to the hint is kept, so GetHint can report the widget gone.
    auto* hint = new AnimationWidget("item_queue_action", 0, 0, false);
    mHint = hint->GetHandle();
    AddChild(hint);
}

AnimationWidget* ItemPickAction::GetHint() const
{
    return dynamic_cast<AnimationWidget*>(mHint.Get());
}

void ItemPickAction::UpdateStep()
{
    QueueAction::UpdateStep();
    UpdateButtons();
}

bool ItemPickAction::IsQueued(const GridItem& item) const
{
    return std::any_of(mQueued.begin(), mQueued.end(),
                       [&item](const Handle<GridItem>& queued) { return queued.Get() == &item; });
}

void ItemPickAction::UpdateButtons()
{
    // A pick may have ended the order.
    if (mParent == nullptr)
        return;
    if (HasLostItsItem()) {
        RemoveFromParent();
        return;
    }
    std::vector<GridItem*> candidates = GetPickCandidates();
    // Queued items never get a button back, so each item can be picked once per order.
    std::erase_if(candidates, [this](const GridItem* item) { return IsQueued(*item); });
    mButtons.Update(candidates, *this);
    if (mButtons.IsEmpty())
        RemoveFromParent();
}

void ItemPickAction::ButtonPress(int id)
{
    QueueAction::ButtonPress(id);
    ItemActionButton* button = mButtons.FindButton(id);
    GridItem* item = button != nullptr ? button->GetItem() : nullptr;
    if (item == nullptr || IsQueued(*item) || HasLostItsItem())
        return;
    mQueued.push_back(item->GetItemHandle());
    button->SetVisible(false);
    QueuePick(*item);
}
