#pragma once

// One cell of the play field: x is the column, y the row. Cells off the map
// are valid points too (the walkable cells above an office in the top rows).
struct CellPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

// The field's order of cells: row first, then column.
constexpr bool PointLess(const CellPoint& a, const CellPoint& b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// So that ordered containers keyed by cells follow the field's order.
constexpr bool operator<(const CellPoint& a, const CellPoint& b)
{
    return PointLess(a, b);
}

// The draw-order key of a cell: things on later rows, then later columns,
// are drawn in front.
constexpr int GetCellKey(int x, int y)
{
    return y * 10000 + x;
}
