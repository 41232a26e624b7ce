#include "platform/SettingsStore.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace platform {
namespace {

// The file, one item a line:
//   # comment
//   [key path]
//   name=dword:decimal
//   name=string:text
// Names, key paths and texts are percent-encoded wherever a byte could break
// the line structure or is not plain ASCII; every line ends with a newline,
// so a cut-off file is seen as damaged.
constexpr std::string_view kHeader = "# Plenova user settings\n";
constexpr std::string_view kDWordTag = "dword:";
constexpr std::string_view kStringTag = "string:";

struct Value {
    bool isString = false;
    uint32_t number = 0;
    std::string text;

    bool operator==(const Value&) const = default;
};

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    }
};

using Values = std::map<std::string, Value, CaseInsensitiveLess>;
using Keys = std::map<std::string, Values, CaseInsensitiveLess>;

// One lock for every store: two stores may share a folder.
std::mutex gFileLock;

bool NeedsEscape(unsigned char byte)
{
    return byte <= ' ' || byte >= 0x7F || byte == '%' || byte == '=' || byte == '[' || byte == ']' || byte == '#';
}

std::string Encode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte)) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::optional<std::string> Decode(std::string_view encoded)
{
    std::string text;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            if (NeedsEscape(static_cast<unsigned char>(encoded[i])))
                return std::nullopt;
            text += encoded[i];
            continue;
        }
        unsigned value = 0;
        const char* digits = encoded.data() + i + 1;
        if (i + 2 >= encoded.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2)
            return std::nullopt;
        text += static_cast<char>(value);
        i += 2;
    }
    return text;
}

std::optional<Value> ParseValue(std::string_view text)
{
    Value value;
    if (text.starts_with(kStringTag)) {
        std::optional<std::string> decoded = Decode(text.substr(kStringTag.size()));
        if (!decoded)
            return std::nullopt;
        value.isString = true;
        value.text = std::move(*decoded);
        return value;
    }
    if (!text.starts_with(kDWordTag))
        return std::nullopt;
    const std::string_view digits = text.substr(kDWordTag.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The keys the text holds; nothing at all when any line is damaged.
Keys Parse(std::string_view text)
{
    Keys keys;
    Values* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            std::optional<std::string> key;
            if (line.back() != ']' || !(key = Decode(line.substr(1, line.size() - 2))))
                return {};
            current = &keys[*key];
            continue;
        }
        const size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos)
            return {};
        std::optional<std::string> name = Decode(line.substr(0, equals));
        std::optional<Value> value = ParseValue(line.substr(equals + 1));
        if (!name || !value)
            return {};
        (*current)[*name] = std::move(*value);
    }
    return keys;
}

std::string Serialize(const Keys& keys)
{
    std::ostringstream out;
    out << kHeader;
    for (const auto& [key, values] : keys) {
        out << '[' << Encode(key) << "]\n";
        for (const auto& [name, value] : values) {
            out << Encode(name) << '=';
            if (value.isString)
                out << kStringTag << Encode(value.text) << '\n';
            else
                out << kDWordTag << value.number << '\n';
        }
    }
    return out.str();
}

Keys Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream contents;
    contents << in.rdbuf();
    return Parse(contents.str());
}

bool Save(const std::filesystem::path& folder, const std::filesystem::path& file, const Keys& keys)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return ReplaceNativeFile(file, Serialize(keys));
}

struct ValuePath {
    std::string key;
    std::string name;
};

// Where a value lives; nothing for an empty key (no access).
std::optional<ValuePath> Locate(std::string_view key, std::string_view name)
{
    while (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    if (key.empty())
        return std::nullopt;
    ValuePath path{std::string(key), std::string(name)};
    const size_t split = name.rfind('\\');
    if (split != std::string_view::npos) {
        path.key += '\\';
        path.key += name.substr(0, split);
        path.name = name.substr(split + 1);
    }
    return path;
}

std::optional<Value> Read(const std::filesystem::path& file, std::string_view key, std::string_view name)
{
    const std::optional<ValuePath> path = Locate(key, name);
    if (!path)
        return std::nullopt;
    std::lock_guard lock(gFileLock);
    const Keys keys = Load(file);
    const auto values = keys.find(path->key);
    if (values == keys.end())
        return std::nullopt;
    const auto value = values->second.find(path->name);
    if (value == values->second.end())
        return std::nullopt;
    return value->second;
}

bool Write(const std::filesystem::path& folder, const std::filesystem::path& file, std::string_view key,
           std::string_view name, const Value& value)
{
    const std::optional<ValuePath> path = Locate(key, name);
    if (!path)
        return false;
    std::lock_guard lock(gFileLock);
    Keys keys = Load(file);
    Values& values = keys[path->key];
    const auto stored = values.find(path->name);
    // Settings are written in full at every exit; unchanged ones cost nothing.
    if (stored != values.end() && stored->second == value)
        return true;
    values[path->name] = value;
    return Save(folder, file, keys);
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path folder)
    : mFolder(std::move(folder))
{
}

bool SettingsStore::ReadDWord(std::string_view key, std::string_view name, uint32_t& value) const
{
    const std::optional<Value> stored = Read(FilePath(), key, name);
    if (!stored || stored->isString)
        return false;
    value = stored->number;
    return true;
}

bool SettingsStore::ReadString(std::string_view key, std::string_view name, std::string& value) const
{
    const std::optional<Value> stored = Read(FilePath(), key, name);
    if (!stored || !stored->isString)
        return false;
    value = stored->text;
    return true;
}

bool SettingsStore::WriteDWord(std::string_view key, std::string_view name, uint32_t value)
{
    return Write(mFolder, FilePath(), key, name, Value{false, value, {}});
}

bool SettingsStore::WriteString(std::string_view key, std::string_view name, std::string_view value)
{
    return Write(mFolder, FilePath(), key, name, Value{true, 0, std::string(value)});
}

} // namespace platform
