#pragma once

#include <functional>
#include <string>

struct ProfileState;

// Each level's medal is the statistic named after its layout (its
// background), untiered: the lowest result among the levels of that layout
// that the game offers, up to the last one. A won level sets it.

// The lowest result among the levels from 0 to lastLevel that are counted:
// of every layout for the empty name, else of the layout named.
int LowestLevelState(const ProfileState& profile, int lastLevel, const std::string& background,
                     const std::function<bool(int level)>& counted);

// A player who won levels before each level had a medal of its own keeps the
// results but not those medals: each level medal that is missing is set from
// the results, as a win sets it. Medals the player has stay as they are.
void DeriveMissingLevelMedals(ProfileState& profile);
