/*
 * Builds the affine grid-to-screen matrix from float constants together with its inverse, and uses
 * them to map cells to screen anchors, screen points to the nearest cell, and cells to draw-order
 * keys; LoadGridTransform must run first.
 */
#include "simulation/GridTransform.h"

#include "resources/ConstantTables.h"

Matrix4 gGridToScreenMatrix;
Matrix4 gScreenToGridMatrix;

void LoadGridTransform()
{
    // Elements 0, 1 and 3 make the screen x row and 4, 5 and 7 the y row, with the offset in the
    // fourth column.
    float* row = gGridToScreenMatrix.mElements;
    gGridToScreenMatrix.SetIdentity();
    row[0] = LookupFloatConstant("grid_xx");
    row[1] = LookupFloatConstant("grid_xy");
    row[3] = LookupFloatConstant("grid_x");
    row[4] = LookupFloatConstant("grid_yx");
    row[5] = LookupFloatConstant("grid_yy");
    row[7] = LookupFloatConstant("grid_y");
    // A flat transform (constants missing) has no inverse: every point then
    // maps to the origin cell rather than to garbage.
    gScreenToGridMatrix.SetIdentity();
    gScreenToGridMatrix.mElements[0] = 0;
    gScreenToGridMatrix.mElements[5] = 0;
    gGridToScreenMatrix.Inverse(gScreenToGridMatrix);
}

ScreenPoint GridToScreen(int x, int y)
{
    const Vector3 p = gGridToScreenMatrix.TransformPoint(Vector3{float(x), float(y), 0});
    return ScreenPoint{int(p.x), int(p.y)};
}

CellPoint ScreenToGrid(float x, float y)
{
    const Vector3 p = gScreenToGridMatrix.TransformPoint(Vector3{x, y, 0});
    // Points behind the origin map to (-1, -1).
    if (p.x < 0 || p.y < 0)
        return CellPoint{-1, -1};
    // Coordinates here are non-negative, so adding 0.5 before truncating rounds to the nearest
    // cell: 2.6 becomes 3.
    return CellPoint{int(p.x + 0.5f), int(p.y + 0.5f)};
}

int GetCellKey(int x, int y, bool throughScreen)
{
    if (!throughScreen)
        return GetCellKey(x, y);
    const ScreenPoint p = GridToScreen(x, y);
    return GetCellKey(p.x, p.y);
}
