/*
 * Counts the conversions in a template that comes from data and formats only when that count
 * equals the number of values given. Each value count has its own fixed StrFormat call, so the
 * formatting never reads more ints than were passed.
 */
#include "game/TextTemplates.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "app/StringUtils.h"
#include "resources/Localization.h"

namespace {

constexpr std::size_t kMaxValues = 2;
constexpr int kMaxFieldDigits = 2;

// Skips up to two digits; false when more follow.
bool SkipDigits(const std::string& format, std::size_t& at)
{
    int digits = 0;
    while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at]))) {
        ++at;
        // The count is tested after each digit, so a third digit fails: "%12d" passes and "%123d"
        // returns false.
        if (++digits > kMaxFieldDigits)
            return false;
    }
    return true;
}

// The number of integer conversions, or -1 when the template holds any other.
int CountIntegerConversions(const std::string& format)
{
    int count = 0;
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%')
            continue;
        // Steps past the '%'; a lone '%' at the end leaves at == size and is rejected by the
        // conversion test below.
        ++at;
        if (at < format.size() && format[at] == '%')
            continue;
        while (at < format.size() && std::strchr("-+ 0#", format[at]) != nullptr)
            ++at;
        if (!SkipDigits(format, at))
            return -1;
        // The pre-increment moves past the dot before the precision digits are skipped, so "%5.2d"
        // counts as one conversion.
        if (at < format.size() && format[at] == '.' && !SkipDigits(format, ++at))
            return -1;
        // A length modifier such as the 'l' of "%ld" is rejected like any letter outside "diuxX".
        if (at >= format.size() || std::strchr("diuxX", format[at]) == nullptr)
            return -1;
        ++count;
    }
    return count;
}

} // namespace

std::string FormatIntegers(const std::string& format, std::initializer_list<int> values)
{
    if (values.size() > kMaxValues || CountIntegerConversions(format) != static_cast<int>(values.size()))
        return {};
    const std::vector<int> v(values);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    switch (v.size()) {
    case 0:
        // With no values the template is passed as an argument, not as the format, so "%%" has to
        // be turned into "%" here.
        return StrFormat("%s", StringReplaceAll(format, "%%", "%").c_str());
    case 1:
        return StrFormat(format.c_str(), v[0]);
    default:
        return StrFormat(format.c_str(), v[0], v[1]);
    }
#pragma GCC diagnostic pop
}

std::string FormatLocalized(const std::string& key, std::initializer_list<int> values)
{
    return FormatIntegers(LookupString(key), values);
}
