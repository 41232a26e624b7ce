#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "widgets/ButtonWidget.h"

class Action;
class GridItem;

// The button an order shows over a grid item that may be picked: its
// bottom edge sits at the given point, and pointing at the item itself
// counts as pointing at the button. Once the item is gone the button hides
// and takes no hits, until its order removes it.
class ItemActionButton : public ButtonWidget {
public:
    // The state images are the kind's name + "Up", "Over", "Down" and
    // "Disabled".
    ItemActionButton(int x, int y, const std::string& buttonKind, GridItem& item);

    // None once the item is gone.
    GridItem* GetItem() const;

    bool Contains(float x, float y) override;
    using ButtonWidget::Contains;
    void Draw(Graphics* g) override;

private:
    Handle<GridItem> mItem;
};

// The buttons an order keeps over the grid items that may be picked now,
// one per item, filed by the item's widget id.
class ItemButtonSet {
public:
    explicit ItemButtonSet(std::string buttonKind) : mButtonKind(std::move(buttonKind)) {}

    // A new button, a child of the order who hears its presses, over every
    // candidate that has none (at its picture's origin); the buttons of items
    // no longer among the candidates go.
    void Update(const std::vector<GridItem*>& candidates, Action& order);
    // The button of that widget id; none when the set has no such button.
    ItemActionButton* FindButton(int buttonId) const;
    // The button over the item; none when it has none.
    ItemActionButton* FindButtonOver(const GridItem& item) const;
    void RemoveAll();
    bool IsEmpty() const { return mButtons.empty(); }
    int Count() const { return static_cast<int>(mButtons.size()); }

private:
    void Add(GridItem& item, Action& order);

    std::string mButtonKind;
    std::map<int, Handle<Widget>> mButtons;
};
