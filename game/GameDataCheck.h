#pragma once

#include <string>
#include <vector>

// Checks of the loaded game data ("game.xml", "grids.xml", "levels.xml")
// against what the simulation relies on. Each problem is one sentence naming
// the file and the record. A level with problems is never offered.

// Stall kinds: a rate above 0, at least one level, prices of 0 or more, and
// a price for every commodity their levels use or make (above 0 for what
// they sell).
std::vector<std::string> CheckStallKinds();

// One level (counted from 0): its layout (a cell map, and the layout check of
// the simulation: one office, an entry, every place on the map and every cell
// persons walk to walkable and reachable), the stalls it places known to
// "game.xml", its times, cash, workers and the features it switches off, its
// goals (each one play can count to its end with the stall levels and goods
// the level lets the player have and the room its layout has, requiring
// goals it has, none waiting on itself), and the soundness of every stall
// kind it places or may build.
std::vector<std::string> CheckLevel(int level);

// A name a level may switch off: a stall level of "game.xml" (a kind's own
// name switches nothing off), or one of the play field's own features.
bool IsKnownFeature(const std::string& name);

// The levels both files describe: the smaller of their counts. Of these, the
// game offers the playable ones, those without problems.
int PlayableLevelCount();
bool IsLevelPlayable(int level);
// The last playable level; -1 when there is none.
int LastPlayableLevel();
// The first playable level after the given one; -1 when there is none.
int NextPlayableLevel(int level);

// Every problem of the stall kinds and of each level both files describe,
// and a line when the two level files disagree on the count.
std::vector<std::string> CheckGameData();

// The check at load. When some level can be played: the number of playable
// levels and each problem are logged, and the answer is true. When none can:
// every problem goes to the fatal-error box as one message, and the answer
// is false (the game cannot run).
bool ReportGameDataProblems();
