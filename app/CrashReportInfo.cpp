#include "app/CrashReportInfo.h"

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

} // namespace

std::string CrashReportInfo::Serialize() const
{
    std::string text;
    AppendItem(text, "application", hasApplication ? "1" : "0");
    AppendItem(text, "product", productName);
    AppendItem(text, "version", productVersion);
    AppendItem(text, "info", infoText);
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
    info = CrashReportInfo();
    std::string fieldName;
    std::string_view key;
    std::string_view value;
    while (!text.empty()) {
        if (!TakeItem(text, key, value)) {
            info = CrashReportInfo();
            return false;
        }
        if (key == "application")
            info.hasApplication = value == "1";
        else if (key == "product")
            info.productName = value;
        else if (key == "version")
            info.productVersion = value;
        else if (key == "info")
            info.infoText = value;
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
