/*
 * Parses balance notes in markdown into one purchase list per level. A "### Level N" heading
 * selects level N-1, and each table row under it whose first cell starts with "build " or "upgrade
 * to " adds the stall name after that prefix.
 */
#include "tests/content/LevelPlan.h"

#include <cstdlib>
#include <sstream>

namespace testing_support {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The first cell of a table row, trimmed; empty for any other line.
std::string FirstCell(const std::string& line)
{
    // For "| build milkcart | 120 |" the cell is "build milkcart", and a blank cell gives an empty
    // string.
    if (!StartsWith(line, "|"))
        return {};
    const size_t end = line.find('|', 1);
    if (end == std::string::npos)
        return {};
    const size_t first = line.find_first_not_of(' ', 1);
    const size_t last = line.find_last_not_of(' ', end - 1);
    return first < end && last >= first ? line.substr(first, last - first + 1) : std::string();
}

} // namespace

std::vector<PurchaseOrder> ReadLevelPlans(const std::string& balanceNotes, int levelCount)
{
    std::vector<PurchaseOrder> plans(levelCount > 0 ? levelCount : 0);
    const std::string levelHeading = "### Level ";
    const std::string build = "build ";
    const std::string upgrade = "upgrade to ";
    int level = -1;
    std::istringstream lines(balanceNotes);
    for (std::string line; std::getline(lines, line);) {
        if (StartsWith(line, "#")) {
            // Any other heading ends the current level, so the rows under it are skipped. atoi
            // reads the leading number, so "### Level 3: ..." gives index 2.
            level = StartsWith(line, levelHeading) ? std::atoi(line.c_str() + levelHeading.size()) - 1 : -1;
            continue;
        }
        // Rows are ignored outside 0..levelCount-1, including rows before any heading.
        if (level < 0 || level >= levelCount)
            continue;
        const std::string cell = FirstCell(line);
        if (StartsWith(cell, build))
            plans[level].push_back(cell.substr(build.size()));
        else if (StartsWith(cell, upgrade))
            plans[level].push_back(cell.substr(upgrade.size()));
    }
    return plans;
}

} // namespace testing_support
