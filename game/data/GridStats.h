#pragma once

#include <string>

// Empties gGrids, then reads "grids.xml" into it: per "level" the background,
// the stall and trash-can places and the cell map, whose size is the integer
// constants "cols" and "rows" (a map is left empty when they are not 1 to
// kMaxMapSide). True when the whole file was read; an XML error is reported
// in the fatal-error box and what came before it stays.
bool LoadGridStats(const std::string& path = "properties/grids.xml");
