/*
 * Builds money and goal texts from localized templates. Number and text formatting goes through
 * FormatScriptTemplate, and an empty result is treated as a rejected template and replaced by a
 * plain fallback. The money template is looked up once through a KeptText owned by a static
 * pointer, which ForgetMoneyTemplate swaps for a fresh one.
 */
#include "game/data/GameTexts.h"

#include <memory>

#include "animation/ValueCommands.h"
#include "app/StringUtils.h"
#include "game/data/KeptText.h"
#include "game/data/LevelData.h"
#include "resources/Localization.h"

std::string FormatMoneyWith(const std::string& moneyTemplate, int amount)
{
    // The template comes from data: it is checked before it formats.
    std::string text = FormatScriptTemplate(moneyTemplate, 'd', amount, 0.0, {});
    // A rejected or missing template gives the bare number, such as "1500" for 1500.
    return text.empty() ? StrFormat("%d", amount) : text;
}

namespace {

constexpr const char* kMoneyTemplateKey = "money_template_integer";

std::unique_ptr<KeptText>& KeptMoneyTemplate()
{
    // A function-local static, so the KeptText is made on the first call; ForgetMoneyTemplate
    // replaces the object this pointer owns.
    static auto moneyTemplate = std::make_unique<KeptText>(kMoneyTemplateKey);
    return moneyTemplate;
}

} // namespace

std::string FormatMoney(int amount)
{
    return FormatMoneyWith(KeptMoneyTemplate()->Get(), amount);
}

void ForgetMoneyTemplate()
{
    KeptMoneyTemplate() = std::make_unique<KeptText>(kMoneyTemplateKey);
}

std::string FormatLocalized(const std::string& key, int value)
{
    std::string text = FormatScriptTemplate(LookupString(key), 'd', value, 0.0, {});
    return text.empty() ? StrFormat("%d", value) : text;
}

std::string FormatLocalized(const std::string& key, const std::string& value)
{
    std::string text = FormatScriptTemplate(LookupString(key), 's', 0, 0.0, value);
    // For a text value the fallback is the value itself.
    return text.empty() ? value : text;
}

namespace {

// Where the second conversion of the template begins; npos when it has
// fewer. "%%" is no conversion.
std::size_t SecondConversion(const std::string& format)
{
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // A "%%" pair is stepped over as one, so its second '%' is not counted; in "%d%%:%d" the
        // cut lands at index 5, the last '%'.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        if (++conversions == 2)
            return i;
    }
    return std::string::npos;
}

} // namespace

// Cut before its second conversion, the template is two templates of one
// number each, and each is checked as such.
std::string FormatLocalized(const std::string& key, int first, int second)
{
    const std::string format = LookupString(key);
    const std::size_t cut = SecondConversion(format);
    // For "%d:%02d" the cut is at 3: "%d:" formats first and "%02d" formats second, so 5 and 7
    // give "5:07".
    if (cut != std::string::npos) {
        const std::string head = FormatScriptTemplate(format.substr(0, cut), 'd', first, 0.0, {});
        const std::string tail = FormatScriptTemplate(format.substr(cut), 'd', second, 0.0, {});
        if (!head.empty() && !tail.empty())
            return head + tail;
    }
    // Also the result when either half is rejected.
    return StrFormat("%d:%02d", first, second);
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
    // A "sell" goal with a plain count gives "sell_singular_rule"; otherwise it gives "sell_rule".
    return goal.kind + (goal.plainCount ? "_singular" : "") + "_rule";
}

std::string GoalItemKey(const GoalRecord& goal, bool shortForm)
{
    const std::string suffix = shortForm ? "_short" : "";
    if (IsWholeTextGoal(goal))
        return goal.name + suffix;
    // Any quantity other than exactly 1, including 0, takes "_plural"; a "do" goal never does.
    return goal.name + suffix + (goal.quantity == 1 ? "" : "_plural");
}

std::string BuildGoalText(const GoalRecord& goal, bool shortForm)
{
    if (IsWholeTextGoal(goal))
        return LookupString(GoalItemKey(goal, shortForm));
    std::string text = LookupString(GoalTemplateKey(goal));
    text = StringReplaceAll(text, "[amount]", StrFormat("%d", goal.amount));
    text = StringReplaceAll(text, "[quantity]", StrFormat("%d", goal.quantity));
    // Because "[item]" is replaced last, any "[amount]" or "[quantity]" inside the item's own text
    // is left as it is.
    return StringReplaceAll(text, "[item]", LookupString(GoalItemKey(goal, shortForm)));
}
