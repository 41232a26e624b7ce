/*
 * Registers the script commands that write variables. "define" copies each of its arguments into a
 * variable of the same name, and "undefine" removes one. A table of value commands each computes a
 * text for the variable named by "name". RegisterValueCommands wraps every table entry in one
 * dispatcher: it requires "name", runs the entry's function and stores the result only when the
 * function returns one. Left operands fall back to the target variable's own value, so "add" given
 * only "value" adds to the variable in place. FormatScriptTemplate checks a template's conversions
 * before it is handed to printf-style formatting.
 */
#include "animation/ValueCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>

#include "animation/AnimationDefinition.h"
#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/AppProperties.h"
#include "animation/ScriptNumbers.h"
#include "app/MersenneRandom.h"
#include "app/StringUtils.h"
#include "resources/ConstantTables.h"
#include "resources/Localization.h"

namespace {

// Multiplying degrees by this (pi / 180) gives radians. The next constant is its inverse, used to
// return atan's angle in degrees.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// A value command's result for its target variable; none leaves it alone.
using ValueFunction = std::function<std::optional<std::string>(Animator&)>;

// A value command: its name, the arguments it reads besides "name", and how
// it computes.
struct ValueCommand {
    const char* mName;
    // These argument names are registered after "name", each with no argument kind.
    std::vector<const char*> mArguments;
    // Returning no value leaves the target variable unchanged, but the command still counts as
    // done.
    ValueFunction mCompute;
};

// "value" is listed beside "value1" and "value2" because the right operand falls back to "value"
// when "value2" is absent.
const std::vector<const char*> kTwoOperands = {"value1", "value2", "value"};
const std::vector<const char*> kOneOperand = {"value"};
// Comparisons read exactly these two arguments and have no fallback to the target variable.
const std::vector<const char*> kComparedValues = {"value1", "value2"};
const std::vector<const char*> kRange = {"min", "max"};

// The longest text a variable may be given, in bytes: far beyond any text
// a scene shows.
constexpr std::size_t kMaxVariableText = 65536;

// The target variable's value as an operand: the value of the variable its
// "name" names, else that name text itself.
std::string TargetText(const Animator& animator)
{
    return animator.GetParamString("name");
}

// The argument when present, else the target's value.
std::string LeftText(const Animator& animator, const std::string& argument)
{
    return animator.HasParam(argument) ? animator.GetParamString(argument) : TargetText(animator);
}

float LeftFloat(const Animator& animator, const char* argument)
{
    return ReadScriptFloat(animator, LeftText(animator, argument));
}

// value2, else value.
float RightFloat(const Animator& animator)
{
    return animator.HasParam("value2") ? animator.GetParamFloat("value2") : animator.GetParamFloat("value");
}

std::string FloatText(double value)
{
    // %f always writes six decimals, so adding 2 and 3 stores "5.000000".
    return StrFormat("%f", value);
}

std::string TruthText(bool value)
{
    // Truth values are stored as "1" and "0", which is the form LeftTruth and RightTruth read back
    // through IsParamTrue.
    return value ? "1" : "0";
}

bool LeftTruth(const Animator& animator, const char* argument)
{
    // A missing argument falls back to the truth of the target, so "not" without "value" negates
    // the variable itself.
    return animator.GetParamBool(argument, animator.IsParamTrue("name"));
}

bool RightTruth(const Animator& animator)
{
    // The right truth is "value2" when present, else the truth of "value".
    return animator.GetParamBool("value2", animator.IsParamTrue("value"));
}

// Remainder with the sign of the left operand; 0 where the division itself
// is undefined.
int SafeModulo(int left, int right)
{
    // Both x % 0 and INT_MIN % -1 are undefined in C++, because the quotient INT_MIN / -1 does not
    // fit an int; both give 0 here. Example: -7 % 3 gives -1.
    if (right == 0 || (right == -1 && left == INT_MIN))
        return 0;
    return left % right;
}

std::string Substring(const std::string& text, int offset, int length)
{
    // A negative offset counts as the front. An offset at or past the end gives the empty text,
    // since substr would throw on an offset beyond the size. A negative length takes the rest, and
    // substr itself clamps an over-long one.
    if (offset < 0)
        offset = 0;
    if (static_cast<std::size_t>(offset) >= text.size())
        return {};
    return length < 0 ? text.substr(offset) : text.substr(offset, length);
}

// Appending a text to itself doubles it: a few passes of a loop would
// exhaust memory. A text past the bound is refused and the variable kept.
std::optional<std::string> Append(Animator& animator)
{
    std::string text = LeftText(animator, "value1");
    // The right text is "value2" when present, else the text of "value".
    const std::string right = animator.GetParamStringOr("value2", animator.GetParamString("value"));
    // Example: a 40000-byte text appended to itself would reach 80000 bytes, over 65536, so it is
    // refused. The error names whichever argument supplied the right text.
    if (text.size() + right.size() > kMaxVariableText) {
        ReportOutOfRange(animator, animator.HasParam("value2") ? "value2" : "value");
        return std::nullopt;
    }
    text += right;
    return text;
}

std::optional<std::string> Format(Animator& animator)
{
    // With no "template" argument, the target variable's value serves as the template. The first
    // of "int", "float" and "string" that is present supplies the argument.
    const std::string format = LeftText(animator, "template");
    if (animator.HasParam("int"))
        return FormatScriptTemplate(format, 'd', animator.GetParamInt("int"), 0.0, {});
    if (animator.HasParam("float"))
        return FormatScriptTemplate(format, 'f', 0, animator.GetParamFloat("float"), {});
    if (animator.HasParam("string"))
        return FormatScriptTemplate(format, 's', 0, 0.0, animator.GetParamString("string"));
    // None of the three given: the empty text is still stored in the variable.
    return std::string();
}

std::optional<std::string> Lookup(Animator& animator)
{
    // The sources are tried in this order and only the first one present is used. "var" reads the
    // variable whose name the argument holds, an indirection.
    if (animator.HasParam("int"))
        return StrFormat("%d", LookupIntConstant(animator.GetParamString("int")));
    if (animator.HasParam("float"))
        return FloatText(LookupFloatConstant(animator.GetParamString("float")));
    if (animator.HasParam("string"))
        return LookupString(animator.GetParamString("string"));
    if (animator.HasParam("var"))
        return animator.GetVariable(animator.GetParamString("var"));
    if (animator.HasParam("sysvalue"))
        return GetAppProperty(animator.GetParamString("sysvalue"));
    // An integer that game code registered, named by its handle; never an
    // address. A handle that finds none leaves the variable alone.
    if (animator.HasParam("int-ptr")) {
        if (const int* value = Handle<int>::FromText(animator.GetParamString("int-ptr")).Get())
            return StrFormat("%d", *value);
    }
    return std::nullopt;
}

template <typename Compare>
ValueFunction FloatComparison(Compare compare)
{
    return [compare](Animator& animator) -> std::optional<std::string> {
        // Both sides come from "value1" and "value2" only; a missing one is never replaced by the
        // target.
        return TruthText(compare(animator.GetParamFloat("value1"), animator.GetParamFloat("value2")));
    };
}

template <typename Compare>
ValueFunction TextComparison(Compare compare)
{
    return [compare](Animator& animator) -> std::optional<std::string> {
        // std::string::compare gives a negative, zero or positive number; each predicate tests
        // that number against zero. The comparison is by char value, so "B" sorts before "a".
        return TruthText(compare(animator.GetParamString("value1").compare(animator.GetParamString("value2")), 0));
    };
}

template <typename Combine>
ValueFunction Arithmetic(Combine combine)
{
    return [combine](Animator& animator) -> std::optional<std::string> {
        // Example: "subtract" with no "value1" and value = 3 takes the target variable's value as
        // the left operand and 3 as the right, so the variable decreases by 3.
        return FloatText(combine(LeftFloat(animator, "value1"), RightFloat(animator)));
    };
}

template <typename Function>
ValueFunction DegreesFunction(Function function)
{
    return [function](Animator& animator) -> std::optional<std::string> {
        // Example: sin with value 90 computes sin(pi / 2) and stores "1.000000".
        return FloatText(function(LeftFloat(animator, "value") * kRadiansPerDegree));
    };
}

const std::vector<ValueCommand>& ValueCommands()
{
    // Built once on first use. The order only sets the order in which commands are registered.
    static const std::vector<ValueCommand> commands = {
        {"add", kTwoOperands, Arithmetic([](float a, float b) { return a + b; })},
        {"subtract", kTwoOperands, Arithmetic([](float a, float b) { return a - b; })},
        {"multiply", kTwoOperands, Arithmetic([](float a, float b) { return a * b; })},
        {"divide", kTwoOperands, Arithmetic([](float a, float b) { return a / b; })},
        {"mod", kTwoOperands,
         [](Animator& a) -> std::optional<std::string> {
             // This is an integer remainder: the left operand goes through ReadScriptInt, the
             // right comes from "value2", else "value". Example: 7 mod 3 stores "1".
             const int right = a.HasParam("value2") ? a.GetParamInt("value2") : a.GetParamInt("value");
             return StrFormat("%d", SafeModulo(ReadScriptInt(LeftText(a, "value1")), right));
         }},
        {"int", kOneOperand, [](Animator& a) -> std::optional<std::string> { return StrFormat("%d", ReadScriptInt(LeftText(a, "value"))); }},
        {"sqrt", kOneOperand, [](Animator& a) -> std::optional<std::string> { return FloatText(std::sqrt(LeftFloat(a, "value"))); }},
        {"abs", kOneOperand, [](Animator& a) -> std::optional<std::string> { return FloatText(std::fabs(LeftFloat(a, "value"))); }},
        {"dist", {"x", "y", "x1", "x2", "y1", "y2"},
         [](Animator& a) -> std::optional<std::string> {
             // When "x" is given, x and y are the vector's components. Otherwise the vector is the
             // difference of two points: x1 = 4, x2 = 1, y1 = 5, y2 = 1 gives 3 and 4, which
             // stores "5.000000".
             float dx = a.GetParamFloat("x");
             float dy = a.GetParamFloat("y");
             if (!a.HasParam("x")) {
                 dx = a.GetParamFloat("x1") - a.GetParamFloat("x2");
                 dy = a.GetParamFloat("y1") - a.GetParamFloat("y2");
             }
             return FloatText(std::sqrt(dx * dx + dy * dy));
         }},
        {"clamp", kRange,
         [](Animator& a) -> std::optional<std::string> {
             // Clamp always acts on the target's own value. The wide defaults let either "min" or
             // "max" be left out without constraining that side.
             float value = ReadScriptFloat(a, TargetText(a));
             value = std::max(value, a.GetParamFloat("min", -10000000000.0f));
             value = std::min(value, a.GetParamFloat("max", 10000000000.0f));
             return FloatText(value);
         }},
        {"sin", kOneOperand, DegreesFunction([](double r) { return std::sin(r); })},
        {"cos", kOneOperand, DegreesFunction([](double r) { return std::cos(r); })},
        {"tan", kOneOperand, DegreesFunction([](double r) { return std::tan(r); })},
        {"atan", {"x", "y"},
         [](Animator& a) -> std::optional<std::string> {
             // atan2 takes y first, and the angle comes back in degrees: x = 0, y = 1 gives
             // "90.000000".
             return FloatText(std::atan2(static_cast<double>(a.GetParamFloat("y")), static_cast<double>(a.GetParamFloat("x"))) *
                              kDegreesPerRadian);
         }},
        {"rand", kRange,
         [](Animator& a) -> std::optional<std::string> {
             return FloatText(RandRangeFloat(a.GetParamFloat("min"), a.GetParamFloat("max")));
         }},
        {"randint", kRange,
         [](Animator& a) -> std::optional<std::string> {
             return StrFormat("%d", RandRange(a.GetParamInt("min"), a.GetParamInt("max")));
         }},
        {"equal-to", kComparedValues, FloatComparison([](float a, float b) { return a == b; })},
        {"not-equal-to", kComparedValues, FloatComparison([](float a, float b) { return a != b; })},
        {"less-than", kComparedValues, FloatComparison([](float a, float b) { return a < b; })},
        {"less-than-or-equal-to", kComparedValues, FloatComparison([](float a, float b) { return a <= b; })},
        {"greater-than", kComparedValues, FloatComparison([](float a, float b) { return a > b; })},
        {"greater-than-or-equal-to", kComparedValues, FloatComparison([](float a, float b) { return a >= b; })},
        {"and", kTwoOperands, [](Animator& a) -> std::optional<std::string> { return TruthText(LeftTruth(a, "value1") && RightTruth(a)); }},
        {"or", kTwoOperands, [](Animator& a) -> std::optional<std::string> { return TruthText(LeftTruth(a, "value1") || RightTruth(a)); }},
        {"xor", kTwoOperands, [](Animator& a) -> std::optional<std::string> { return TruthText(LeftTruth(a, "value1") != RightTruth(a)); }},
        {"not", kOneOperand, [](Animator& a) -> std::optional<std::string> { return TruthText(!LeftTruth(a, "value")); }},
        {"str-equal-to", kComparedValues, TextComparison([](int c, int) { return c == 0; })},
        {"str-not-equal-to", kComparedValues, TextComparison([](int c, int) { return c != 0; })},
        {"str-less-than", kComparedValues, TextComparison([](int c, int) { return c < 0; })},
        {"str-less-than-or-equal-to", kComparedValues, TextComparison([](int c, int) { return c <= 0; })},
        {"str-greater-than", kComparedValues, TextComparison([](int c, int) { return c > 0; })},
        {"str-greater-than-or-equal-to", kComparedValues, TextComparison([](int c, int) { return c >= 0; })},
        {"append", kTwoOperands, Append},
        {"substring", {"value", "offset", "length"},
         [](Animator& a) -> std::optional<std::string> {
             // Reads "value" only, never the target. "offset" defaults to 0 and "length" to -1,
             // which means the rest of the text.
             return Substring(a.GetParamString("value"), a.GetParamInt("offset", 0), a.GetParamInt("length", -1));
         }},
        {"strlen", kOneOperand,
         [](Animator& a) -> std::optional<std::string> {
             // The length is counted in bytes, not in characters.
             return StrFormat("%d", static_cast<int>(a.GetParamString("value").size()));
         }},
        {"format", {"template", "int", "float", "string"}, Format},
        {"lookup", {"int", "float", "string", "var", "sysvalue", "int-ptr"}, Lookup},
    };
    return commands;
}

CommandOutcome Define(Animator& animator, const AnimationCommand& command, Widget*)
{
    // Every argument becomes a variable of the same name, holding that argument's text. "define"
    // is registered to accept any argument name, each as a variable.
    for (const auto& [name, value] : command.mArguments)
        animator.SetVariable(name, animator.GetParamString(name));
    return CommandOutcome::Done;
}

CommandOutcome Undefine(Animator& animator, const AnimationCommand&, Widget*)
{
    // Without "name" there is nothing to remove, so the command reports itself unhandled.
    if (!animator.HasParam("name"))
        return CommandOutcome::NotHandled;
    animator.RemoveVariable(animator.GetParam("name"));
    return CommandOutcome::Done;
}

// The widest field or precision a template may ask for: enough for any
// layout, far from what could exhaust memory.
constexpr int kMaxFieldDigits = 2;

// Steps over the digits at i; false when there are more than a field may have.
bool SkipFieldDigits(const std::string& format, std::size_t& i)
{
    // Example: "%123d" has three width digits and is rejected, while "%12.34f" passes.
    int digits = 0;
    for (; i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])); ++i)
        ++digits;
    return digits <= kMaxFieldDigits;
}

