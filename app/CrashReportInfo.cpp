/*
 * Turns a CrashReportInfo into a length-prefixed text of key/value items and parses that text
 * back, so the report helper receives the application's details intact. AppendItem writes one item
 * and TakeItem reads one and advances past it. Deserialize picks fields by key, skips keys it does
 * not know, and pairs each "field-value" with the "field-name" read before it. TimeLoadedLine and
 * WithTimeLoaded rewrite the "Time Loaded" line of the info text for the moment of the crash.
 */
#include "app/CrashReportInfo.h"

#include "app/StringUtils.h"

#include <charconv>

namespace {

// Each item is "<key> <byte count>\n<bytes>\n".
void AppendItem(std::string& text, std::string_view key, std::string_view value)
{
    text.append(key);
    text += ' ';
    text += std::to_string(value.size());
    text += '\n';
    text.append(value);
    text += '\n';
}

// The header "key count\n" needs its blank before the newline, and the count must parse right up
// to that newline. Exactly count bytes and then a '\n' must follow. For "info 3\nabc\n" the blank
// is at 4, the newline at 6 and the closing '\n' at 10, and 11 bytes are consumed.
bool TakeItem(std::string_view& text, std::string_view& key, std::string_view& value)
{
    const size_t blank = text.find(' ');
    const size_t lineEnd = text.find('\n');
    if (blank == std::string_view::npos || lineEnd == std::string_view::npos || blank > lineEnd)
        return false;
    size_t count = 0;
    const char* countEnd = text.data() + lineEnd;
    const auto [end, error] = std::from_chars(text.data() + blank + 1, countEnd, count);
    if (error != std::errc() || end != countEnd || count + 1 > text.size() - lineEnd - 1 ||
        text[lineEnd + 1 + count] != '\n')
        return false;
    key = text.substr(0, blank);
    value = text.substr(lineEnd + 1, count);
    text.remove_prefix(lineEnd + count + 2);
    return true;
}

// Only a whole decimal number that fits in 32 bits counts; anything else gives nullopt, which
// Deserialize stores as no tick.
std::optional<uint32_t> ReadTick(std::string_view text)
{
    uint32_t tick = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tick);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return tick;
}

constexpr std::string_view kTimeLoaded = "Time Loaded: ";

} // namespace

// Hours do not wrap at 24. 3725000 ms is 3725 s, which gives 01:02:05; past 99 hours the field
// grows beyond two digits.
std::string TimeLoadedLine(uint32_t milliseconds)
{
    const uint32_t seconds = milliseconds / 1000;
    return StrFormat("%s%02d:%02d:%02d\r\n", kTimeLoaded.data(), static_cast<int>(seconds / 3600),
                     static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

std::string WithTimeLoaded(std::string_view infoText, uint32_t milliseconds)
{
    size_t start = 0;
    // Only the start of a line is tested, so "Time Loaded: " in the middle of a line is not
    // matched.
    while (start < infoText.size() && !infoText.substr(start).starts_with(kTimeLoaded)) {
        const size_t next = infoText.find("\r\n", start);
        start = next == std::string_view::npos ? infoText.size() : next + 2;
    }
    // With no such line the text comes back unchanged and no line is added.
    if (start == infoText.size())
        return std::string(infoText);
    const size_t end = infoText.find("\r\n", start);
    // A last line without "\r\n" is replaced up to the end, and the new line brings its own
    // "\r\n".
    const size_t rest = end == std::string_view::npos ? infoText.size() : end + 2;
    return std::string(infoText.substr(0, start)) + TimeLoadedLine(milliseconds) + std::string(infoText.substr(rest));
}

std::string CrashReportInfo::Serialize() const
{
    std::string text;
    AppendItem(text, "application", hasApplication ? "1" : "0");
    AppendItem(text, "product", productName);
    AppendItem(text, "version", productVersion);
    AppendItem(text, "info", infoText);
    // The item is left out when there is no tick, and Deserialize then leaves constructTick empty.
    if (constructTick)
        AppendItem(text, "construct-tick", std::to_string(*constructTick));
    AppendItem(text, "server", reportServer);
    AppendItem(text, "demo", demoFileName);
    for (const auto& [name, value] : extraFields) {
        AppendItem(text, "field-name", name);
        AppendItem(text, "field-value", value);
    }
    return text;
}

bool CrashReportInfo::Deserialize(std::string_view text, CrashReportInfo& info)
{
    // The result is reset first, so keys absent from the text keep their default values.
    info = CrashReportInfo();
    std::string fieldName;
    std::string_view key;
    std::string_view value;
    while (!text.empty()) {
        if (!TakeItem(text, key, value)) {
            // A malformed item clears everything already read, so the caller never sees a
            // half-filled result.
            info = CrashReportInfo();
            return false;
        }
        // Only the exact value "1" sets hasApplication. A field-value with no field-name before it
        // is stored under the empty name, and a repeated name keeps its last value.
        if (key == "application")
            info.hasApplication = value == "1";
        else if (key == "product")
            info.productName = value;
        else if (key == "version")
            info.productVersion = value;
        else if (key == "info")
            info.infoText = value;
        else if (key == "construct-tick")
            info.constructTick = ReadTick(value);
        else if (key == "server")
            info.reportServer = value;
        else if (key == "demo")
            info.demoFileName = value;
        else if (key == "field-name")
            fieldName = value;
        else if (key == "field-value")
            info.extraFields[fieldName] = value;
    }
    return true;
}
