#pragma once

#include <string>

// Reads "levels.xml" into gLevels, adding to what it holds (whoever reads it
// again empties it first). True when the whole file was read; an XML error is
// reported in the fatal-error box and what came before it stays.
bool LoadLevelStats(const std::string& path = "properties/levels.xml");
