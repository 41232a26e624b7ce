/*
 * A can gathers trash as a float and moves its sprite one frame on for each frame step poured in.
 * Reaching GetFullFrame makes it full: the full animation plays and the grid's count of cans that
 * are not full drops by one. Clean resets the can and raises that count again only if the can was
 * full. AddedToGrid and RemovedFromGrid keep the count, the can's cell and the ownership goal in
 * step. The frame step is read from "trash_dirtiness_rate" once, when the can is made.
 */
#include "simulation/TrashCan.h"

#include <algorithm>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/level/GoalTracker.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/WorkerIndicator.h"

namespace {

void PlaySoundFor(GoalTracker* tracker, const char* sound)
{
    if (tracker != nullptr)
        tracker->PlaySound(sound);
}

} // namespace

TrashCan::TrashCan(int cellX, int cellY)
    : GridItem("trashcan", "trashcan_toolbar", true), mFrameStep(LookupFloatConstant("trash_dirtiness_rate"))
{
    SetCell({cellX, cellY});
    SetPicture(LookupImage("trashcan"));
}

int TrashCan::GetFullFrame() const
{
    const DynamicWidget* object = GetObjectSprite();
    const Image* image = object != nullptr ? object->mImage : nullptr;
    // The can must be able to fill, and its frames must not run past the
    // picture's last one.
    int full = std::max(LookupIntConstant("full_trash_frame"), 1);
    if (image != nullptr)
        full = std::min(full, std::max(image->GetRows() * image->GetColumns() - 1, 1));
    return full;
}

void TrashCan::Fill(float amount)
{
    if (mFull)
        return;
    mTrash += amount;
    // Each call takes off at most one step and carries the rest over. With a step of 2, pouring 5
    // gives frame 1 and leaves 3, and a later call with 0 then gives frame 2.
    if (mTrash < mFrameStep)
        return;
    mTrash -= mFrameStep;
    ++mFillFrame;
    DynamicWidget* object = GetObjectSprite();
    if (object != nullptr)
        object->SetFrame(mFillFrame);
    if (mFillFrame < GetFullFrame())
        return;
    LogMessage(StrFormat("%s TrashCan::Fill", FormatAddress(this).c_str()), true);
    if (object != nullptr && object->mImage != nullptr) {
        const int lastFrame = object->mImage->GetRows() * object->mImage->GetColumns() - 1;
        // Plays the frames from the full frame up to the picture's last one.
        object->PlayFrames(LookupFloatConstant("full_trash_animation_rate"), 0, 1, mFillFrame, lastFrame, 0);
    }
    // Once full, Fill returns at its first line, so the count of cans that are not full drops only
    // once per filling.
    mFull = true;
    if (Grid* grid = GetGrid())
        grid->ChangeNonFullTrashCans(-1);
    PlaySoundFor(GetGoalTracker(), "flies");
}

void TrashCan::Clean()
{
    LogMessage(StrFormat("%s TrashCan::Clean", FormatAddress(this).c_str()), true);
    if (DynamicWidget* object = GetObjectSprite()) {
        object->PlayFrames(0, 0, 1, 0, 0, 0);
        object->SetFrame(0);
    }
    mFillFrame = 0;
    mTrash = 0;
    // The count goes back up only when Fill lowered it, which keeps it balanced.
    if (mFull) {
        if (Grid* grid = GetGrid())
            grid->ChangeNonFullTrashCans(1);
        mFull = false;
    }
    PlaySoundFor(GetGoalTracker(), "clean_trash");
}

void TrashCan::AttachedToManager(WidgetManager* manager)
{
    PlaceSelfOnCell();
    GridItem::AttachedToManager(manager);
    SetZOrder(GetCellKey(GetCell().x, GetCell().y, true));
    // Persons reach a can from the row just below it, where a stall needs two rows.
    SetApproachCell({GetCell().x, GetCell().y + 1});
    if (DynamicWidget* object = GetObjectSprite())
        object->AddChild(new WorkerIndicator(*this, GetCell().x, GetCell().y, LookupIntConstant("trashcan_worker_mark_x"),
                                             LookupIntConstant("trashcan_worker_mark_y")));
}

void TrashCan::AddedToGrid()
{
    LogMessage(StrFormat("%s TrashCan::AddedToGrid %d", FormatAddress(this).c_str(), mFull ? 1 : 0), true);
    GridItem::AddedToGrid();
    Grid* grid = GetGrid();
    if (grid != nullptr) {
        // Every can added counts as not full. With the drop in Fill and the full case in
        // RemovedFromGrid, a can's share returns to zero: added and filled, then removed, gives
        // +1, -1 and 0; added and removed gives +1 and -1.
        grid->ChangeNonFullTrashCans(1);
        grid->PlaceTrashCan(GetCell().x, GetCell().y, this);
    }
    if (GoalTracker* tracker = GetGoalTracker())
        tracker->ReportEvent(GoalEvent{"own", "trashcan", "trashcan", 1});
}

void TrashCan::RemovedFromGrid()
{
    LogMessage(StrFormat("%s TrashCan::RemovedFromGrid %d", FormatAddress(this).c_str(), mFull ? 1 : 0), true);
    if (Grid* grid = GetGrid()) {
        // A full can leaving counts no can less, but the penalty for full
        // cans must go with the last can on the grid.
        grid->ChangeNonFullTrashCans(mFull ? 0 : -1);
        grid->RestoreSmallPlot(GetCell().x, GetCell().y, this);
    }
    if (GoalTracker* tracker = GetGoalTracker())
        tracker->ReportEvent(GoalEvent{"own", "trashcan", "trashcan", -1});
    GridItem::RemovedFromGrid();
}

void TrashCan::FillInfo(Animator& panel)
{
    GridItem::FillInfo(panel);
    // The flag is set when no worker is free to send for the cleaning.
    panel.SetVariable("cannot-clean-trash", GetWorkerAvailabilityProblems().empty() ? "0" : "1");
}

ProblemList TrashCan::GetBuildProblems()
{
    return GetTrashCanBuildProblems();
}

int TrashCan::GetDepthKey()
{
    // The same cell key that AttachedToManager uses for the can's z order.
    return GetCellKey(GetCell().x, GetCell().y, true);
}

Affordability CanAffordTrashCan()
{
    return CanAffordPrice(LookupIntConstant("trashcan_price"));
}

ProblemList GetTrashCanBuildProblems()
{
    return GetPurchaseProblems(CanAffordTrashCan(), problem_keys::kCannotAffordTrashCan);
}
