/*
 * Reads "game.xml" with a Parser whose element handler adds commodities, stall kinds, their
 * upgrades and the goods of each upgrade to global tables. Each element attaches to the most
 * recently read stall or upgrade, in document order. The two flags record whether a stall and an
 * upgrade of that stall have been seen yet, so orphan elements are skipped.
 */
#include "game/data/GameStats.h"

#include "game/data/StallData.h"
#include "resources/ImageTable.h"
#include "resources/Parser.h"

namespace {

class GameStats : public Parser {
protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "commodity")
            ReadCommodity();
        else if (tag == "stall")
            ReadStall();
        else if (tag == "upgrade")
            ReadUpgrade();
        else if (tag == "input" || tag == "output")
            ReadGood(tag == "input");
    }

private:
    void ReadCommodity()
    {
        const std::string name = GetAttribute("name");
        // A commodity name that appears again overwrites the earlier price.
        gCommodityPrices[name] = CommodityPrice{name, GetIntAttribute("price")};
    }

    void ReadStall()
    {
        StallKindRecord& kind = gStallKinds.emplace_back();
        // The index is the kind's position in gStallKinds, counting kinds that were already held.
        kind.index = static_cast<int>(gStallKinds.size()) - 1;
        kind.name = GetAttribute("name");
        kind.rate = GetIntAttribute("rate");
        kind.sequentialUpgrades = GetBoolAttribute("sequential-upgrades");
        // The stall's own name maps to level 0 of its kind, the same level its first upgrade gets.
        gStallNameIndex[kind.name] = StallLevelRef{kind.index, 0};
        // Kept only as the default for this stall's upgrades that give no desirability of their
        // own.
        mStallDesirability = GetFloatAttribute("desirability");
        mHasStall = true;
        // Reset so that goods after a new stall, but before its first upgrade, are dropped rather
        // than added to the previous stall's last upgrade.
        mHasUpgrade = false;
    }

    void ReadUpgrade()
    {
        // An upgrade before any stall has no kind to belong to.
        if (!mHasStall)
            return;
        StallKindRecord& kind = gStallKinds.back();
        StallUpgradeRecord upgrade;
        upgrade.name = GetAttribute("name");
        upgrade.image = LookupImage(upgrade.name);
        upgrade.price = GetIntAttribute("price");
        upgrade.appeal = GetIntAttribute("appeal");
        upgrade.desirability = GetFloatAttributeOr("desirability", mStallDesirability);
        // The level is the upgrade's position before the push: the first upgrade is 0, the second
        // 1.
        gStallNameIndex[upgrade.name] = StallLevelRef{kind.index, static_cast<int>(kind.upgrades.size())};
        kind.upgrades.push_back(std::move(upgrade));
        mHasUpgrade = true;
    }

    // Inputs and outputs belong to the upgrade level they follow; before the
    // current stall's first level they have none.
    void ReadGood(bool isInput)
    {
        if (!mHasUpgrade)
            return;
        StallUpgradeRecord& upgrade = gStallKinds.back().upgrades.back();
        (isInput ? upgrade.inputs : upgrade.outputs).push_back(GetAttribute("name"));
    }

    bool mHasStall = false;
    bool mHasUpgrade = false;
    float mStallDesirability = 0.0f;
};

} // namespace

bool LoadGameStats(const std::string& path)
{
    GameStats reader;
    return reader.ParseXMLFile(path);
}
