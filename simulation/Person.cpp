/*
 * Moves a figure over the grid one run at a time: WalkTo plans a route, Step takes each corner in
 * turn, StartRun animates the run to the next corner at a speed that depends on its direction, and
 * UpdateFractionStep calls Step again once the move has finished, counting the run's cells into
 * the grid's miles. The draw order follows the feet through the cell key. Item links live in
 * mLinkedItems and in the item's visitor list; AttachToItem, DetachFromItem and UnlinkAll change
 * both sides, DropLink only this one.
 */
#include "simulation/Person.h"

#include <algorithm>
#include <cstdlib>

#include "app/Log.h"
#include "app/MersenneRandom.h"
#include "app/StringUtils.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/Grid.h"
#include "simulation/GridItem.h"
#include "simulation/GridTransform.h"

namespace {

// The walk direction facing the viewer, shown while standing.
constexpr int kFacingDirection = 4;

int Sign(int value)
{
    // -1, 0 or 1.
    return (value > 0) - (value < 0);
}

// The frame row of a step by the signs of dx and dy.
int DirectionOf(int dx, int dy)
{
    // Indexed by sign of dx plus 1, then sign of dy plus 1: dx = 3, dy = -2 reads [2][0],
    // direction 1. A zero step shows the facing direction.
    static constexpr int kDirections[3][3] = {
        {7, 6, 5}, // dx < 0: dy < 0, 0, > 0
        {0, kFacingDirection, 4},
        {1, 2, 3},
    };
    return kDirections[Sign(dx) + 1][Sign(dy) + 1];
}

int CelsOf(const Image* image)
{
    // Total frames of the sheet; 0 without an image.
    return image != nullptr ? image->GetRows() * image->GetColumns() : 0;
}

} // namespace

// mCountsMiles reads mKindName, which is declared earlier and so already holds the name; the speed
// variance is drawn once per person.
Person::Person(std::string kindName, CellPoint cell)
    : AnimationWidget("", 0, 0, false),
      mCell(cell),
      mPersonOffsetY(LookupIntConstant("person_offset_y")),
      mKindName(std::move(kindName)),
      mCountsMiles(mKindName != "customer"),
      mRelativeSpeedX(LookupFloatConstant("relative_speed_x")),
      mSpeedVariance(RandFloat(LookupFloatConstant("walking_speed_variance")))
{
    ShowImage("worker_walk01");
    // First frame of the facing row: row 4 times the frames per row.
    SetFrame(kFacingDirection * FrameColumns());
    PlaceOnCell(cell, nullptr);
    LogMessage(StrFormat("Created person %s at %s", mKindName.c_str(), FormatAddress(this).c_str()), true);
}

Person::~Person()
{
    UnlinkAll();
}

void Person::ShowImage(const std::string& name)
{
    // The old picture stays alive until the widget has let it go.
    const std::shared_ptr<Image> old = std::exchange(mPicture, LookupImage(name));
    SetImageCentered(mPicture.get());
}

Grid* Person::GetGrid() const
{
    return dynamic_cast<Grid*>(mParent);
}

int Person::FrameColumns() const
{
    // A sheet without frame columns shows its one picture in every direction.
    return mImage != nullptr ? std::max(mImage->GetColumns(), 1) : 1;
}

float Person::FootY() const
{
    // Scaling keeps the centre, so the scaled top sits at mY + (1 - scale) * height / 2; adding
    // the scaled height gives the bottom, less the offset. At scale 1 and height 40 this is mY +
    // 40 - offset.
    return mY + 0.5f * (1 - mScaleY) * mHeight + static_cast<int>(mScaleY * mHeight) - mPersonOffsetY;
}

CellPoint Person::GetCell() const
{
    return ScreenToGrid(mX + mWidth * 0.5f, FootY());
}

FloatPoint Person::StandingPointOf(CellPoint cell) const
{
    const ScreenPoint p = GridToScreen(cell);
    // Inverse of FootY at scale 1: centred on the anchor, bottom at anchor y plus the offset.
    return FloatPoint{static_cast<float>(p.x - mWidth / 2), static_cast<float>(p.y + mPersonOffsetY - mHeight)};
}

// --- walking ---

void Person::PlaceOnCell(CellPoint cell, const DynamicWidget* model)
{
    mCell = cell;
    const FloatPoint standing = StandingPointOf(cell);
    MoveTo(standing.mX, standing.mY, kLeaveUnchanged, 0, 0, 0, false, 0);
    mZOrder = GetCellKey(cell.x, cell.y, true);
    if (mParent != nullptr)
        mParent->ReorderChild(this);
    // A walk under way is replanned from the new cell to the same last corner and target.
    if (mWalking && !mRoute.empty())
        WalkTo(GetTarget(), mRoute.back());
    if (model == nullptr)
        return;
    // The model's exact position overrides the standing point.
    MoveTo(model->mX, model->mY, kLeaveUnchanged, 0, 0, 0, false, 0);
    if (CelsOf(model->mImage) == CelsOf(mImage))
        SetFrame(model->mFrames.mFrame);
}

void Person::WalkTo(GridItem* item, CellPoint cell)
{
    SetTarget(item);
    mWalking = true;
    // Mid-run, mCell still names the run's start, so the cell under the feet is used instead.
    if (IsAnimating())
        mCell = GetCell();
    mRoute = Grid::FindRoute(mCell, cell);
    mRouteIndex = 0;
    // The run broken off is not counted.
    mStepDistance = 0;
    if (mParent != nullptr)
        Step();
}

