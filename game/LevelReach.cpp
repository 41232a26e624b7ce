/*
 * Works out, from a layout and its rules, which stall kinds and upgrades a player can ever have,
 * which goods those can make, and how many stalls fit at once. The constructor first fills the set
 * of reachable kind and upgrade pairs, then runs FindMakeableGoods to grow the set of makeable
 * goods from them. Every later query reads these two sets and nothing else. The good "commodity"
 * matches any good in both Makes and CanMake.
 */
#include "game/LevelReach.h"

#include <algorithm>

#include "game/data/StallData.h"
#include "simulation/CellCode.h"

namespace {

bool IsEnabled(const LevelRecord& rules, const StallKindRecord& kind, int upgrade)
{
    // A level counts as switched off when its upgrade name is listed among the level's disabled
    // features.
    return rules.disabledFeatures.count(kind.upgrades[static_cast<size_t>(upgrade)].name) == 0;
}

bool IsPlaced(const GridRecord& grid, int kind, int upgrade)
{
    return std::any_of(grid.stallPlaces.begin(), grid.stallPlaces.end(), [kind, upgrade](const StallPlace& place) {
        // A start place counts when the stall level its name resolves to equals this kind and
        // upgrade.
        return BuiltStallLevel(place.name) == StallLevelRef{kind, upgrade};
    });
}

int CountStallRoom(const GridRecord& grid)
{
    // A set is used because a stall placed at the start can stand on a plot cell, and that cell is
    // counted once.
    std::set<std::pair<int, int>> cells;
    for (size_t x = 0; x < grid.cells.size(); ++x)
        for (size_t y = 0; y < grid.cells[x].size(); ++y)
            if (grid.cells[x][y] == kCellPlot)
                cells.insert({static_cast<int>(x), static_cast<int>(y)});
    for (const StallPlace& place : grid.stallPlaces)
        cells.insert({place.x, place.y});
    return static_cast<int>(cells.size());
}

bool Makes(const StallUpgradeRecord& upgrade, const std::string& good)
{
    return good == "commodity" ? !upgrade.outputs.empty()
                               : std::find(upgrade.outputs.begin(), upgrade.outputs.end(), good) !=
                                     upgrade.outputs.end();
}

const StallUpgradeRecord& UpgradeAt(int kind, int upgrade)
{
    return gStallKinds[static_cast<size_t>(kind)].upgrades[static_cast<size_t>(upgrade)];
}

bool CanHave(const GridRecord& grid, const LevelRecord& rules, int kindIndex, int target)
{
    const StallKindRecord& kind = gStallKinds[static_cast<size_t>(kindIndex)];
    // Each start point is tried: the first level built fresh, or any level up to the target that
    // the layout already places.
    for (int start = 0; start <= target; ++start) {
        const bool built = start == 0 && IsEnabled(rules, kind, 0);
        if (!built && !IsPlaced(grid, kindIndex, start))
            continue;
        bool open = true;
        // For example, to reach target 2 from a fresh build, a kind with sequential upgrades needs
        // levels 0, 1 and 2 enabled, while any other kind needs only 0 and 2. When start equals
        // target, no upgrade is checked and the level is reachable.
        for (int upgrade = start + 1; upgrade <= target; ++upgrade)
            if (kind.sequentialUpgrades || upgrade == target)
                open = open && IsEnabled(rules, kind, upgrade);
        if (open)
            return true;
    }
    return false;
}

} // namespace

LevelReach::LevelReach(const GridRecord& grid, const LevelRecord& rules) : mStallRoom(CountStallRoom(grid))
{
    for (int kind = 0; kind < static_cast<int>(gStallKinds.size()); ++kind)
        for (int upgrade = 0; upgrade < static_cast<int>(gStallKinds[static_cast<size_t>(kind)].upgrades.size());
             ++upgrade)
            if (CanHave(grid, rules, kind, upgrade))
                mReachable.insert({kind, upgrade});
    FindMakeableGoods();
}

// Goods grow from the stalls without inputs outwards: a stall level makes its
// goods once every input it needs is made.
void LevelReach::FindMakeableGoods()
{
    // Repeats until a whole pass adds no good. Set order can visit a consumer before its supplier:
    // if wood comes from a stall with no inputs and plank needs wood, plank may only be added on
    // the second pass, and the third pass adds nothing and ends the loop. The loop ends because
    // mMakeable only grows.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [kind, upgrade] : mReachable) {
            const StallUpgradeRecord& record = UpgradeAt(kind, upgrade);
            const bool supplied = std::all_of(record.inputs.begin(), record.inputs.end(),
                                              [this](const std::string& input) { return mMakeable.count(input) != 0; });
            if (!supplied)
                continue;
            for (const std::string& good : record.outputs)
                grew = mMakeable.insert(good).second || grew;
        }
    }
}

bool LevelReach::CanHaveStallLevel(const std::string& name) const
{
    const auto found = gStallNameIndex.find(name);
    // An unknown name gives false.
    return found != gStallNameIndex.end() && mReachable.count({found->second.kind, found->second.upgrade}) != 0;
}

std::set<LevelReach::StallLevel> LevelReach::MakersOf(const std::string& good) const
{
    std::set<StallLevel> makers;
    for (const StallLevel& level : mReachable)
        if (Makes(UpgradeAt(level.first, level.second), good))
            makers.insert(level);
    return makers;
}

bool LevelReach::CanMake(const std::string& good) const
{
    return good == "commodity" ? !mMakeable.empty() : mMakeable.count(good) != 0;
}

bool LevelReach::HasMakerOf(const std::string& good) const
{
    return !MakersOf(good).empty();
}

std::set<std::string> LevelReach::MissingInputsOf(const std::string& good) const
{
    std::set<std::string> missing;
    // Inputs are gathered over every maker of the good, so one missing input of any maker is
    // listed. A good with no maker gives an empty set.
    for (const auto& [kind, upgrade] : MakersOf(good))
        for (const std::string& input : UpgradeAt(kind, upgrade).inputs)
            if (mMakeable.count(input) == 0)
                missing.insert(input);
    return missing;
}
