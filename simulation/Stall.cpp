/*
 * Builds stall items from the game data's stall kinds. The constructor turns a name into a kind
 * and level through the name index, and kind lookups by index go through KindAt, so a missing kind
 * or one with no levels reads as an empty record instead of an out-of-range index. AddedToGrid and
 * RemovedFromGrid pair up the cell, the appeal and the ownership count. SetUpgrade runs them back
 * to back around the index change. The info panel offers either the next level or a list of
 * levels, as the kind's sequential flag says, and the free functions make a stall from a name and
 * check whether a level can be bought.
 */
#include "simulation/Stall.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/level/GoalTracker.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/ItemToolbar.h"
#include "simulation/ServiceStalls.h"

namespace {

// What a stall stands on when the game data has no kind for it: nothing to
// show, worth nothing, free.
const StallKindRecord& EmptyKind()
{
    // The one default level keeps upgrades[0] valid, so GetUpgrade still has a record to return
    // for a stall whose kind the data lacks.
    static const StallKindRecord kind{0, "", 0, false, {StallUpgradeRecord{}}};
    return kind;
}

// A name missing from the index gives a default-constructed reference.
StallLevelRef LevelOfName(const std::string& name)
{
    auto found = gStallNameIndex.find(name);
    return found == gStallNameIndex.end() ? StallLevelRef{} : found->second;
}

// Kinds with no levels are refused as well, because every caller indexes at least upgrades[0].
const StallKindRecord& KindAt(int index)
{
    if (index < 0 || index >= static_cast<int>(gStallKinds.size()) || gStallKinds[index].upgrades.empty())
        return EmptyKind();
    return gStallKinds[index];
}

// Placement reports +1 and removal -1, so a stall's ownership count returns to zero once it leaves
// the grid; without a tracker nothing is counted.
void ReportOwnership(GoalTracker* tracker, const std::string& upgrade, int amount)
{
    if (tracker != nullptr)
        tracker->ReportEvent(GoalEvent{"own", upgrade, "stall", amount});
}

} // namespace

Stall::Stall(const std::string& name) : GridItem(name, name + "_stall_info", false)
{
    EnableHoverPanel();
    const StallLevelRef level = LevelOfName(name);
    mKind = level.kind;
    // mKind must be set first, because HasUpgradeIndex checks against GetKind, which reads mKind.
    // An index the kind lacks falls back to level 0, so GetUpgrade indexes a level the kind has.
    mUpgradeIndex = HasUpgradeIndex(level.upgrade) ? level.upgrade : 0;
    SetPicture(GetUpgrade().image);
}

const StallKindRecord& Stall::GetKind() const
{
    return KindAt(mKind);
}

const StallUpgradeRecord& Stall::GetUpgrade() const
{
    // Relies on mUpgradeIndex being in range for the kind; only the constructor and SetUpgrade
    // change it, and both check the range.
    return GetKind().upgrades[mUpgradeIndex];
}

bool Stall::HasUpgradeIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(GetKind().upgrades.size());
}

int Stall::GetUpgradePrice(int index) const
{
    return HasUpgradeIndex(index) ? GetKind().upgrades[index].price : 0;
}

ProblemList Stall::GetUpgradeProblems(int index) const
{
    // The current level is checked first, so picking it reports that it is already owned instead
    // of listing its cost problems.
    if (index == mUpgradeIndex)
        return {problem_keys::kSameStallUpgrade};
    if (!HasUpgradeIndex(index))
        return {problem_keys::kNoSuchUpgrade};
    return GetStallCostProblems(GetKind(), index);
}

