#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A competent player's order of purchases, each the stall level bought: a
// kind's first level is built on a free plot, a later one is an upgrade of a
// stall of the level below ("milkcart", "piestand").
using PurchaseOrder = std::vector<std::string>;

// The order of purchases of each level as the balance notes table it
// ("| build milkcart | ..." and "| upgrade to applestand | ..." rows under
// "### Level N"), so the bot plays the model the numbers were tuned by.
// Levels the notes leave out get an empty order.
std::vector<PurchaseOrder> ReadLevelPlans(const std::string& balanceNotes, int levelCount);

} // namespace testing_support
