#pragma once

#include <memory>
#include <string>

#include "game/data/StallData.h"
#include "game/level/ProblemList.h"
#include "simulation/GridItem.h"
#include "simulation/OrderProblems.h"

// A stall built from a stall kind of the game data: it stands on a former
// plot, shows the picture of its current upgrade level, adds that level's
// appeal to the grid, counts as owned for the goals and can be switched to
// another level of its kind.
class Stall : public GridItem {
public:
    const StallKindRecord& GetKind() const;
    const StallUpgradeRecord& GetUpgrade() const;
    int GetUpgradeIndex() const { return mUpgradeIndex; }
    // Whether the kind has a level of that index.
    bool HasUpgradeIndex(int index) const;
    // The price of a level of the kind; 0 for an index it does not have.
    int GetUpgradePrice(int index) const;
    // ["same_stall_upgrade"] for the current level, ["no_such_upgrade"] for
    // an index the kind does not have, else the cost problems of that level.
    ProblemList GetUpgradeProblems(int index) const;
    // Switches to another level of the kind: its appeal and ownership replace
    // the old level's, and its picture shows. An index the kind does not have
    // changes nothing.
    virtual void SetUpgrade(int index);
    // Called by the builder on the stall it has just put on the grid.
    virtual void FadeInChild() {}

    void AddedToGrid() override;
    void RemovedFromGrid() override;
    void FillInfo(Animator& panel) override;
    ProblemList GetBuildProblems() override;
    void AttachedToManager(WidgetManager* manager) override;

protected:
    // A kind's name starts at its first level, an upgrade's name at that
    // level; a name that is neither starts at the first level of the first
    // kind.
    explicit Stall(const std::string& name);

private:
    void FillUpgradeChoice(Animator& panel) const;
    void FillSequentialUpgrade(Animator& panel) const;
    void FillUpgradeList(Animator& panel) const;

    int mKind = 0;
    int mUpgradeIndex = 0;
};

// The stall a name makes: a band stand, drink stand or judging booth when
// the name holds their fixed name, else a food stall of that name. The
// caller sets its cell and adds it to the grid.
std::unique_ptr<Stall> CreateStall(const std::string& name);

Affordability CanAffordStall(const StallKindRecord& kind, int upgradeIndex);

// Empty, then "cannot_afford_stall" when the level costs more than the
// player has, then the office's worker key when no worker is idle.
ProblemList GetStallCostProblems(const StallKindRecord& kind, int upgradeIndex);
// The cost problems of the kind or upgrade of that name; "unknown_stall"
// alone for a name that "game.xml" does not describe.
ProblemList GetStallBuildProblems(const std::string& name);
// The kind, and the level within it, that a kind or upgrade name builds (as
// for a stall made under that name).
const StallKindRecord& GetStallKindOfName(const std::string& name);
const StallUpgradeRecord& GetStallUpgradeOfName(const std::string& name);
