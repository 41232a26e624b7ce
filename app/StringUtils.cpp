/*
 * Implements the shared 8-bit text helpers: printf-style formatting into std::string, hand-written
 * number parsing that does not use the locale, ASCII case mapping and trimming, XML entity
 * encoding and decoding, and list and replacement helpers. The XML decoder and its entity table
 * are templates, so the 8-bit and wide versions share one path.
 */
#include "app/StringUtils.h"

#include "platform/DebugOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of a hexadecimal digit, -1 for anything else.
int HexDigitValue(char c)
{
    if (IsAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
Char EntityCharacter(std::basic_string_view<Char> name)
{
    struct Entity {
        std::string_view name;
        char character;
    };
    static constexpr Entity kEntities[] = {
        {"lt", '<'}, {"amp", '&'}, {"gt", '>'}, {"quot", '"'},
        {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'},
    };
    for (const Entity& entity : kEntities) {
        // Each character of the name is compared with the table's 8-bit letter, so a wide name
        // matches the same way.
        if (std::equal(name.begin(), name.end(), entity.name.begin(), entity.name.end()))
            return static_cast<Char>(entity.character);
    }
    return static_cast<Char>('&');
}

// One decoder serves the 8-bit and the wide reader.
template <typename Char>
std::basic_string<Char> XmlDecode(std::basic_string_view<Char> text)
{
    std::basic_string<Char> result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const Char c = text[pos];
        // Everything between the "&" and the next ";" is taken as the entity name: "&lt;" becomes
        // "<" and "&x;" becomes "&".
        const size_t semicolon = c == '&' ? text.find(static_cast<Char>(';'), pos + 1) : text.npos;
        if (semicolon == text.npos) {
            result += c;
            ++pos;
            continue;
        }
        result += EntityCharacter(text.substr(pos + 1, semicolon - pos - 1));
        pos = semicolon + 1;
    }
    return result;
}

template <typename MapChar>
std::string MapBytes(const std::string& text, MapChar mapChar)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), mapChar);
    return result;
}

} // namespace

std::string VFormat(const char* format, va_list arguments)
{
    va_list measuring;
    // The first vsnprintf uses up its list, so the measurement runs on a copy and the original
    // stays for the real write.
    va_copy(measuring, arguments);
    const int length = vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A formatting error and empty output both give the empty string.
    if (length <= 0)
        return {};
    std::string result(static_cast<size_t>(length), '\0');
    // size() + 1 lets vsnprintf place its terminating null in the slot std::string keeps after the
    // last character.
    vsnprintf(result.data(), result.size() + 1, format, arguments);
    return result;
}

std::string StrFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormat(format, arguments);
    va_end(arguments);
    return result;
}

void OutputDebugFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = VFormat(format, arguments);
    va_end(arguments);
    platform::DebugOutput(text);
}

bool StringToInt(const std::string& text, int& value)
{
    value = 0;
    if (text.empty())
        return false;
    const bool negative = text[0] == '-';
    // Unsigned so that overlong numbers wrap around instead of overflowing.
    uint32_t magnitude = 0;
    uint32_t base = 10;
    for (size_t pos = negative ? 1 : 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        const int digit = HexDigitValue(c);
        // An "x" at position 1 after a zero switches to base 16: "0x1F" gives 31, while "12x"
        // stops at the "x" with 12.
        if (pos == 1 && magnitude == 0 && (c == 'x' || c == 'X'))
            base = 16;
        else if (digit >= 0 && (base == 16 || IsAsciiDigit(c)))
            magnitude = magnitude * base + static_cast<uint32_t>(digit);
        else
            break;
    }
    // The negation is done on the unsigned magnitude, so "-5" gives 0u - 5, which converts back to
    // -5.
    value = static_cast<int>(negative ? 0u - magnitude : magnitude);
    return true;
}

bool StringToDouble(const std::string& text, double& value)
{
    value = 0.0;
    if (text.empty())
        return false;
    const bool negative = text[0] == '-';
    size_t pos = negative ? 1 : 0;
    double result = 0.0;
    for (; pos < text.size() && text[pos] != '.'; ++pos) {
        if (!IsAsciiDigit(text[pos]))
            return false;
        // Example: "2.5" gives 2 here, then 0.5 from the fraction loop.
        result = result * 10 + (text[pos] - '0');
    }
    double weight = 0.1;
    // The ++ steps over the "."; with no "." pos is already past the end and this loop does not
    // run.
    for (++pos; pos < text.size(); ++pos) {
        if (!IsAsciiDigit(text[pos]))
            return false;
        result += (text[pos] - '0') * weight;
        weight /= 10;
    }
    value = negative ? -result : result;
    return true;
}

std::string CommaSeparate(int value)
{
    if (value < 0)
        return {};
    const std::string digits = std::to_string(value);
    std::string result;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three counted from the right:
        // 1234567 gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += ',';
        result += digits[i];
    }
    return result;
}

std::string StringToLower(const std::string& text)
{
    // Adding 32 maps an ASCII capital to its small letter; bytes outside A to Z stay as they are.
    return MapBytes(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
}

std::string StringToUpper(const std::string& text)
{
    return MapBytes(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

std::string Trim(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmedSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsTrimmedSpace).base();
    // For text of nothing but spaces, first is end and last is begin, so the empty string comes
    // back.
    return first < last ? std::string(first, last) : std::string();
}

std::string WStringToString(const std::wstring& text)
{
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text) {
        // The c < 0 test matters where wchar_t is signed.
        if (c < 0 || c > 0xFF)
            return {};
        result += static_cast<char>(c);
    }
    return result;
}

std::string XmlDecodeString(const std::string& text)
{
    return XmlDecode<char>(text);
}

std::wstring XmlDecodeWideString(const std::wstring& text)
{
    return XmlDecode<wchar_t>(text);
}

std::string XmlEncodeString(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c; break;
        }
    }
    return result;
}

std::string StringReplaceAll(const std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty())
        return text;
    std::string result;
    size_t pos = 0;
    for (size_t found = text.find(search); found != std::string::npos; found = text.find(search, pos)) {
        result.append(text, pos, found - pos);
        result += replacement;
        // Searching resumes after the match, so matches never overlap: "aaa" with "aa" replaced by
        // "b" gives "ba".
        pos = found + search.size();
    }
    result.append(text, pos);
    return result;
}

std::string ListInWords(const std::vector<std::string>& items, const std::string& conjunction)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i)
        list += (i == 0 ? "" : i + 1 == items.size() ? " " + conjunction + " " : ", ") + items[i];
    return list;
}
