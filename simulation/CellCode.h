#pragma once

#include <vector>

// What a cell of a layout's cell map holds. Any other value is nothing.
enum CellCode : int {
    kCellNothing = 0,
    kCellPath = 1,
    kCellPlot = 2,
    kCellEntry = 3,
    kCellOffice = 4,
    kCellSmallPlot = 5,
};

// A layout's cell map, column by column: cells[x][y].
using CellColumns = std::vector<std::vector<int>>;