// Which conversion a template holds: its kind, or 0 when it holds none, more
// than one, one that could read anything but the single given argument, or
// a field too wide.
char TemplateConversionKind(const std::string& format)
{
    // Formatting stops at a NUL byte, so the checked text would not be the
    // one used (and the character tests below would take NUL for a match).
    if (format.find('\0') != std::string::npos)
        return 0;
    // kind keeps the first conversion found, so any second conversion fails the check.
    char kind = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        // "%%" is a literal percent and consumes no argument; continue then steps over its second
        // '%'.
        if (i < format.size() && format[i] == '%')
            continue;
        // Flag characters may come in any number and any order.
        while (i < format.size() && std::strchr("-+ #0", format[i]))
            ++i;
        if (!SkipFieldDigits(format, i))
            return 0;
        // A precision follows a '.', with at most the same number of digits as a width.
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!SkipFieldDigits(format, i))
                return 0;
        }
        // A '%' that ends the text with no conversion letter, or a second conversion, fails the
        // check.
        if (i >= format.size() || kind != 0)
            return 0;
        const char conversion = format[i];
        // Length modifiers such as 'l', and '*', fall to the last branch and are refused. So the
        // single argument is always read with its plain int, double or char pointer type, and
        // never an extra argument.
        if (std::strchr("diouxXc", conversion))
            kind = 'd';
        else if (std::strchr("fFeEgG", conversion))
            kind = 'f';
        else if (conversion == 's')
            kind = 's';
        else
            return 0;
    }
    // Example: "Score: %05d%%" gives 'd', and "%s and %s" gives 0. A text with no conversion also
    // gives 0, so formatting it with any kind produces the empty text.
    return kind;
}

} // namespace

