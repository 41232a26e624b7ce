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

std::string BuildGoalText(const GoalRecord& goal, bool shortForm)
{
    const std::string suffix = shortForm ? "_short" : "";
    if (goal.kind == "do")
        return LookupString(goal.name + suffix);
    const std::string plural = goal.quantity == 1 ? "" : "_plural";
    const std::string singular = goal.plainCount ? "_singular" : "";
    std::string text = LookupString(goal.kind + singular + "_rule");
    text = StringReplaceAll(text, "[amount]", StrFormat("%d", goal.amount));
    text = StringReplaceAll(text, "[quantity]", StrFormat("%d", goal.quantity));
    return StringReplaceAll(text, "[item]", LookupString(goal.name + suffix + plural));
}
