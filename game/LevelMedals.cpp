/*
 * Derives the layout medals from the stored level results. LowestLevelState scans the counted
 * levels up to a last index for the worst result. DeriveLevelMedals calls it once for each
 * playable level and raises that level's layout statistic.
 */
#include "game/LevelMedals.h"

#include <algorithm>
#include <vector>

#include "game/GameDataCheck.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileState.h"

int LowestLevelState(const ProfileState& profile, int lastLevel, const std::string& background,
                     const std::function<bool(int level)>& counted)
{
    // Starts at the best state, so a range with no matching counted level gives kLevelDoneExpert.
    int lowest = kLevelDoneExpert;
    for (int level = 0; level <= lastLevel; ++level) {
        if (!counted(level))
            continue;
        // A level past the grid table matches no named layout and counts only for the empty name.
        const bool sameLayout = level < static_cast<int>(gGrids.size()) && gGrids[level].background == background;
        if (background.empty() || sameLayout)
            lowest = std::min(lowest, profile.GetLevelState(level));
    }
    return lowest;
}

void DeriveLevelMedals(ProfileState& profile)
{
    if (profile.levelStates.empty())
        return;
    // Checked once: each level's check is not free.
    std::vector<bool> playable(static_cast<size_t>(PlayableLevelCount()));
    int lastLevel = -1;
    for (int level = 0; level < PlayableLevelCount(); ++level) {
        playable[static_cast<size_t>(level)] = IsLevelPlayable(level);
        if (playable[static_cast<size_t>(level)])
            lastLevel = level;
    }
    const auto counted = [&playable](int level) { return playable[static_cast<size_t>(level)]; };
    for (int level = 0; level <= lastLevel; ++level) {
        if (!counted(level))
            continue;
        const std::string& background = gGrids[static_cast<size_t>(level)].background;
        const int result = LowestLevelState(profile, lastLevel, background, counted);
        // If any counted level of the layout is still at kLevelNotDone, the minimum is at most
        // that value and the layout gets nothing.
        if (result <= kLevelNotDone)
            continue;
        // Every level of a layout recomputes the same value, and taking the larger value makes the
        // repeats harmless.
        ProfileStat& medal = profile.stats[background];
        medal.tally = std::max(medal.tally, result);
        medal.medalLevel = std::max(medal.medalLevel, result);
    }
}
