#pragma once

#include <set>
#include <string>
#include <vector>

#include "simulation/Grid.h"

// The grid of a tutorial level: the tutorial switches features off and on
// while it explains them, locks the grid items so that only the one being
// explained takes clicks, finds items and the empty plots, and hears of new
// stalls and trash cans.
class TutorialGrid : public Grid {
public:
    TutorialGrid(GridManager* gridManager, GoalTracker* goalTracker, int levelIndex);

    // A feature the level disables stays disabled whatever the tutorial says.
    bool IsFeatureEnabled(const std::string& name) const override;
    void SetFeatureDisabled(const std::string& name, bool disable);
    void ClearDisabledFeatures() { mDisabledFeatures.clear(); }
    bool AreItemsLocked() const { return mItemsLocked; }
    // Locked items take no clicks; items that join the grid meanwhile are
    // locked too.
    void SetItemsLocked(bool locked);
    // The first item in the item list hit at the point.
    GridItem* FindItemAt(int x, int y) const;
    void UnlockItemAt(int x, int y);
    // The empty plots, row by row.
    std::vector<Plot*> GetPlotList() const;
    // Fills the trash can at the point until it is full; nothing where no
    // can stands.
    void FillTrashAt(int x, int y);

    // Tells the tutorial of new stalls and trash cans.
    void OnItemAdded(GridItem* item) override;
    // While any feature is disabled, a press on the bare field leaves the
    // selection and the item panel as they are.
    void MouseDown(int x, int y, int signedCount) override;
    using Grid::MouseDown;

private:
    std::set<std::string> mDisabledFeatures;
    bool mItemsLocked = false;
};
