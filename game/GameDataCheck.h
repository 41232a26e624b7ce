#pragma once

#include <string>
#include <vector>

// Checks of the loaded game data ("game.xml", "grids.xml", "levels.xml")
// against what the simulation relies on. Each problem is one sentence naming
// the file and the record. A level with problems is not started.

// Stall kinds: a rate above 0, at least one level, and a price for every
// commodity their levels use or make.
std::vector<std::string> CheckStallKinds();

// One level (counted from 0): its layout (a cell map, and the layout check of
// the simulation: one office, an entry, every place on the map and every cell
// persons walk to walkable and reachable), the stalls it places known to
// "game.xml", its goals requiring goals it has, and the soundness of every
// stall kind it places or may build.
std::vector<std::string> CheckLevel(int level);

// The levels both files describe: the smaller of their counts.
int PlayableLevelCount();
bool IsLevelPlayable(int level);

// Every problem of the stall kinds and of each playable level, and a line
// when the two level files disagree on the count.
std::vector<std::string> CheckGameData();

// Logs the playable count and each problem, and shows the problems in the
// fatal-error box (one box for all); the program goes on. Returns the
// problems.
std::vector<std::string> ReportGameDataProblems();