std::string FormatScriptTemplate(const std::string& format, char kind, int intValue, double floatValue,
                                 const std::string& textValue)
{
    // Any mismatch, including a template with no conversion at all, gives the empty text.
    if (TemplateConversionKind(format) != kind)
        return {};
    // The template has been checked to hold one conversion of this kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    switch (kind) {
    case 'd':
        return StrFormat(format.c_str(), intValue);
    case 'f':
        return StrFormat(format.c_str(), floatValue);
    default:
        // Only 's' can reach here, because the check above accepted only the kind that was passed
        // in.
        return StrFormat(format.c_str(), textValue.c_str());
    }
#pragma GCC diagnostic pop
}

void RegisterValueCommands(AnimatorCommands& commands)
{
    // "define" goes in the Scripts group and accepts any argument, each as a variable; "undefine"
    // needs "name".
    commands.Register(DispatchGroup::Scripts, "define", Define, {{kAnyArgument, ArgumentKind::Variable}});
    commands.Register(DispatchGroup::General, "undefine", Undefine, {{"name"}});
    for (const ValueCommand& command : ValueCommands()) {
        // "name" comes first and is marked as a variable, to receive the result; the command's own
        // arguments follow with no kind.
        ArgumentList arguments = {{"name", ArgumentKind::Variable}};
        for (const char* argument : command.mArguments)
            arguments.push_back({argument});
        commands.Register(
            DispatchGroup::General, command.mName,
            [compute = command.mCompute](Animator& animator, const AnimationCommand&, Widget*) {
                // Without a target there is nowhere to write, so the command reports itself
                // unhandled.
                if (!animator.HasParam("name"))
                    return CommandOutcome::NotHandled;
                std::optional<std::string> result = compute(animator);
                // No result, such as a refused append or a lookup that found nothing, leaves the
                // variable as it was but still counts as done.
                if (result)
                    animator.SetVariable(animator.GetParam("name"), *result);
                return CommandOutcome::Done;
            },
            std::move(arguments));
    }
}
