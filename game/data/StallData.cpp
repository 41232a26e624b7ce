/*
 * Holds the stall and price tables, and maps a stall name to its family and to the level it is
 * built at. The family is found by substring, so a special stall is looked up under its fixed name
 * rather than the name asked for.
 */
#include "game/data/StallData.h"

std::vector<StallKindRecord> gStallKinds;
StallNameIndex gStallNameIndex;
CommodityPrices gCommodityPrices;

StallFamily StallFamilyOf(const std::string& name)
{
    // The order decides ties, so a name holding both "bandstand" and "drinkstand" is a Band.
    for (const StallFamily family : {StallFamily::Band, StallFamily::DrinkStand, StallFamily::JudgingBooth})
        if (name.find(FixedStallName(family)) != std::string::npos)
            return family;
    return StallFamily::Food;
}

std::string FixedStallName(StallFamily family)
{
    switch (family) {
    case StallFamily::Band: return "bandstand";
    case StallFamily::DrinkStand: return "drinkstand";
    case StallFamily::JudgingBooth: return "judgingbooth";
    case StallFamily::Food: break;
    }
    return {};
}

StallLevelRef BuiltStallLevel(const std::string& name)
{
    const StallFamily family = StallFamilyOf(name);
    // For example, "big_bandstand" looks up "bandstand". A missing entry gives a default ref,
    // which is kind 0, upgrade 0.
    const auto found = gStallNameIndex.find(family == StallFamily::Food ? name : FixedStallName(family));
    return found == gStallNameIndex.end() ? StallLevelRef{} : found->second;
}

void ClearStallData()
{
    gStallKinds.clear();
    gStallNameIndex.clear();
    gCommodityPrices.clear();
}
