#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/CellCode.h"
#include "tests/support/level/CellMaps.h"

// Layouts for route tests and the route benchmark.

// Every cell a path.
CellColumns OpenRectangle(int cols, int rows);

// Corridors one cell wide between walls, rooms on odd cells, carved as a
// random spanning tree; then about `loopShare` of the remaining inner walls
// are knocked out, so some places have routes of equal cost.
CellColumns CorridorMaze(int roomsAcross, int roomsDown, double loopShare, std::uint32_t seed);

// Cells drawn at random: `walkable` is the share of path and entry cells; a
// few offices, plots and small plots among the rest, offices in the top rows
// too, so nodes above the map and cells listed twice occur.
CellColumns RandomLayout(int cols, int rows, double walkable, std::uint32_t seed);
