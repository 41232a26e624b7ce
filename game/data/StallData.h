#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Image;

// What can be built and sold, as "game.xml" describes it. Filled once on the
// loading thread, read-only afterwards.

// One level of a stall kind; the first level of a kind is its base.
struct StallUpgradeRecord {
    std::string name;
    // The image-table entry under exactly this name; null when there is none.
    std::shared_ptr<Image> image;
    int price = 0;
    int appeal = 0;
    float desirability = 0.0f;
    std::vector<std::string> inputs;  // commodities a batch uses, one of each
    std::vector<std::string> outputs; // commodities a batch makes, one of each
};

struct StallKindRecord {
    int index = 0; // position in gStallKinds
    std::string name;
    int rate = 0; // update steps a batch takes to craft
    bool sequentialUpgrades = false;
    std::vector<StallUpgradeRecord> upgrades;
};

// A kind's own name finds its base level; an upgrade's name finds that level.
struct StallLevelRef {
    int kind = 0;
    int upgrade = 0;

    bool operator==(const StallLevelRef&) const = default;
};
using StallNameIndex = std::map<std::string, StallLevelRef>;

struct CommodityPrice {
    std::string name;
    int price = 0; // whole money units, before any judging bonus
};
using CommodityPrices = std::map<std::string, CommodityPrice>;

extern std::vector<StallKindRecord> gStallKinds;
extern StallNameIndex gStallNameIndex;
extern CommodityPrices gCommodityPrices;

// The four kinds of stall a kind's name makes: a name holding "bandstand",
// "drinkstand" or "judgingbooth" anywhere (tested in that order) is that
// special stall; every other name is a stall that crafts and sells goods.
enum class StallFamily { Food, Band, DrinkStand, JudgingBooth };
StallFamily StallFamilyOf(const std::string& name);
// The name a band stand, drink stand or judging booth is always built under;
// empty for a food stall, which is built under the name asked for.
std::string FixedStallName(StallFamily family);
// The level a stall made under the name starts at: the named kind's first
// level or the named upgrade, but a band stand, drink stand or judging booth
// is built under its fixed name, so at its kind's first level. A name that
// "game.xml" does not describe gives the first kind's first level.
StallLevelRef BuiltStallLevel(const std::string& name);

// Empties the three tables.
void ClearStallData();