void Stall::SetUpgrade(int index)
{
    if (!HasUpgradeIndex(index))
        return;
    // The old level's appeal and ownership go, a plot stands for a moment,
    // and the new level's take their place.
    RemovedFromGrid();
    // The index may change only between these two calls: RemovedFromGrid reads the old level's
    // appeal and name, and AddedToGrid reads the new one's. Going from a level of appeal 5 to one
    // of appeal 8 moves the grid's appeal by -5 and then +8, a net +3, and moves one owned stall
    // from the old name to the new.
    mUpgradeIndex = index;
    AddedToGrid();
    ChangePicture(GetUpgrade().image);
    if (GoalTracker* tracker = GetGoalTracker())
        tracker->ReportEvent(GoalEvent{"buy", GetUpgrade().name, "stall", 1});
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RefreshItem(mId);
}

void Stall::AddedToGrid()
{
    GridItem::AddedToGrid();
    LogMessage(StrFormat("Created stall %s at %s", GetUpgrade().name.c_str(), FormatAddress(this).c_str()), true);
    if (Grid* grid = GetGrid()) {
        // The grid notes the stall on its cell; RestorePlot in RemovedFromGrid puts the plot back
        // there.
        grid->PlaceStall(GetCell().x, GetCell().y, this);
        grid->ChangeAppeal(GetUpgrade().appeal);
    }
    ReportOwnership(GetGoalTracker(), GetUpgrade().name, 1);
}

void Stall::RemovedFromGrid()
{
    LogMessage(StrFormat("Removed stall %s at %s", GetUpgrade().name.c_str(), FormatAddress(this).c_str()), true);
    if (Grid* grid = GetGrid()) {
        grid->RestorePlot(GetCell().x, GetCell().y, this);
        grid->ChangeAppeal(-GetUpgrade().appeal);
    }
    ReportOwnership(GetGoalTracker(), GetUpgrade().name, -1);
    // The base call comes last here and first in AddedToGrid, so the stall's own grid work sits
    // inside the base class's.
    GridItem::RemovedFromGrid();
}

void Stall::AttachedToManager(WidgetManager* manager)
{
    PlaceSelfOnCell();
    GridItem::AttachedToManager(manager);
    SetZOrder(GetCellKey(GetCell().x, GetCell().y - 1, true) + 1);
    AddFrontOverlay();
    // Persons use a stall from two rows below its cell.
    SetApproachCell({GetCell().x, GetCell().y + 2});
}

ProblemList Stall::GetBuildProblems()
{
    return GetStallBuildProblems(GetUpgrade().name);
}

// --- the information panel ---

void Stall::FillInfo(Animator& panel)
{
    GridItem::FillInfo(panel);
    panel.SetVariable("stall-name", GetUpgrade().name);
    panel.SetVariable("stall-craft", "0");
    panel.SetVariable("sequential-upgrades", GetKind().sequentialUpgrades ? "1" : "0");
    FillUpgradeChoice(panel);
}

void Stall::FillUpgradeChoice(Animator& panel) const
{
    if (GetKind().sequentialUpgrades)
        FillSequentialUpgrade(panel);
    else
        FillUpgradeList(panel);
}

// Only the next level can be bought, while it is enabled in the level.
void Stall::FillSequentialUpgrade(Animator& panel) const
{
    const std::vector<StallUpgradeRecord>& upgrades = GetKind().upgrades;
    const Grid* grid = GetGrid();
    int end = mUpgradeIndex + 1;
    // The scan runs on while levels are enabled, but only whether it got past the next level
    // matters. With 4 levels, current level 1 and level 2 enabled, end reaches at least 3 and
    // level 2 is offered; with level 2 disabled, end stays 2 and nothing is offered. Without a
    // grid every level counts as enabled.
    while (end < static_cast<int>(upgrades.size()) && (grid == nullptr || grid->IsFeatureEnabled(upgrades[end].name)))
        ++end;
    const bool hasUpgrade = mUpgradeIndex + 1 < end;
    panel.SetVariable("stall-has-upgrade", hasUpgrade ? "1" : "0");
    if (!hasUpgrade)
        return;
    panel.SetVariable("stall-next-upgrade-level", mUpgradeIndex + 1);
    panel.SetVariable("stall-next-upgrade", upgrades[mUpgradeIndex + 1].name);
}

