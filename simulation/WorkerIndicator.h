#pragma once

#include <memory>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

class GridItem;

// The mark over a grid item that shows workers are busy there and, from two
// on, how many. It hangs on the item's picture at a cell's screen point.
class WorkerIndicator : public PassiveWidget {
public:
    // Placed at the cell's screen point, relative to the absolute position
    // of the owner's picture, plus the offset.
    WorkerIndicator(GridItem& owner, int cellX, int cellY, int offsetX, int offsetY);

    // The workers linked to the owner now; 0 once the owner is gone.
    int CountWorkers() const;
    void Draw(Graphics* g) override;

private:
    Handle<GridItem> mOwner;
    std::shared_ptr<Image> mMark;
    int mTextX;
    int mTextY;
};
