/*
 * Draws a worker mark over a grid item while workers are busy there, and writes their count on it
 * from two on. The constructor sizes the widget to one cel of the mark image and places it from a
 * grid cell's screen point. Draw reads the count through a handle to the owner each time, so a
 * removed owner simply hides the mark.
 */
#include "simulation/WorkerIndicator.h"

#include "app/StringUtils.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "simulation/GridItem.h"
#include "simulation/GridTransform.h"
#include "text/Font.h"

WorkerIndicator::WorkerIndicator(GridItem& owner, int cellX, int cellY, int offsetX, int offsetY)
    : PassiveWidget(0, 0, nullptr, false),
      mOwner(owner.GetItemHandle()),
      mMark(LookupImage("WorkerMark")),
      mTextX(LookupIntConstant("worker_mark_text_x")),
      mTextY(LookupIntConstant("worker_mark_text_y"))
{
    mImage = mMark.get();
    if (mImage != nullptr)
        ResizeWidget(0, 0, mImage->GetCelWidth(), mImage->GetCelHeight());
    const ScreenPoint cell = GridToScreen(cellX, cellY);
    FloatPoint picture;
    if (const DynamicWidget* object = owner.GetObjectSprite())
        picture = object->LocalToAbsolute(0, 0);
    // The position is relative to the sprite's absolute origin: a cell at (300, 200), a sprite at
    // (280, 150) and an offset of (4, -10) give (24, 40).
    MoveWidget(cell.x - picture.mX + offsetX, cell.y - picture.mY + offsetY);
}

int WorkerIndicator::CountWorkers() const
{
    const GridItem* owner = mOwner.Get();
    return owner != nullptr ? owner->CountWorkingVisitors() : 0;
}

void WorkerIndicator::Draw(Graphics* g)
{
    const int workers = CountWorkers();
    if (workers == 0)
        return;
    PassiveWidget::Draw(g);
    // A single worker shows the mark without a number.
    if (workers < 2)
        return;
    const std::shared_ptr<Font> font = FontTable().Lookup("bold2");
    if (!font)
        return;
    g->SetFont(font.get());
    g->SetColor(gColorWhite);
    // The number is placed at the widget's centre, shifted by the configured text offsets.
    g->DrawTextAligned(StrFormat("%d", workers), mWidth / 2 + mTextX, mHeight / 2 + mTextY, -1, 0);
}
