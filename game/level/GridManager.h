#pragma once

#include "game/level/ProblemList.h"

class Grid;

// How a refused worker order hands its problems to the level screen, which
// shows one notice per key. The order calls it only with a non-empty list,
// then cancels itself.
class GridManager {
public:
    virtual ~GridManager() = default;

    virtual void ShowProblems(const ProblemList& /*problems*/) {}

    // The level's grid; none until the level screen sets it.
    Grid* GetGrid() const { return mGrid; }
    void SetGrid(Grid* grid) { mGrid = grid; }

private:
    Grid* mGrid = nullptr;
};
