/*
 * Reads "levels.xml" with a Parser. Each "level" element appends a LevelRecord, and the later
 * disable and goal elements go to the last level. A "requires" element goes to that level's last
 * goal. A goal's name comes from the first non-empty attribute among five, tried in a fixed order.
 */
#include "game/data/LevelStats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "app/StringUtils.h"
#include "game/data/LevelData.h"
#include "resources/ConstantTables.h"
#include "resources/Parser.h"

namespace {

// The attributes that can name what a goal counts, in the order tried.
constexpr std::array<const char*, 5> kGoalNameAttributes = {"stall", "commodity", "worker", "action", "type"};

bool IsGoalKind(const std::string& tag)
{
    return tag == "sell" || tag == "cash" || tag == "buy" || tag == "own" || tag == "achieve" || tag == "do";
}

// A decimal number truncated toward zero, held within the int range.
int TruncatedNumber(const std::string& text)
{
    double value = 0.0;
    StringToDouble(text, value);
    // Truncation happens before clamping: "3.9" gives 3, "-2.5" gives -2, and "1e12" gives
    // INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

class LevelStats : public Parser {
protected:
    void OnElement(const std::string& tag) override
    {
        if (tag == "level") {
            ReadLevel();
            return;
        }
        // Rules before the first level have no level to go to.
        if (gLevels.empty())
            return;
        LevelRecord& level = gLevels.back();
        if (tag == "disable")
            level.disabledFeatures.insert(GetAttribute("feature"));
        else if (IsGoalKind(tag))
            level.goals.push_back(ReadGoal(tag));
        else if (tag == "requires" && !level.goals.empty())
            level.goals.back().requiredGoals.push_back(GetIntAttribute("goal") - 1);
    }

private:
    void ReadLevel()
    {
        LevelRecord& level = gLevels.emplace_back();
        level.time = GetIntAttribute("time");
        level.expert = GetIntAttribute("expert");
        level.cash = GetIntAttribute("cash");
        level.workers = TruncatedNumber(GetAttribute("workers"));
        // Without its own attribute, a level takes the shared constant "thirst_probability".
        level.thirst = HasAttribute("thirst") ? GetFloatAttribute("thirst") : LookupFloatConstant("thirst_probability");
        level.introIcon = GetAttribute("intro-icon");
    }

    GoalRecord ReadGoal(const std::string& kind) const
    {
        GoalRecord goal;
        goal.kind = kind;
        goal.amount = GetIntAttribute("amount");
        const bool hasQuantity = HasAttribute("quantity");
        // With no quantity attribute, the quantity is 1 when there is no amount either and 0 when
        // there is one; amount 500 without a quantity gives 0.
        goal.quantity = hasQuantity ? GetIntAttribute("quantity") : (goal.amount == 0 ? 1 : 0);
        // True exactly when the quantity came from that default of 1.
        goal.plainCount = goal.amount == 0 && !hasQuantity;
        // When no attribute names anything, the category stays "type" and the name stays empty.
        goal.category = "type";
        for (const char* attribute : kGoalNameAttributes) {
            const std::string value = GetAttribute(attribute);
            if (value.empty())
                continue;
            goal.category = attribute;
            // "any" becomes the attribute's own name, so stall="any" gives the name "stall".
            goal.name = value == "any" ? attribute : value;
            break;
        }
        return goal;
    }
};

} // namespace

bool LoadLevelStats(const std::string& path)
{
    LevelStats reader;
    return reader.ParseXMLFile(path);
}
