/*
 * Builds a column-major cell map: cells[x][y] is row y's letter x less 'A'.
 */
#include "tests/support/level/CellMaps.h"

#include <algorithm>

CellColumns CellsFromRows(const std::vector<std::string>& rows)
{
    std::size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    CellColumns cells(width, std::vector<int>(rows.size(), kCellNothing));
    int y = 0;
    for (const std::string& row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x)
            cells[x][y] = row[x] - 'A';
        ++y;
    }
    return cells;
}
