#pragma once

#include <map>
#include <string>

#include "resources/PlayTime.h"

// A player's progress, kept in "profiles.xml" between runs.

constexpr int kProfileSlotCount = 8;

// Level results.
constexpr int kLevelNotDone = 0;
constexpr int kLevelDone = 1;
constexpr int kLevelDoneExpert = 2; // done within the expert time

// Medal tiers run from 0 to this.
constexpr int kTopMedalLevel = 2;

struct ProfileStat {
    int tally = 0;
    int medalLevel = 0;
    // The tier rose and the achievements screen has not shown it yet; not saved.
    bool isNew = false;

    bool operator==(const ProfileStat&) const = default;
};

struct ProfileState {
    PlayTime playTime;
    std::map<int, int> levelStates; // level (from 0) -> result; no entry: not done
    int lastLevel = 0;              // the highest level the player may start
    int money = 0;                  // of the level being played; not saved
    bool untimed = true;
    bool chosenMode = false; // the player has picked timed or untimed play
    std::map<std::string, ProfileStat> stats;

    // The level's result; kLevelNotDone for a level never finished.
    int GetLevelState(int level) const;
    // The last level the player may start among levelCount levels: 0 to
    // levelCount - 1, whatever the file said.
    int GetPlayableLastLevel(int levelCount) const;
};

struct Profile {
    std::string name; // empty: the slot is free
    ProfileState state;
};

// The selected player's progress, or none; every screen and the simulation
// read it.
extern ProfileState* gCurrentProfileState;
