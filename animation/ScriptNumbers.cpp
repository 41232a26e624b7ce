/*
 * Reads numbers out of script text and guards them. Whole numbers are clamped to the int range.
 * Floats that are not finite become 0, with a report. Number lists are read item by item from the
 * animator's list argument. Range checks report the argument's value, cut to a readable length,
 * along with the script's place.
 */
#include "animation/ScriptNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "animation/Animator.h"
#include "animation/ScriptProblems.h"
#include "app/StringUtils.h"

namespace {

// How much of a value a report shows.
constexpr std::size_t kShownValueLength = 40;

// A value as a report shows it: a long one cut short, so the log stays
// readable.
std::string Shown(const std::string& value)
{
    // Example: a value of 100 characters shows as its first 40 followed by "..."; a value of
    // exactly 40 characters stays whole.
    return value.size() > kShownValueLength ? value.substr(0, kShownValueLength) + "..." : value;
}

void ReportNotFinite(const Animator& animator, const std::string& text)
{
    ReportScriptProblem(StrFormat("Number \"%s\" is not finite, read as 0 ", Shown(text).c_str()) +
                        DescribeScriptPlace(animator));
}

} // namespace

int ReadScriptInt(const std::string& text)
{
    // When the digits overflow a long, strtol saturates at LONG_MIN or LONG_MAX; text with no
    // leading digits gives 0. Where long is wider than int, the checks below clamp, so
    // "3000000000" gives INT_MAX.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ReadScriptFloat(const Animator& animator, const std::string& text)
{
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isfinite(value))
        return value;
    ReportNotFinite(animator, text);
    return 0.0f;
}

std::vector<float> GetParamNumberList(const Animator& animator, const std::string& argument)
{
    std::vector<float> numbers;
    for (const std::string& item : animator.GetParamList(argument, false)) {
        double value = 0.0;
        StringToDouble(item, value);
        // A double past FLT_MAX cannot be held by the float it is cast to, so it is reported and
        // read as 0 before the cast.
        if (std::fabs(value) > FLT_MAX) {
            ReportNotFinite(animator, item);
            value = 0.0;
        }
        numbers.push_back(static_cast<float>(value));
    }
    return numbers;
}

std::optional<int> GetParamIntWithin(const Animator& animator, const char* argument, int defaultValue, int low,
                                     int high)
{
    const int value = animator.GetParamInt(argument, defaultValue);
    if (value >= low && value <= high)
        return value;
    ReportOutOfRange(animator, argument);
    return std::nullopt;
}

void ReportOutOfRange(const Animator& animator, const char* argument)
{
    ReportScriptProblem(StrFormat("Value \"%s\" of \"%s\" is out of range, command skipped ",
                                  Shown(animator.GetParamString(argument)).c_str(), argument) +
                        DescribeScriptPlace(animator));
}
