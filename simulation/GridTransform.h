#pragma once

#include "app/Matrix4.h"
#include "simulation/CellPoint.h"

// Where cells stand on screen. The play field is drawn at an angle: a cell's
// screen point is an affine map of its column and row, given by the float
// constants "grid_xx", "grid_xy", "grid_x" (screen x) and "grid_yx",
// "grid_yy", "grid_y" (screen y).

// A point of the screen in whole pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

extern Matrix4 gGridToScreenMatrix;
extern Matrix4 gScreenToGridMatrix;

// Builds both matrices from the constants; once the constants are loaded.
void LoadGridTransform();

// A cell's anchor point, each coordinate truncated toward zero: persons stand
// with their feet on it and items are placed relative to it.
ScreenPoint GridToScreen(int x, int y);
inline ScreenPoint GridToScreen(CellPoint cell)
{
    return GridToScreen(cell.x, cell.y);
}

// The cell nearest a screen point; (-1, -1) for a point left of or above
// the field's origin.
CellPoint ScreenToGrid(float x, float y);

// The draw-order key of a cell, taken from its screen point when
// throughScreen is set: children are then drawn back to front by screen row,
// then by screen column.
int GetCellKey(int x, int y, bool throughScreen);
