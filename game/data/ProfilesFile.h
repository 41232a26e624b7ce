#pragma once

#include <array>
#include <bitset>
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

// Some of the eight slots, by number.
using ProfileSlots = std::bitset<kProfileSlotCount>;

// Reads the file into the data, which should be new. Whatever the file holds,
// the data is sound afterwards: elements out of their place and a ninth
// profile are ignored, negative levels are dropped, results, tiers, play
// time and the last level are brought into their ranges, and a selection of
// a free or missing slot becomes none. An XML error only makes the file
// damaged: it is not reported.
ProfilesFileState ReadProfilesFile(const std::string& path, ProfilesData& data);

// Reads the file as ReadProfilesFile does. When it is damaged or missing,
// every slot it did not hold whole (its "profile" element was not read to the
// end) is taken from the backup where the backup holds it whole (a player the
// damaged file names is never replaced by a free slot), and so is the
// selection when the file gave none. The slots that got a player from the
// backup are returned in `recovered`.
ProfilesFileState ReadProfilesFileOrBackup(const std::string& path, const std::string& backupPath,
                                           ProfilesData& data, ProfileSlots& recovered);
