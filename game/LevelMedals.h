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
// results but not those medals, or keeps them empty: each level medal is
// raised to what the results give, as a win raises it. None is lowered.
void DeriveLevelMedals(ProfileState& profile);
