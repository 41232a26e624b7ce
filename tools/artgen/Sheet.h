#pragma once

#include <functional>

#include "tools/artgen/Svg.h"

// A sheet of cels of one size, drawn cel by cel; each cel is clipped to its
// own box so nothing reaches into a neighbour.
struct SheetLayout {
    int columns = 1;
    int rows = 1;
    int celWidth = 0;
    int celHeight = 0;
};

// Draws every cel through the callback (row, column), which draws in the
// cel's own coordinates, its top left at (0, 0).
Svg DrawSheet(const SheetLayout& layout, const std::function<void(Svg&, int row, int column)>& drawCel);
