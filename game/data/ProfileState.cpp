/*
 * Reads a player's progress, giving defaults for levels never finished and for a saved last level
 * out of range.
 */
#include "game/data/ProfileState.h"

#include <algorithm>

ProfileState* gCurrentProfileState = nullptr;

int ProfileState::GetLevelState(int level) const
{
    const auto found = levelStates.find(level);
    return found == levelStates.end() ? kLevelNotDone : found->second;
}

int ProfileState::GetPlayableLastLevel(int levelCount) const
{
    // For example, lastLevel 9 among 5 levels gives 4, and zero levels gives 0.
    return std::clamp(lastLevel, 0, std::max(levelCount - 1, 0));
}
