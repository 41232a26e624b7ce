#pragma once

#include <string>

struct GridStatistics;

// The player's statistics with their medal tiers, fed at the end of a won
// level.

// One statistic of the current player (made at tally 0 when missing): the
// value is added to the tally, or kept when larger (add false). Tiered, the
// medal tier is how many of the constants name + "_silver" and name +
// "_gold" the tally reaches; untiered, the tier is the tally. A rise sets
// the statistic's new-medal flag, which stays until the achievements screen
// has shown it; the flag is returned. False without a current player.
bool UpdateProfileStat(const std::string& name, int value, bool add, bool tiered);

// The counters of the level's field into the current player's statistics,
// each tiered; true when any of them holds a new medal.
bool UpdateLevelEndStats(const GridStatistics& statistics);
