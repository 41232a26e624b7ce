#pragma once

#include <array>
#include <string>

#include "game/data/ProfileState.h"

// The text of "profiles.xml": every slot, selected or free, in one line.
struct ProfilesData {
    std::array<Profile, kProfileSlotCount> profiles;
    int selected = -1; // -1: none
};

std::string WriteProfilesText(const ProfilesData& data);

enum class ProfilesFileState {
    Missing, // no file: a first run
    Whole,   // read to its end
    Damaged, // unreadable, an XML error or cut off: what came before is kept
};

// Reads the file into the data, which should be new. Whatever the file holds,
// the data is sound afterwards: elements out of their place and a ninth
// profile are ignored, negative levels are dropped, results, tiers, play
// time and the last level are brought into their ranges, and a selection of
// a free or missing slot becomes none. An XML error is reported in the
// fatal-error box.
ProfilesFileState ReadProfilesFile(const std::string& path, ProfilesData& data);
