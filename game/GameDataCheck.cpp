#include "game/GameDataCheck.h"

#include <algorithm>
#include <set>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/data/LevelData.h"
#include "game/data/StallData.h"
#include "resources/FatalErrorReport.h"
#include "simulation/LayoutCheck.h"

namespace {

std::vector<std::string> StallKindProblems(const StallKindRecord& kind)
{
    std::vector<std::string> problems;
    const char* name = kind.name.c_str();
    // A food stall's crafting progress is its timer over the rate.
    if (kind.rate <= 0 && StallFamilyOf(kind.name) == StallFamily::Food)
        problems.push_back(StrFormat("Stall \"%s\" in game.xml has rate %d; it needs a rate above 0", name, kind.rate));
    if (kind.upgrades.empty())
        problems.push_back(StrFormat("Stall \"%s\" in game.xml has no upgrade levels", name));
    std::set<std::string> unpriced;
    for (const StallUpgradeRecord& upgrade : kind.upgrades)
        for (const auto* goods : {&upgrade.inputs, &upgrade.outputs})
            for (const std::string& good : *goods)
                if (gCommodityPrices.count(good) == 0)
                    unpriced.insert(good);
    for (const std::string& good : unpriced)
        problems.push_back(
            StrFormat("Stall \"%s\" in game.xml uses commodity \"%s\", which has no price", name, good.c_str()));
    return problems;
}

template <typename Place>
std::vector<CellPoint> CellsOf(const std::vector<Place>& places)
{
    std::vector<CellPoint> cells;
    for (const Place& place : places)
        cells.push_back({place.x, place.y});
    return cells;
}

void CheckLayoutOf(int number, const GridRecord& grid, std::vector<std::string>& problems)
{
    if (grid.Cols() == 0) {
        problems.push_back(StrFormat("Level %d in grids.xml has no cell map (the constants \"cols\" and \"rows\" "
                                     "must each be 1 to %d)",
                                     number, kMaxMapSide));
        return;
    }
    for (const LayoutProblem& problem : CheckLayout(grid.cells, CellsOf(grid.stallPlaces), CellsOf(grid.trashCanPlaces)))
        problems.push_back(
            StrFormat("Level %d in grids.xml: %s", number, DescribeLayoutProblem(problem).c_str()));
}

void CheckStallNames(int number, const GridRecord& grid, std::vector<std::string>& problems)
{
    for (const StallPlace& place : grid.stallPlaces)
        if (gStallNameIndex.count(place.name) == 0)
            problems.push_back(StrFormat("Level %d in grids.xml places stall \"%s\", which game.xml does not describe",
                                         number, place.name.c_str()));
}

void CheckGoals(int number, const LevelRecord& level, std::vector<std::string>& problems)
{
    const int goalCount = static_cast<int>(level.goals.size());
    for (int goal = 0; goal < goalCount; ++goal)
        for (const int required : level.goals[static_cast<size_t>(goal)].requiredGoals) {
            if (required < 0 || required >= goalCount)
                problems.push_back(StrFormat("Level %d in levels.xml: goal %d requires goal %d, which the level "
                                             "does not have",
                                             number, goal + 1, required + 1));
            else if (required == goal)
                problems.push_back(StrFormat("Level %d in levels.xml: goal %d requires itself", number, goal + 1));
        }
}

// The kinds a level places at its start or lets the player build: every kind
// whose base level its "disable" list does not name.
std::set<int> KindsInPlay(const GridRecord& grid, const LevelRecord& level)
{
    std::set<int> kinds;
    for (const StallPlace& place : grid.stallPlaces) {
        const auto found = gStallNameIndex.find(place.name);
        if (found != gStallNameIndex.end())
            kinds.insert(found->second.kind);
    }
    for (const StallKindRecord& kind : gStallKinds) {
        const std::string& baseName = kind.upgrades.empty() ? kind.name : kind.upgrades.front().name;
        if (level.disabledFeatures.count(baseName) == 0)
            kinds.insert(kind.index);
    }
    return kinds;
}

void CheckKindsInPlay(int number, const GridRecord& grid, const LevelRecord& level,
                      std::vector<std::string>& problems)
{
    for (const int kind : KindsInPlay(grid, level)) {
        if (kind < 0 || kind >= static_cast<int>(gStallKinds.size()))
            continue;
        const StallKindRecord& record = gStallKinds[static_cast<size_t>(kind)];
        if (!StallKindProblems(record).empty())
            problems.push_back(StrFormat("Level %d uses stall \"%s\", whose data in game.xml is damaged", number,
                                         record.name.c_str()));
    }
}

} // namespace

std::vector<std::string> CheckStallKinds()
{
    std::vector<std::string> problems;
    for (const StallKindRecord& kind : gStallKinds) {
        std::vector<std::string> kindProblems = StallKindProblems(kind);
        problems.insert(problems.end(), kindProblems.begin(), kindProblems.end());
    }
    return problems;
}

std::vector<std::string> CheckLevel(int level)
{
    if (level < 0 || level >= PlayableLevelCount())
        return {StrFormat("Level %d is not described by both grids.xml and levels.xml", level + 1)};
    const GridRecord& grid = gGrids[static_cast<size_t>(level)];
    const LevelRecord& rules = gLevels[static_cast<size_t>(level)];
    // Levels are numbered from 1 where people read them.
    const int number = level + 1;
    std::vector<std::string> problems;
    CheckLayoutOf(number, grid, problems);
    CheckStallNames(number, grid, problems);
    CheckGoals(number, rules, problems);
    CheckKindsInPlay(number, grid, rules, problems);
    return problems;
}

int PlayableLevelCount()
{
    return static_cast<int>(std::min(gGrids.size(), gLevels.size()));
}

bool IsLevelPlayable(int level)
{
    return CheckLevel(level).empty();
}

std::vector<std::string> CheckGameData()
{
    std::vector<std::string> problems = CheckStallKinds();
    if (gGrids.size() != gLevels.size())
        problems.push_back(StrFormat("grids.xml describes %d levels and levels.xml %d; only the first %d can be played",
                                     static_cast<int>(gGrids.size()), static_cast<int>(gLevels.size()),
                                     PlayableLevelCount()));
    for (int level = 0; level < PlayableLevelCount(); ++level) {
        std::vector<std::string> levelProblems = CheckLevel(level);
        problems.insert(problems.end(), levelProblems.begin(), levelProblems.end());
    }
    return problems;
}

std::vector<std::string> ReportGameDataProblems()
{
    const std::vector<std::string> problems = CheckGameData();
    LogMessage(StrFormat("Playable levels: %d", PlayableLevelCount()), true);
    std::string message;
    for (const std::string& problem : problems) {
        LogMessage(problem, true);
        message += (message.empty() ? "" : "\n") + problem;
    }
    if (!message.empty())
        ReportFatalError(message);
    return problems;
}
