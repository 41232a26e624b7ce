/*
 * Builds cell grids as columns of cell codes, indexed cells[x][y]. OpenRectangle fills every cell
 * with path. CorridorMaze carves a maze by a randomised depth-first walk over rooms at odd
 * coordinates, then opens some extra walls. RandomLayout gives each cell a code from one uniform
 * roll. Both random builders draw only from a std::mt19937 seeded by the caller, so the same seed
 * gives the same grid.
 */
#include "tests/support/routes/RouteLayouts.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

CellColumns OpenRectangle(int cols, int rows)
{
    return CellColumns(std::size_t(cols), std::vector<int>(std::size_t(rows), kCellPath));
}

CellColumns CorridorMaze(int roomsAcross, int roomsDown, double loopShare, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // There are 2n+1 cells per side. With 3 rooms across that is 7 columns: rooms at 1, 3 and 5,
    // with border walls at 0 and 6.
    CellColumns cells(std::size_t(2 * roomsAcross + 1), std::vector<int>(std::size_t(2 * roomsDown + 1), kCellNothing));
    std::vector<bool> visited(std::size_t(roomsAcross * roomsDown), false);
    // The open list is the depth-first stack, and it starts at room (0,0), which is cell (1,1).
    std::vector<std::pair<int, int>> open{{0, 0}};
    visited[0] = true;
    cells[1][1] = kCellPath;
    const std::pair<int, int> moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        std::vector<std::pair<int, int>> unvisited;
        for (const auto& [dx, dy] : moves) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && nx < roomsAcross && ny >= 0 && ny < roomsDown && !visited[std::size_t(ny * roomsAcross + nx)])
                unvisited.push_back({nx, ny});
        }
        // A room with no unvisited neighbours is popped, and the walk backs up to the room before
        // it.
        if (unvisited.empty()) {
            open.pop_back();
            continue;
        }
        // A random unvisited neighbour is picked, using the generator's output modulo the count.
        const auto [nx, ny] = unvisited[random() % unvisited.size()];
        visited[std::size_t(ny * roomsAcross + nx)] = true;
        // The wall between two rooms sits at x+nx+1. For rooms 1 and 2 these are cells 3 and 5,
        // and the wall is cell 1+2+1=4.
        cells[std::size_t(x + nx + 1)][std::size_t(y + ny + 1)] = kCellPath;
        cells[std::size_t(2 * nx + 1)][std::size_t(2 * ny + 1)] = kCellPath;
        open.push_back({nx, ny});
    }
    std::bernoulli_distribution knockOut(loopShare);
    // Only inner cells are visited, so the border stays closed. Every wall position, already
    // carved or not, takes one draw.
    for (int x = 1; x < 2 * roomsAcross; ++x) {
        for (int y = 1; y < 2 * roomsDown; ++y) {
            // Walls between two rooms sit where exactly one coordinate is even.
            if ((x + y) % 2 == 1 && knockOut(random))
                cells[std::size_t(x)][std::size_t(y)] = kCellPath;
        }
    }
    return cells;
}

CellColumns RandomLayout(int cols, int rows, double walkable, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    CellColumns cells(std::size_t(cols), std::vector<int>(std::size_t(rows), kCellNothing));
    for (auto& column : cells) {
        for (int& cell : column) {
            const double roll = draw(random);
            // Bands for walkable=0.5: path below 0.45, entry to 0.5, office to 0.53, plot to 0.56,
            // small plot to 0.58, code 7 to 0.59. Any roll above that leaves kCellNothing.
            if (roll < walkable * 0.9)
                cell = kCellPath;
            else if (roll < walkable)
                cell = kCellEntry;
            else if (roll < walkable + 0.03)
                cell = kCellOffice;
            else if (roll < walkable + 0.06)
                cell = kCellPlot;
            else if (roll < walkable + 0.08)
                cell = kCellSmallPlot;
            else if (roll < walkable + 0.09)
                cell = 7;
        }
    }
    return cells;
}
