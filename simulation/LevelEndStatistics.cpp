/*
 * Folds the level's grid statistics into the current profile's stats and reports whether any of
 * them gained a medal level.
 */
#include "simulation/LevelEndStatistics.h"

#include <algorithm>

#include "app/StringUtils.h"
#include "game/data/ProfileState.h"
#include "resources/ConstantTables.h"
#include "simulation/Grid.h"

namespace {

int MedalTierOf(const std::string& name, int tally)
{
    const bool gold = tally >= LookupIntConstant(StrFormat("%s_gold", name.c_str()));
    const bool silver = tally >= LookupIntConstant(StrFormat("%s_silver", name.c_str()));
    // The tier runs from 0 to 2: a tally of 120, with silver at 100 and gold at 200, gives 1.
    return (gold ? 1 : 0) + (silver ? 1 : 0);
}

} // namespace

bool UpdateProfileStat(const std::string& name, int value, bool add, bool tiered)
{
    if (gCurrentProfileState == nullptr)
        return false;
    ProfileStat& stat = gCurrentProfileState->stats[name];
    // Added stats accumulate across levels; the others keep the best single value, as maxcustomers
    // does.
    stat.tally = add ? stat.tally + value : std::max(stat.tally, value);
    const int oldLevel = stat.medalLevel;
    stat.medalLevel = tiered ? MedalTierOf(name, stat.tally) : stat.tally;
    // Once set, isNew stays set here, so a stat with an unseen medal keeps reporting true.
    stat.isNew = stat.isNew || stat.medalLevel > oldLevel;
    return stat.isNew;
}

bool UpdateLevelEndStats(const GridStatistics& statistics)
{
    struct Entry {
        const char* name;
        int value;
        bool add;
    };
    const Entry entries[] = {
        {"judgings", statistics.judgings, true},         {"cleanups", statistics.cleanups, true},
        {"acres", statistics.acres, true},               {"maxcustomers", statistics.maxCustomers, false},
        {"totalmoney", statistics.totalMoney, true},     {"teardowns", statistics.teardowns, true},
        {"miles", statistics.miles, true},
    };
    bool newMedal = false;
    for (const Entry& entry : entries)
        newMedal = UpdateProfileStat(entry.name, entry.value, entry.add, true) || newMedal;
    return newMedal;
}
