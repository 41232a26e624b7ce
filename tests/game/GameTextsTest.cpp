/*
 * Checks how money amounts and goal descriptions are turned into text from the string table. SetUp
 * loads a small table of templates and item names before each test, and goal texts are built by
 * BuildGoalText from a GoalRecord and a short/long flag. FormatMoney keeps the money template it
 * first reads, so each test starts and ends by calling ForgetMoneyTemplate; without that, one
 * test's template would leak into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "resources/Localization.h"

namespace {

// Builds a goal with just the fields that goal texts read, leaving the rest at their defaults.
GoalRecord Goal(const char* kind, const char* name, int amount, int quantity, bool plainCount)
{
    GoalRecord goal;
    goal.kind = kind;
    goal.name = name;
    goal.amount = amount;
    goal.quantity = quantity;
    goal.plainCount = plainCount;
    return goal;
}

class GameTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Keys follow the lookups the goal texts make: a rule per goal kind ("sell_rule"), a
        // singular rule for plain counts, and for items the bare name, "_plural" and
        // "_short_plural" forms.
        const std::pair<const char*, const char*> texts[] = {
            {"money_template_integer", "$%d"},
            {"sell_rule", "Sell [quantity] [item] ([amount])"},
            {"own_singular_rule", "Own a [item]"},
            {"cash_rule", "Earn [amount] [item]"},
            {"achieve_rule", "[item]!"},
            {"buy_rule", "Buy things"},
            {"corn", "ear of corn"},
            {"corn_plural", "ears of corn"},
            {"corn_short_plural", "corns"},
            {"stall", "stall"},
            {"money_plural", "coins"},
            {"customer_plural", "[amount] [quantity] folks"},
            {"upgrade", "Upgrade a stall"},
            {"upgrade_short", "Upgrade"},
        };
        for (const auto& [key, text] : texts)
            StringTable().Set(key, text);
        // A test run before may have kept another template for the run.
        ForgetMoneyTemplate();
    }
    // Forgets again so the template kept by this test never reaches a later one.
    void TearDown() override { ForgetMoneyTemplate(); }
};

TEST_F(GameTextsTest, MoneyAndGoalTexts)
{
    struct Case {
        const char* what;
        // Each case holds a callable, so the formatting runs inside the loop after SetUp, not when
        // the array is built.
        std::function<std::string()> make;
        const char* text;
    };
    // Worked example: "sell" with corn, quantity 10, long form takes "sell_rule" and fills
    // [quantity] with 10, [item] with "ears of corn" and [amount] with 0. The short form takes
    // "corns" instead. "cheese" has no text, so [item] becomes empty and leaves two spaces.
    const Case cases[] = {
        {"money with a sign", [] { return FormatMoney(1250); }, "$1250"},
        {"money after the sign", [] { return FormatMoneyWith("%d coins", -5); }, "-5 coins"},
        {"money with a width and a percent sign", [] { return FormatMoneyWith("100%% %5d", 42); }, "100%    42"},
        // A template that does not hold exactly one integer conversion never formats.
        {"money through a text conversion", [] { return FormatMoneyWith("%s", 5); }, "5"},
        {"money through two conversions", [] { return FormatMoneyWith("%d%d", 5); }, "5"},
        {"money through a writing conversion", [] { return FormatMoneyWith("%n", 5); }, "5"},
        {"money without a template", [] { return FormatMoneyWith("", 7); }, "7"},
        {"a counted goal", [] { return BuildGoalText(Goal("sell", "corn", 0, 10, false), false); },
         "Sell 10 ears of corn (0)"},
        {"a counted goal, short", [] { return BuildGoalText(Goal("sell", "corn", 0, 10, false), true); },
         "Sell 10 corns (0)"},
        {"a plain count takes the singular rule and the bare name",
         [] { return BuildGoalText(Goal("own", "stall", 0, 1, true), false); }, "Own a stall"},
        // The amount is a plain number, not money; quantity 0 is plural.
        {"an amount", [] { return BuildGoalText(Goal("cash", "money", 500, 0, false), false); }, "Earn 500 coins"},
        {"a do goal is its name's text", [] { return BuildGoalText(Goal("do", "upgrade", 0, 1, true), false); },
         "Upgrade a stall"},
        {"a do goal, short", [] { return BuildGoalText(Goal("do", "upgrade", 0, 1, true), true); }, "Upgrade"},
        {"placeholders brought in by the item stay",
         [] { return BuildGoalText(Goal("achieve", "customer", 8, 3, false), false); }, "[amount] [quantity] folks!"},
        {"a template without placeholders", [] { return BuildGoalText(Goal("buy", "corn", 0, 2, false), false); },
         "Buy things"},
        {"a missing template", [] { return BuildGoalText(Goal("own", "corn", 0, 2, false), false); }, ""},
        {"a missing item", [] { return BuildGoalText(Goal("sell", "cheese", 0, 1, false), true); }, "Sell 1  (0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.make(), c.text) << c.what;
}

TEST_F(GameTextsTest, TheMoneyTemplateOfTheFirstCallIsKeptForTheRun)
{
    // The first call reads "$%d" from the table and keeps it.
    EXPECT_EQ(FormatMoney(3), "$3");
    StringTable().Set("money_template_integer", "%d EUR");
    // Still "$3": the template set just before is not read while one is kept.
    EXPECT_EQ(FormatMoney(3), "$3");
    // Forgotten, as each test here starts, it is looked up again.
    ForgetMoneyTemplate();
    EXPECT_EQ(FormatMoney(3), "3 EUR");
}

} // namespace
