#pragma once

#include <string>
#include <vector>

#include "simulation/CellCode.h"

// A cell map from row words as a level file writes them: letter minus 'A' is
// the code ("A" nothing, "B" path, "C" plot, "D" entry, "E" office, "F" small
// plot); rows may differ in length, the map being as wide as the longest.
CellColumns CellsFromRows(const std::vector<std::string>& rows);
