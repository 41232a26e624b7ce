/*
 * Narrows the base grid for a tutorial level: disabled feature names are subtracted from the base
 * grid's answer, a lock flag takes mouse input from items, including ones added while it is set,
 * and point lookups find the item or trash can under a click.
 */
#include "simulation/TutorialGrid.h"

#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"
#include "simulation/TutorialHooks.h"

namespace {

void LockItem(GridItem& item, bool locked)
{
    // Only the mouse flag's removal is set or cleared; the item's other widget flags stay as they
    // were.
    item.mWidgetFlagsMod.SetRemoved(WIDGETFLAGS_MOUSE, locked);
}

} // namespace

TutorialGrid::TutorialGrid(GridManager* gridManager, GoalTracker* goalTracker, int levelIndex)
    : Grid(gridManager, goalTracker, levelIndex)
{
}

bool TutorialGrid::IsFeatureEnabled(const std::string& name) const
{
    return Grid::IsFeatureEnabled(name) && !mDisabledFeatures.contains(name);
}

void TutorialGrid::SetFeatureDisabled(const std::string& name, bool disable)
{
    if (disable)
        mDisabledFeatures.insert(name);
    else
        mDisabledFeatures.erase(name);
}

void TutorialGrid::SetItemsLocked(bool locked)
{
    mItemsLocked = locked;
    for (GridItem* item : GetItems())
        LockItem(*item, locked);
}

GridItem* TutorialGrid::FindItemAt(int x, int y) const
{
    for (GridItem* item : GetItems())
        if (item->Contains(static_cast<float>(x) - item->mX, static_cast<float>(y) - item->mY))
            return item;
    return nullptr;
}

void TutorialGrid::UnlockItemAt(int x, int y)
{
    if (GridItem* item = FindItemAt(x, y))
        LockItem(*item, false);
}

std::vector<Plot*> TutorialGrid::GetPlotList() const
{
    std::vector<Plot*> plots;
    for (const auto& entry : GetPlots())
        plots.push_back(entry.second);
    return plots;
}

void TutorialGrid::FillTrashAt(int x, int y)
{
    if (auto* can = dynamic_cast<TrashCan*>(FindItemAt(x, y)))
        can->FillToFull();
}

void TutorialGrid::OnItemAdded(GridItem* item)
{
    // With no tutorial running, new items are neither reported nor locked.
    if (gCurrentTutorial == nullptr || item == nullptr)
        return;
    if (dynamic_cast<Stall*>(item) != nullptr)
        gCurrentTutorial->OnItemAdded(item);
    if (dynamic_cast<TrashCan*>(item) != nullptr)
        gCurrentTutorial->OnTrashCanBuilt();
    if (mItemsLocked)
        LockItem(*item, true);
}

void TutorialGrid::MouseDown(int x, int y, int signedCount)
{
    // With nothing disabled, the grid handles the press fully; otherwise the grid's own handling
    // is skipped and only the animation widget's runs.
    if (mDisabledFeatures.empty())
        Grid::MouseDown(x, y, signedCount);
    else
        AnimationWidget::MouseDown(x, y, signedCount);
}
