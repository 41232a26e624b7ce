#pragma once

#include <string>

struct GoalRecord;

// Money and goal texts, made from the localized templates of the string table.

// The amount through a money template that must hold exactly one integer
// conversion (flags, width and precision allowed, "%%" for itself); any
// other template, a missing one included, gives the plain number.
std::string FormatMoneyWith(const std::string& moneyTemplate, int amount);

// The amount through the template "money_template_integer", looked up on the
// first call and kept for the run.
std::string FormatMoney(int amount);
// Forgets the kept money template, so that the next FormatMoney looks it up
// again: for a test that sets its own, while no other thread formats money.
void ForgetMoneyTemplate();

// The localized template under the key formatted with one whole number or
// one text; the template comes from data and is checked first: one that
// does not hold exactly one conversion of the value's kind gives the value
// as it is.
std::string FormatLocalized(const std::string& key, int value);
std::string FormatLocalized(const std::string& key, const std::string& value);
// The same with two whole numbers, in order; a template that does not hold
// exactly two integer conversions gives "first:second" with two digits after
// the colon.
std::string FormatLocalized(const std::string& key, int first, int second);

// A goal's description: for a "do" goal the text under its name; for the
// other kinds the template under kind (+ "_singular" for a plain count) +
// "_rule", with "[amount]", "[quantity]" and then "[item]" replaced in turn
// (the item being the text under the name, + "_short" in the short form,
// + "_plural" unless the quantity is 1). A missing key gives an empty text.
std::string BuildGoalText(const GoalRecord& goal, bool shortForm);

// The keys BuildGoalText looks up: the template's (none for a "do" goal)
// and the item's, which for a "do" goal is the whole text.
std::string GoalTemplateKey(const GoalRecord& goal);
std::string GoalItemKey(const GoalRecord& goal, bool shortForm);
