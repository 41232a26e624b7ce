#include "game/data/GameTexts.h"

#include "animation/ValueCommands.h"
#include "app/StringUtils.h"
#include "game/data/LevelData.h"
#include "resources/Localization.h"

std::string FormatMoneyWith(const std::string& moneyTemplate, int amount)
{
    // The template comes from data: it is checked before it formats.
    std::string text = FormatScriptTemplate(moneyTemplate, 'd', amount, 0.0, {});
    return text.empty() ? StrFormat("%d", amount) : text;
}

std::string FormatMoney(int amount)
{
    static const std::string moneyTemplate = LookupString("money_template_integer");
    return FormatMoneyWith(moneyTemplate, amount);
}

std::string FormatLocalized(const std::string& key, int value)
{
    std::string text = FormatScriptTemplate(LookupString(key), 'd', value, 0.0, {});
    return text.empty() ? StrFormat("%d", value) : text;
}

std::string FormatLocalized(const std::string& key, const std::string& value)
{
    std::string text = FormatScriptTemplate(LookupString(key), 's', 0, 0.0, value);
    return text.empty() ? value : text;
}

namespace {

bool IsWholeTextGoal(const GoalRecord& goal)
{
    return goal.kind == "do";
}

} // namespace

std::string GoalTemplateKey(const GoalRecord& goal)
{
    if (IsWholeTextGoal(goal))
        return "";
    return goal.kind + (goal.plainCount ? "_singular" : "") + "_rule";
}

std::string GoalItemKey(const GoalRecord& goal, bool shortForm)
{
    const std::string suffix = shortForm ? "_short" : "";
    if (IsWholeTextGoal(goal))
        return goal.name + suffix;
    return goal.name + suffix + (goal.quantity == 1 ? "" : "_plural");
}

std::string BuildGoalText(const GoalRecord& goal, bool shortForm)
{
    if (IsWholeTextGoal(goal))
        return LookupString(GoalItemKey(goal, shortForm));
    std::string text = LookupString(GoalTemplateKey(goal));
    text = StringReplaceAll(text, "[amount]", StrFormat("%d", goal.amount));
    text = StringReplaceAll(text, "[quantity]", StrFormat("%d", goal.quantity));
    return StringReplaceAll(text, "[item]", LookupString(GoalItemKey(goal, shortForm)));
}