// Any level can be bought: the list runs to the last level enabled in the
// level, each row saying whether it can be bought now.
void Stall::FillUpgradeList(Animator& panel) const
{
    const std::vector<StallUpgradeRecord>& upgrades = GetKind().upgrades;
    const Grid* grid = GetGrid();
    int enabled = 0;
    int last = 0;
    // Counts the enabled levels and remembers the last one. With 4 levels of which 0 and 2 are
    // enabled, enabled is 2 and last is 2, so three rows (0 to 2) are shown. A single enabled
    // level offers no choice, so the list needs at least two.
    for (int k = 0; k < static_cast<int>(upgrades.size()); ++k) {
        if (grid == nullptr || grid->IsFeatureEnabled(upgrades[k].name)) {
            ++enabled;
            last = k;
        }
    }
    panel.SetVariable("stall-has-upgrade", enabled > 1 ? "1" : "0");
    if (enabled <= 1)
        return;
    panel.SetVariable("stall-upgrades", last + 1);
    for (int k = 0; k <= last; ++k) {
        panel.SetVariable(StrFormat("upgrade-%d", k), upgrades[k].name);
        // GetUpgradeProblems marks the current level's row as disabled, as well as any row the
        // player cannot pay for.
        panel.SetVariable(StrFormat("upgrade-%d-disabled", k), GetUpgradeProblems(k).empty() ? "0" : "1");
    }
}

// --- the factory and the purchase checks ---

std::unique_ptr<Stall> CreateStall(const std::string& name)
{
    switch (StallFamilyOf(name)) {
    case StallFamily::Band: return std::make_unique<Band>();
    case StallFamily::DrinkStand: return std::make_unique<DrinkStand>();
    case StallFamily::JudgingBooth: return std::make_unique<JudgingBooth>();
    // A Food family, like any family the switch does not list, makes a food stall under that name.
    case StallFamily::Food: break;
    }
    return std::make_unique<FoodStall>(name);
}

Affordability CanAffordStall(const StallKindRecord& kind, int upgradeIndex)
{
    const bool known = upgradeIndex >= 0 && upgradeIndex < static_cast<int>(kind.upgrades.size());
    // An index the kind lacks is priced at 0, so that CanAffordPrice still fills the rest of the
    // result. For index 5 of a kind with 3 levels, the price checked is 0, and affordable is then
    // forced to false.
    Affordability result = CanAffordPrice(known ? kind.upgrades[upgradeIndex].price : 0);
    // A level the kind does not have cannot be bought at any price.
    result.affordable = result.affordable && known;
    return result;
}

ProblemList GetStallCostProblems(const StallKindRecord& kind, int upgradeIndex)
{
    return GetPurchaseProblems(CanAffordStall(kind, upgradeIndex), problem_keys::kCannotAffordStall);
}

ProblemList GetStallBuildProblems(const std::string& name)
{
    // A name the game data lacks would build, and charge for, the first kind.
    if (!gStallNameIndex.contains(name))
        return {problem_keys::kUnknownStall};
    // The name is in the index at this point, so the reference comes from the game data and not
    // from the default.
    const StallLevelRef level = LevelOfName(name);
    return GetStallCostProblems(KindAt(level.kind), level.upgrade);
}

const StallKindRecord& GetStallKindOfName(const std::string& name)
{
    return KindAt(LevelOfName(name).kind);
}

const StallUpgradeRecord& GetStallUpgradeOfName(const std::string& name)
{
    const StallLevelRef level = LevelOfName(name);
    const StallKindRecord& kind = KindAt(level.kind);
    const bool known = level.upgrade >= 0 && level.upgrade < static_cast<int>(kind.upgrades.size());
    // An upgrade index the kind lacks reads as level 0, the same fallback the Stall constructor
    // uses.
    return kind.upgrades[known ? level.upgrade : 0];
}
