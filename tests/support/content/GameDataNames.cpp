/*
 * Lists every name the game data tables ask the content for, each with where it is asked. That
 * covers stall kinds with their upgrades, commodity prices, the level layouts, and the levels with
 * their goals. The list keeps repeats and the order of asking. MissingFrom later checks each kind
 * and name once and reports the first asker.
 */
#include "tests/support/content/GameDataNames.h"

#include <string>

#include "app/StringUtils.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "game/data/StallData.h"

namespace {

using Names = std::vector<AskedName>;

void Add(Names& names, NameKind kind, const std::string& name, const std::string& askedBy)
{
    names.push_back({kind, name, askedBy});
}

void AddStallNames(Names& names)
{
    for (const StallKindRecord& kind : gStallKinds) {
        const std::string where = "game.xml, stall " + kind.name;
        Add(names, NameKind::Text, kind.name, where);
        // Only food stalls ask for a server script, named after the stall with "_server" added: a
        // food stall "soup" asks for script "soup_server".
        if (StallFamilyOf(kind.name) == StallFamily::Food)
            Add(names, NameKind::Script, kind.name + "_server", where);
        for (const StallUpgradeRecord& upgrade : kind.upgrades) {
            Add(names, NameKind::Image, upgrade.name, where);
            Add(names, NameKind::Text, upgrade.name, where);
            // Each upgrade asks for an image and a title text under its own name, and an info text
            // under that name with "_info".
            Add(names, NameKind::Text, upgrade.name + "_info", where);
        }
    }
    for (const auto& [name, price] : gCommodityPrices) {
        Add(names, NameKind::Image, name, "game.xml, commodity " + name);
        Add(names, NameKind::Text, name, "game.xml, commodity " + name);
    }
}

void AddLayoutNames(Names& names)
{
    for (size_t level = 0; level < gGrids.size(); ++level) {
        const std::string& background = gGrids[level].background;
        // Askers count levels from 1, so index 0 shows as "grids.xml, level 1".
        const std::string where = StrFormat("grids.xml, level %d", static_cast<int>(level) + 1);
        Add(names, NameKind::Image, background, where);
        // The background name is asked for as image, script and text at once. Three more images
        // follow, one per tier, such as "<background>_gold".
        Add(names, NameKind::Script, background, where);
        Add(names, NameKind::Text, background, where);
        for (const char* tier : {"_outline", "_silver", "_gold"})
            Add(names, NameKind::Image, background + tier, where);
    }
}

void AddGoalNames(Names& names, int level, const LevelRecord& record, const std::string& where)
{
    for (size_t goal = 0; goal < record.goals.size(); ++goal) {
        const GoalRecord& goalRecord = record.goals[goal];
        const std::string goalWhere = where + StrFormat(", goal %d", static_cast<int>(goal) + 1);
        // A goal with no template key asks for no template text.
        if (!GoalTemplateKey(goalRecord).empty())
            Add(names, NameKind::Text, GoalTemplateKey(goalRecord), goalWhere);
        // Every goal asks for both the long and the short form of its item text.
        for (const bool shortForm : {false, true})
            Add(names, NameKind::Text, GoalItemKey(goalRecord, shortForm), goalWhere);
        if (!goalRecord.requiredGoals.empty())
            Add(names, NameKind::Text, StrFormat("newgoal_%d_%d", level + 1, static_cast<int>(goal) + 1), goalWhere);
    }
}

void AddLevelNames(Names& names)
{
    for (size_t index = 0; index < gLevels.size(); ++index) {
        const int level = static_cast<int>(index);
        const LevelRecord& record = gLevels[index];
        const std::string where = StrFormat("levels.xml, level %d", level + 1);
        Add(names, NameKind::Image, record.introIcon, where);
        for (const char* text : {"intro", "complete", "expert", "fail"})
            Add(names, NameKind::Text, StrFormat("level%d_%s", level, text), where);
        AddGoalNames(names, level, record, where);
        // Each disabled feature is checked as a feature name, so a misspelt one shows up as
        // missing.
        for (const std::string& feature : record.disabledFeatures)
            Add(names, NameKind::Feature, feature, where);
    }
}

} // namespace

// Stalls come first, then layouts, then levels. Since MissingFrom keeps the first asker, this
// order decides which place is reported for a name asked in two.
std::vector<AskedName> NamesOfGameData()
{
    Names names;
    AddStallNames(names);
    AddLayoutNames(names);
    AddLevelNames(names);
    return names;
}
