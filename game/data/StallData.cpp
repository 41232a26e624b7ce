#include "game/data/StallData.h"

std::vector<StallKindRecord> gStallKinds;
StallNameIndex gStallNameIndex;
CommodityPrices gCommodityPrices;

StallFamily StallFamilyOf(const std::string& name)
{
    if (name.find("bandstand") != std::string::npos)
        return StallFamily::Band;
    if (name.find("drinkstand") != std::string::npos)
        return StallFamily::DrinkStand;
    if (name.find("judgingbooth") != std::string::npos)
        return StallFamily::JudgingBooth;
    return StallFamily::Food;
}

void ClearStallData()
{
    gStallKinds.clear();
    gStallNameIndex.clear();
    gCommodityPrices.clear();
}
