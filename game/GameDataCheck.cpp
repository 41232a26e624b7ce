/*
 * Checks the loaded game data (stall kinds, commodity prices, grids and level rules) and turns
 * each fault into a readable message naming its file. CheckStallKinds and CheckLevel gather
 * messages per stall kind and per level, and a level counts as playable exactly when CheckLevel
 * returns none; the playable-level helpers recompute that on every call. ReviewGameData joins both
 * over every level both files describe. ReportGameDataProblems makes zero playable levels a fatal
 * error and otherwise hands each message to the content problem list. Goal checks ask a
 * LevelReach, built from the level's grid and rules, what the level can make or hold.
 */
#include "game/GameDataCheck.h"

#include <algorithm>
#include <set>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/LevelReach.h"
#include "game/data/LevelData.h"
#include "game/data/StallData.h"
#include "resources/ContentProblems.h"
#include "resources/FatalErrorReport.h"
#include "simulation/LayoutCheck.h"

namespace {

using Problems = std::vector<std::string>;

// The features the play field asks about besides the stall levels.
const std::set<std::string> kFieldFeatures = {"trash",     "trashcan", "drinkstand",  "thirst",
                                              "customers", "timer",    "time-warning"};

// For each kind of goal that play counts, the attribute that names what it
// counts; "cash" goals follow the money and "do" goals nothing at all.
bool CountsCategory(const std::string& kind, const std::string& category)
{
    // Only these four kinds count anything; every other pair, including any "cash" or "do" goal,
    // gives false. Example: ("own", "worker") is true, ("sell", "stall") false.
    if (kind == "sell")
        return category == "commodity";
    if (kind == "buy")
        return category == "stall";
    if (kind == "own")
        return category == "stall" || category == "worker";
    if (kind == "achieve")
        return category == "type";
    return false;
}

// Play names stall levels, never their kinds: in the goal events it reports
// and in the features it asks about.
bool IsStallLevelName(const std::string& name)
{
    // True when any upgrade level of any kind has this name; a kind's own name matches only if one
    // of its levels shares it.
    return std::any_of(gStallKinds.begin(), gStallKinds.end(), [&name](const StallKindRecord& kind) {
        return std::any_of(kind.upgrades.begin(), kind.upgrades.end(),
                           [&name](const StallUpgradeRecord& upgrade) { return upgrade.name == name; });
    });
}

// A kind's name that no level shares ("drinkstand" may name both).
bool IsOnlyAStallKindName(const std::string& name)
{
    const bool kind = std::any_of(gStallKinds.begin(), gStallKinds.end(),
                                  [&name](const StallKindRecord& record) { return record.name == name; });
    return kind && !IsStallLevelName(name);
}

// Gathers every problem of one stall kind; its messages are also reused by CheckKindsInPlay to
// flag levels that use a damaged kind.
Problems StallKindProblems(const StallKindRecord& kind)
{
    Problems problems;
    const char* name = kind.name.c_str();
    // A food stall's crafting progress is its timer over the rate.
    if (kind.rate <= 0 && StallFamilyOf(kind.name) == StallFamily::Food)
        problems.push_back(StrFormat("Stall \"%s\" in game.xml has rate %d; it needs a rate above 0", name, kind.rate));
    if (kind.upgrades.empty())
        problems.push_back(StrFormat("Stall \"%s\" in game.xml has no upgrade levels", name));
    // Sets, so a good used by several levels, or as both input and output, is reported once per
    // kind, in sorted order.
    std::set<std::string> unpriced;
    std::set<std::string> givenAway;
    for (const StallUpgradeRecord& upgrade : kind.upgrades) {
        if (upgrade.price < 0)
            problems.push_back(StrFormat("Stall \"%s\" in game.xml: level \"%s\" has price %d; it needs a price of "
                                         "0 or more",
                                         name, upgrade.name.c_str(), upgrade.price));
        for (const auto* goods : {&upgrade.inputs, &upgrade.outputs})
            for (const std::string& good : *goods)
                if (gCommodityPrices.count(good) == 0)
                    unpriced.insert(good);
        // Only outputs that do have a price are checked here; unpriced ones are already in the set
        // above.
        for (const std::string& good : upgrade.outputs) {
            const auto price = gCommodityPrices.find(good);
            if (price != gCommodityPrices.end() && price->second.price <= 0)
                givenAway.insert(good);
        }
    }
    for (const std::string& good : unpriced)
        problems.push_back(
            StrFormat("Stall \"%s\" in game.xml uses commodity \"%s\", which has no price", name, good.c_str()));
    for (const std::string& good : givenAway)
        problems.push_back(StrFormat("Stall \"%s\" in game.xml sells commodity \"%s\" at price %d; it needs a price "
                                     "above 0",
                                     name, good.c_str(), gCommodityPrices[good].price));
    return problems;
}

// Reduces any place record with x and y to the cell points CheckLayout takes.
template <typename Place>
std::vector<CellPoint> CellsOf(const std::vector<Place>& places)
{
    std::vector<CellPoint> cells;
    for (const Place& place : places)
        cells.push_back({place.x, place.y});
    return cells;
}

void CheckLayoutOf(int number, const GridRecord& grid, Problems& problems)
{
    // A zero column count means no cell map was built, so CheckLayout is skipped and one message
    // gives the allowed range instead.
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

void CheckStallNames(int number, const GridRecord& grid, Problems& problems)
{
    // One message per unknown place, so a name placed twice is reported twice.
    for (const StallPlace& place : grid.stallPlaces)
        if (gStallNameIndex.count(place.name) == 0)
            problems.push_back(StrFormat("Level %d in grids.xml places stall \"%s\", which game.xml does not describe",
                                         number, place.name.c_str()));
}

void CheckRules(int number, const LevelRecord& level, Problems& problems)
{
    if (level.time <= 0)
        problems.push_back(StrFormat("Level %d in levels.xml has time %d; it needs a time above 0", number, level.time));
    // Expert time is compared with time only when both are positive, so a bad time does not also
    // give a comparison message. Example: time 60, expert 90 gives "expert time 90, more than its
    // time 60".
    if (level.expert <= 0)
        problems.push_back(StrFormat("Level %d in levels.xml has expert time %d; it needs an expert time above 0",
                                     number, level.expert));
    else if (level.time > 0 && level.expert > level.time)
        problems.push_back(StrFormat("Level %d in levels.xml has expert time %d, more than its time %d", number,
                                     level.expert, level.time));
    if (level.cash < 0)
        problems.push_back(StrFormat("Level %d in levels.xml starts with cash %d; it needs 0 or more", number,
                                     level.cash));
    if (level.workers < 0)
        problems.push_back(StrFormat("Level %d in levels.xml starts with %d workers; it needs 0 or more", number,
                                     level.workers));
    // Known names pass; an unknown name that is only a kind's name gets a message pointing to
    // level names, any other unknown name the general one.
    for (const std::string& feature : level.disabledFeatures) {
        if (IsKnownFeature(feature))
            continue;
        if (IsOnlyAStallKindName(feature))
            problems.push_back(StrFormat("Level %d in levels.xml disables \"%s\", a stall kind of game.xml, which "
                                         "switches nothing off: its levels are switched off by their own names",
                                         number, feature.c_str()));
        else
            problems.push_back(StrFormat("Level %d in levels.xml disables \"%s\", which is neither a stall level of "
                                         "game.xml nor a feature",
                                         number, feature.c_str()));
    }
}

// The kinds a level places at its start or lets the player build: every kind
// whose base level its "disable" list does not name.
std::set<int> KindsInPlay(const GridRecord& grid, const LevelRecord& level)
{
    // Two sources: kinds of the stalls the grid places (unknown names skipped), and every kind
    // whose base name is not disabled. Example: a kind with levels "cart" and "kiosk" stays in
    // play unless "cart" is disabled; disabling "kiosk" alone leaves it in.
    std::set<int> kinds;
    for (const StallPlace& place : grid.stallPlaces) {
        const auto found = gStallNameIndex.find(place.name);
        if (found != gStallNameIndex.end())
            kinds.insert(found->second.kind);
    }
    for (const StallKindRecord& kind : gStallKinds) {
        // A kind without upgrade levels falls back to its own name as its base.
        const std::string& baseName = kind.upgrades.empty() ? kind.name : kind.upgrades.front().name;
        if (level.disabledFeatures.count(baseName) == 0)
            kinds.insert(kind.index);
    }
    return kinds;
}

std::string QuotedList(const std::set<std::string>& names)
{
    // Builds "\"a\", \"b\"" in the set's sorted order; an empty set gives an empty string.
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

// Why a good the goal names can never be sold in the level; empty when it can.
std::string UnmakeableGood(const GoalRecord& goal, const LevelReach& reach)
{
    const std::string& good = goal.name;
    // A name equal to the category means any commodity, which skips the price lookup below.
    const std::string what = good == goal.category ? std::string("any commodity") : "commodity \"" + good + "\"";
    if (good != goal.category && gCommodityPrices.count(good) == 0)
        return what + ", which game.xml does not describe";
    // Order of answers: undescribed good, then empty when reachable, then no maker at all, else
    // the inputs no stall of the level provides.
    if (reach.CanMake(good))
        return {};
    if (!reach.HasMakerOf(good))
        return what + ", which no stall of the level makes";
    return what + ", whose stalls need what no stall of the level makes: " + QuotedList(reach.MissingInputsOf(good));
}

// What the named thing of a goal must be for play ever to report it.
std::string UnknownNameOf(const GoalRecord& goal, const LevelReach& reach)
{
    const std::string& name = goal.name;
    // Commodity goals take their own path; all other categories settle on names alone or on stall
    // reach.
    if (goal.category == "commodity")
        return UnmakeableGood(goal, reach);
    if (name == goal.category)
        return {}; // "any"
    if (goal.category == "stall") {
        if (IsOnlyAStallKindName(name))
            return "stall \"" + name + "\", a stall kind of game.xml, which play never counts: it counts the kind's "
                   "levels by their own names";
        if (gStallNameIndex.count(name) == 0)
            return "stall \"" + name + "\", which game.xml does not describe";
        if (!reach.CanHaveStallLevel(name))
            return "stall \"" + name + "\", which the level neither places nor lets the player build or upgrade to";
        return {};
    }
    // Only "worker" and "type" goals reach here after CountsCategory; a worker goal must name
    // "worker" and a type goal "customer".
    const std::string counted = goal.category == "worker" ? "worker" : "customer";
    return name == counted ? std::string() : goal.category + " \"" + name + "\", which play never counts";
}

// One goal on its own: whether play can ever count it to its end.
void CheckGoal(int number, int goalNumber, const GoalRecord& goal, bool laterCash, const LevelReach& reach,
               Problems& problems)
{
    // Goal numbers in messages are 1-based, as the caller passes goalNumber.
    const std::string where = StrFormat("Level %d in levels.xml: goal %d", number, goalNumber);
    // Cash goals need a positive amount and only the first one in the level is followed; nothing
    // else applies to them.
    if (goal.kind == "cash") {
        if (goal.amount <= 0)
            problems.push_back(StrFormat("%s asks for cash %d; it needs an amount above 0", where.c_str(), goal.amount));
        if (laterCash)
            problems.push_back(where + " is a second \"cash\" goal; only the first one is followed");
        return;
    }
    if (goal.kind == "do") {
        problems.push_back(where + " is a \"do\" goal, which nothing in play completes");
        return;
    }
    // A category the kind never counts ends the checks, since the name checks below assume a
    // counted pair.
    if (!CountsCategory(goal.kind, goal.category)) {
        problems.push_back(StrFormat("%s is a \"%s\" goal naming a %s, which such goals never count", where.c_str(),
                                     goal.kind.c_str(), goal.category.c_str()));
        return;
    }
    const std::string unknown = UnknownNameOf(goal, reach);
    if (!unknown.empty())
        problems.push_back(where + " names " + unknown);
    // An own-stall goal asking for more stalls than the layout has places for can never finish.
    if (goal.kind == "own" && goal.category == "stall" && goal.quantity > reach.StallRoom())
        problems.push_back(StrFormat("%s asks to own %d stalls, but its layout in grids.xml has room for %d",
                                     where.c_str(), goal.quantity, reach.StallRoom()));
    // An amount without a quantity counts nothing: reached at the first event.
    if (goal.quantity < 0 || (goal.quantity == 0 && goal.amount <= 0))
        problems.push_back(StrFormat("%s counts to %d; it needs a quantity above 0", where.c_str(), goal.quantity));
}

// Goals show once the goals they require are reached: a goal whose
// requirements wait, one way round or another, on itself never shows. A
// requirement of a goal the level lacks, or of the goal itself, has its
// own message and is passed over here.
std::vector<bool> GoalsThatCanShow(const std::vector<GoalRecord>& goals)
{
    // Repeats passes until one marks nothing: a goal is marked when each requirement is out of
    // range, itself, or already marked. Example: goal 0 requires 1 and 1 requires 0, so neither is
    // marked; a goal 2 requiring 0 stays unmarked too. At most count + 1 passes run.
    const int count = static_cast<int>(goals.size());
    std::vector<bool> canShow(goals.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (int goal = 0; goal < count; ++goal) {
            if (canShow[static_cast<size_t>(goal)])
                continue;
            const std::vector<int>& required = goals[static_cast<size_t>(goal)].requiredGoals;
            const bool ready = std::all_of(required.begin(), required.end(), [&](int other) {
                return other < 0 || other >= count || other == goal || canShow[static_cast<size_t>(other)];
            });
            if (ready)
                canShow[static_cast<size_t>(goal)] = changed = true;
        }
    }
    return canShow;
}

void CheckGoals(int number, const GridRecord& grid, const LevelRecord& level, Problems& problems)
{
    const int goalCount = static_cast<int>(level.goals.size());
    for (int goal = 0; goal < goalCount; ++goal)
        for (const int required : level.goals[static_cast<size_t>(goal)].requiredGoals) {
            // Requirements are 0-based indices; a stored -1 prints as "goal 0".
            if (required < 0 || required >= goalCount)
                problems.push_back(StrFormat("Level %d in levels.xml: goal %d requires goal %d, which the level "
                                             "does not have",
                                             number, goal + 1, required + 1));
            else if (required == goal)
                problems.push_back(StrFormat("Level %d in levels.xml: goal %d requires itself", number, goal + 1));
        }
    const std::vector<bool> canShow = GoalsThatCanShow(level.goals);
    for (int goal = 0; goal < goalCount; ++goal)
        if (!canShow[static_cast<size_t>(goal)])
            problems.push_back(StrFormat("Level %d in levels.xml: goal %d never shows: the goals it requires wait "
                                         "on it",
                                         number, goal + 1));
    // One LevelReach serves every goal of the level.
    const LevelReach reach(grid, level);
    bool cashSeen = false;
    for (int goal = 0; goal < goalCount; ++goal) {
        const GoalRecord& record = level.goals[static_cast<size_t>(goal)];
        // laterCash is true only for a cash goal after an earlier one. Example: goals cash, sell,
        // cash: only the third gets the second-cash message.
        CheckGoal(number, goal + 1, record, record.kind == "cash" && cashSeen, reach, problems);
        cashSeen = cashSeen || record.kind == "cash";
    }
}

void CheckKindsInPlay(int number, const GridRecord& grid, const LevelRecord& level, Problems& problems)
{
    for (const int kind : KindsInPlay(grid, level)) {
        // Kind indices from gStallNameIndex that fall outside gStallKinds are skipped rather than
        // read.
        if (kind < 0 || kind >= static_cast<int>(gStallKinds.size()))
            continue;
        const StallKindRecord& record = gStallKinds[static_cast<size_t>(kind)];
        // Only one summary line per damaged kind in play; the details come from CheckStallKinds.
        if (!StallKindProblems(record).empty())
            problems.push_back(StrFormat("Level %d uses stall \"%s\", whose data in game.xml is damaged", number,
                                         record.name.c_str()));
    }
}

std::string JoinLines(const Problems& lines)
{
    std::string text;
    // Joins with newlines between lines, none at the end; no lines give an empty string.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

Problems CheckStallKinds()
{
    Problems problems;
    for (const StallKindRecord& kind : gStallKinds) {
        Problems kindProblems = StallKindProblems(kind);
        problems.insert(problems.end(), kindProblems.begin(), kindProblems.end());
    }
    return problems;
}

Problems CheckLevel(int level)
{
    // An index outside the playable range yields one 1-based message, so IsLevelPlayable is false
    // for it.
    if (level < 0 || level >= PlayableLevelCount())
        return {StrFormat("Level %d is not described by both grids.xml and levels.xml", level + 1)};
    const GridRecord& grid = gGrids[static_cast<size_t>(level)];
    const LevelRecord& rules = gLevels[static_cast<size_t>(level)];
    // Levels are numbered from 1 where people read them.
    const int number = level + 1;
    Problems problems;
    // The order of these calls sets the order of the level's messages.
    CheckLayoutOf(number, grid, problems);
    CheckStallNames(number, grid, problems);
    CheckRules(number, rules, problems);
    CheckGoals(number, grid, rules, problems);
    CheckKindsInPlay(number, grid, rules, problems);
    return problems;
}

bool IsKnownFeature(const std::string& name)
{
    // Field features plus every stall level name; kind names are known only when a level shares
    // them.
    return kFieldFeatures.count(name) != 0 || IsStallLevelName(name);
}

int PlayableLevelCount()
{
    // Only levels described by both files can be played; extra entries in either are ignored.
    return static_cast<int>(std::min(gGrids.size(), gLevels.size()));
}

bool IsLevelPlayable(int level)
{
    // Reruns every check of the level, so the searches below cost one CheckLevel per level they
    // examine.
    return CheckLevel(level).empty();
}

int LastPlayableLevel()
{
    // Searches from the last level down; -1 when no level is playable.
    for (int level = PlayableLevelCount() - 1; level >= 0; --level)
        if (IsLevelPlayable(level))
            return level;
    return -1;
}

int NextPlayableLevel(int level)
{
    // The start is clamped to 0, so any negative level searches from the first. Example: level -5
    // starts at 0, level 2 at 3; -1 when none follows.
    for (int next = std::max(level + 1, 0); next < PlayableLevelCount(); ++next)
        if (IsLevelPlayable(next))
            return next;
    return -1;
}

namespace {

// Every problem of the game data, each level checked once, and how many
// levels have none.
Problems ReviewGameData(int& playableLevels)
{
    Problems problems = CheckStallKinds();
    // Mismatched counts are reported, but the levels up to the smaller count are still checked.
    if (gGrids.size() != gLevels.size())
        problems.push_back(StrFormat("grids.xml describes %d levels and levels.xml %d; only the first %d can be played",
                                     static_cast<int>(gGrids.size()), static_cast<int>(gLevels.size()),
                                     PlayableLevelCount()));
    // Counts levels with no problems, which is how many levels IsLevelPlayable accepts.
    playableLevels = 0;
    for (int level = 0; level < PlayableLevelCount(); ++level) {
        Problems levelProblems = CheckLevel(level);
        playableLevels += levelProblems.empty() ? 1 : 0;
        problems.insert(problems.end(), levelProblems.begin(), levelProblems.end());
    }
    return problems;
}

} // namespace

Problems CheckGameData()
{
    // Only the messages are wanted here; the count is dropped.
    int playable = 0;
    return ReviewGameData(playable);
}

bool ReportGameDataProblems()
{
    int playable = 0;
    const Problems problems = ReviewGameData(playable);
    // With nothing playable, every message, or a note that the files describe no level, goes into
    // one fatal error and false is returned; otherwise the count is logged and each problem
    // reported.
    if (playable == 0) {
        ReportFatalError("No level of the game can be played.\n" +
                         (problems.empty() ? std::string("levels.xml and grids.xml describe none.")
                                           : JoinLines(problems)));
        return false;
    }
    LogMessage(StrFormat("Playable levels: %d", playable), true);
    for (const std::string& problem : problems)
        ContentProblems().Report(problem);
    return true;
}
