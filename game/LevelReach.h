#pragma once

#include <set>
#include <string>
#include <utility>

#include "game/data/LevelData.h"

// What one level lets the player reach with the stalls of "game.xml": the
// stall levels they can have, the goods those can make, and how many stalls
// the layout holds at once.
class LevelReach {
public:
    LevelReach(const GridRecord& grid, const LevelRecord& rules);

    // Whether the player can have a stall of this level (a kind or upgrade
    // name): one the layout places at the start, or the kind's first level
    // built, then upgraded without a level the rules switch off on the way
    // (with sequential upgrades every level between, else the one chosen).
    bool CanHaveStallLevel(const std::string& name) const;
    // Whether a stall level the player can have makes the good from inputs
    // that such stalls make in turn; the good "commodity" is any good.
    bool CanMake(const std::string& good) const;
    // Whether a stall level the player can have makes the good at all,
    // whatever its inputs; the good "commodity" is any good.
    bool HasMakerOf(const std::string& good) const;
    // The inputs that no stall of the level can make, of the stall levels
    // the player can have that make the good.
    std::set<std::string> MissingInputsOf(const std::string& good) const;
    // The stalls the layout holds at once: one on each plot and on each place
    // where a stall stands at the start.
    int StallRoom() const { return mStallRoom; }

private:
    using StallLevel = std::pair<int, int>; // kind index, upgrade index

    // The levels the player can have that make the good.
    std::set<StallLevel> MakersOf(const std::string& good) const;
    void FindMakeableGoods();

    std::set<StallLevel> mReachable;
    std::set<std::string> mMakeable;
    int mStallRoom = 0;
};