void Person::Step()
{
    // No route to the target: the person stays where it stands.
    if (mRoute.empty()) {
        EndWalk(true);
        return;
    }
    // Three corners: the first Step stands on corner 0 and runs to 1, the next stands on 1 and
    // runs to 2, the third stands on 2 and arrives. A one-cell route arrives at once.
    mCell = mRoute[mRouteIndex];
    ++mRouteIndex;
    if (mRouteIndex >= static_cast<int>(mRoute.size())) {
        EndWalk(false);
        return;
    }
    StartRun(mRoute[mRouteIndex]);
}

void Person::EndWalk(bool failed)
{
    mWalking = false;
    mStepDistance = 0;
    GridItem* target = GetTarget();
    mTarget = {};
    // The target is cleared and unlinked before OnArrive, which still receives it, so a walk
    // started there sets a fresh target.
    if (target != nullptr)
        DetachFromItem(target);
    OnArrive(target, failed);
}

void Person::StartRun(CellPoint next)
{
    const int dx = next.x - mCell.x;
    const int dy = next.y - mCell.y;
    const int columns = FrameColumns();
    const int direction = DirectionOf(dx, dy);
    // The walk phase carries over when the person turns.
    SetFrame(mFrames.mFrame % columns + columns * direction);
    PlayFrames(mWalkFrameRate, 0, 1, columns * direction, columns * (direction + 1) - 1, 0);

    const int run = std::abs(dx) + std::abs(dy);
    mStepDistance = run;
    // Along the grid's x axis the speed is scaled, along y it is not, and a
    // diagonal takes the mean of both.
    const float pace = mWalkSpeed + mSpeedVariance;
    // With relative speed 0.5, a straight x run goes at 0.5 * pace, a y run at pace, and a 3-by-3
    // diagonal at (1.5 + 3) * pace / 6 = 0.75 * pace.
    const float speed = run > 0 ? (mRelativeSpeedX * std::abs(dx) + std::abs(dy)) * pace / run : pace;
    const FloatPoint standing = StandingPointOf(next);
    // Without a positive speed the figure is put on the cell at once rather
    // than left standing for good.
    MoveTo(standing.mX, standing.mY, kLeaveUnchanged, 0, 0, 0, false, std::max(speed, 0.0f), 0);
}

// --- item links ---

void Person::AttachToItem(GridItem* item)
{
    // The duplicate check keeps the item from listing the person twice.
    if (item == nullptr || IsLinkedTo(item))
        return;
    mLinkedItems.push_back(item);
    item->AddVisitor(this);
}

void Person::DetachFromItem(GridItem* item)
{
    auto found = std::find(mLinkedItems.begin(), mLinkedItems.end(), item);
    if (found == mLinkedItems.end())
        return;
    mLinkedItems.erase(found);
    item->RemoveVisitor(this);
}

bool Person::IsLinkedTo(const GridItem* item) const
{
    return std::find(mLinkedItems.begin(), mLinkedItems.end(), item) != mLinkedItems.end();
}

void Person::DropLink(GridItem* item)
{
    // The item is already removing the person itself, so RemoveVisitor is not called back.
    auto found = std::find(mLinkedItems.begin(), mLinkedItems.end(), item);
    if (found != mLinkedItems.end())
        mLinkedItems.erase(found);
    if (GetTarget() == item)
        mTarget = {};
}

void Person::UnlinkAll()
{
    for (GridItem* item : mLinkedItems)
        item->RemoveVisitor(this);
    mLinkedItems.clear();
}

void Person::ForgetItem(GridItem* item)
{
    DetachFromItem(item);
    // The cell under the feet is taken so any new walk starts where the person stands.
    mCell = GetCell();
    if (item != nullptr && item == GetTarget())
        OnArrive(item, true);
}

GridItem* Person::GetTarget() const
{
    return mTarget.Get();
}

void Person::SetTarget(GridItem* item)
{
    mTarget = item != nullptr ? item->GetItemHandle() : Handle<GridItem>();
}

// --- the widget ---

void Person::UpdateStep()
{
    AnimationWidget::UpdateStep();
    if (!mWalking)
        return;
    const int key = GetCellKey(static_cast<int>(mX), static_cast<int>(FootY()));
    // The child order changes only when the key does.
    if (key == mZOrder)
        return;
    mZOrder = key;
    if (mParent != nullptr)
        mParent->ReorderChild(this);
}

void Person::UpdateFractionStep(float fraction)
{
    AnimationWidget::UpdateFractionStep(fraction);
    // A finished move means the run has been walked.
    if (!mWalking || IsAnimating())
        return;
    if (mCountsMiles)
        if (Grid* grid = GetGrid())
            grid->Statistics().miles += mStepDistance;
    Step();
}

void Person::DetachedFromManager(WidgetManager* manager)
{
    LogMessage(StrFormat("Removed person %s at %s", mKindName.c_str(), FormatAddress(this).c_str()), true);
    // Unlinked before the base class detaches, while the person can still be found by its items.
    UnlinkAll();
    AnimationWidget::DetachedFromManager(manager);
}
