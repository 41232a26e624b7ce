/*
 * Implements the pick buttons an order places over grid items. Each button holds its item's
 * handle: it hit-tests through the item's own shape and hides once the handle is empty.
 * ItemButtonSet files the buttons by item widget id, adds buttons for new candidates as children
 * of the order, which hears their presses, and removes those no longer wanted.
 */
#include "simulation/ItemActionButton.h"

#include <set>

#include "simulation/Action.h"
#include "simulation/GridItem.h"

// --- ItemActionButton ---

ItemActionButton::ItemActionButton(int x, int y, const std::string& buttonKind, GridItem& item)
    : ButtonWidget(x, y, buttonKind, "", false), mItem(item.GetItemHandle())
{
    // Moves the button up by its height, so its bottom edge sits at the given y.
    mY -= static_cast<float>(mHeight);
}

GridItem* ItemActionButton::GetItem() const
{
    return mItem.Get();
}

bool ItemActionButton::Contains(float x, float y)
{
    GridItem* item = GetItem();
    // A gone item makes the button take no hits.
    if (item == nullptr)
        return false;
    if (ButtonWidget::Contains(x, y))
        return true;
    // The point is carried through absolute coordinates into the item's space before the item
    // tests it.
    const FloatPoint absolute = LocalToAbsolute(x, y);
    const FloatPoint onItem = item->AbsoluteToLocal(absolute.mX, absolute.mY);
    return item->Contains(onItem.mX, onItem.mY);
}

void ItemActionButton::Draw(Graphics* g)
{
    if (GetItem() == nullptr) {
        // Hides instead of drawing, since the order removes it later.
        SetVisible(false);
        return;
    }
    ButtonWidget::Draw(g);
}

// --- ItemButtonSet ---

void ItemButtonSet::Update(const std::vector<GridItem*>& candidates, Action& order)
{
    // The ids of this round's candidates, used to drop the buttons of all others.
    std::set<int> wanted;
    for (GridItem* item : candidates) {
        wanted.insert(item->mId);
        if (!mButtons.contains(item->mId))
            Add(*item, order);
    }
    // Removes the widget of each dropped button from its parent, along with its entry.
    std::erase_if(mButtons, [&wanted](const auto& entry) {
        if (wanted.contains(entry.first))
            return false;
        if (Widget* button = entry.second.Get())
            button->RemoveFromParent();
        return true;
    });
}

void ItemButtonSet::Add(GridItem& item, Action& order)
{
    const DynamicWidget* self = item.GetSelfSprite();
    // Without a self sprite, the item's own origin is used.
    const FloatPoint absolute = self != nullptr ? self->LocalToAbsolute(0, 0) : item.LocalToAbsolute(0, 0);
    const FloatPoint at = order.AbsoluteToLocal(absolute.mX, absolute.mY);
    auto* button = new ItemActionButton(static_cast<int>(at.mX), static_cast<int>(at.mY), mButtonKind, item);
    button->mListener = &order;
    // Files the button under the item's id, replacing any earlier entry.
    mButtons[item.mId] = button->GetHandle();
    order.AddChild(button);
}

ItemActionButton* ItemButtonSet::FindButton(int buttonId) const
{
    for (const auto& entry : mButtons) {
        auto* button = dynamic_cast<ItemActionButton*>(entry.second.Get());
        if (button != nullptr && button->mId == buttonId)
            return button;
    }
    return nullptr;
}

ItemActionButton* ItemButtonSet::FindButtonOver(const GridItem& item) const
{
    auto found = mButtons.find(item.mId);
    return found != mButtons.end() ? dynamic_cast<ItemActionButton*>(found->second.Get()) : nullptr;
}

void ItemButtonSet::RemoveAll()
{
    for (const auto& entry : mButtons)
        if (Widget* button = entry.second.Get())
            button->RemoveFromParent();
    mButtons.clear();
}
