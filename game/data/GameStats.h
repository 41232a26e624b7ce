#pragma once

#include <string>

// Reads "game.xml" (commodities and their prices; stall kinds with their
// upgrade levels, inputs and outputs) into gStallKinds, gStallNameIndex and
// gCommodityPrices, adding to what they hold. Image lookups by upgrade name
// need the asset catalogue loaded first. True when the whole file was read;
// an XML error is reported in the fatal-error box and what came before it
// stays.
bool LoadGameStats(const std::string& path = "properties/game.xml");
