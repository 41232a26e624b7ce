#pragma once

#include "game/level/ProblemList.h"
#include "simulation/GridItem.h"
#include "simulation/OrderProblems.h"

// The small item on a small plot that collects the trash customers leave.
// The grid pours trash into cans; a can shows its filling level frame by
// frame and is full at the frame "full_trash_frame": flies buzz around it,
// and when no can is left that is not full the grid's appeal drops and
// waiting customers leave. A janitor empties it.
class TrashCan : public GridItem {
public:
    TrashCan(int cellX, int cellY);

    // Pours trash in: each call moves the filling one frame on at most,
    // whenever a frame step's worth has gathered.
    void Fill(float amount);
    // Empties the can.
    void Clean();
    bool IsFull() const { return mFull; }
    // 0 when empty, one more per frame step.
    int GetFillFrame() const { return mFillFrame; }
    float GetTrash() const { return mTrash; }
    // The frame at which the can is full: "full_trash_frame", kept within
    // the picture's frames after the first (at least 1 without a picture).
    int GetFullFrame() const;

    void AttachedToManager(WidgetManager* manager) override;
    void AddedToGrid() override;
    void RemovedFromGrid() override;
    void FillInfo(Animator& panel) override;
    ProblemList GetBuildProblems() override;
    int GetDepthKey() override;

private:
    float mTrash = 0;
    float mFrameStep;
    int mFillFrame = 0;
    bool mFull = false;
};

// Affordable when the current player's money is at least "trashcan_price".
Affordability CanAffordTrashCan();
// Empty, then "cannot_afford_trashcan", then the worker key.
ProblemList GetTrashCanBuildProblems();
