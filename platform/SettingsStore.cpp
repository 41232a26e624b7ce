#include "platform/SettingsStore.h"

#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/PercentCoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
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
// the line structure or is not plain ASCII. Every line ends with a newline,
// so a last line without one was cut off.
constexpr std::string_view kHeader = "# Plenova user settings\n";
// Where a damaged file is kept before it is first written again: this name,
// then this name with 1, 2... added when earlier ones are still there.
constexpr std::string_view kDamagedSuffix = ".damaged";
constexpr int kMaxDamagedCopies = 100;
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

std::optional<Value> ParseValue(std::string_view text)
{
    Value value;
    if (text.starts_with(kStringTag)) {
        std::optional<std::string> decoded = PercentDecode(text.substr(kStringTag.size()), NeedsEscape);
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

enum class LineKind { Blank, Key, Value, Damaged };

// One line, its end taken off; a key line moves `current` to its key, and a
// damaged key line to none, so the values under it are not filed elsewhere.
LineKind ReadLine(std::string_view line, Keys& keys, Values*& current)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
        return LineKind::Blank;
    if (line.front() == '[') {
        current = nullptr;
        std::optional<std::string> key;
        if (line.size() < 2 || line.back() != ']'
            || !(key = PercentDecode(line.substr(1, line.size() - 2), NeedsEscape)))
            return LineKind::Damaged;
        current = &keys[*key];
        return LineKind::Key;
    }
    const size_t equals = line.find('=');
    if (!current || equals == std::string_view::npos)
        return LineKind::Damaged;
    std::optional<std::string> name = PercentDecode(line.substr(0, equals), NeedsEscape);
    std::optional<Value> value = ParseValue(line.substr(equals + 1));
    if (!name || !value)
        return LineKind::Damaged;
    (*current)[*name] = std::move(*value);
    return LineKind::Value;
}

// Every good line of the text goes into the keys. Damaged lines, and a last
// line cut off before its end, are skipped; the answer says whether any was.
bool Parse(std::string_view text, Keys& keys)
{
    bool whole = true;
    Values* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return false;
        if (ReadLine(text.substr(0, end), keys, current) == LineKind::Damaged)
            whole = false;
        text.remove_prefix(end + 1);
    }
    return whole;
}

std::string Serialize(const Keys& keys)
{
    std::ostringstream out;
    out << kHeader;
    for (const auto& [key, values] : keys) {
        out << '[' << PercentEncode(key, NeedsEscape) << "]\n";
        for (const auto& [name, value] : values) {
            out << PercentEncode(name, NeedsEscape) << '=';
            if (value.isString)
                out << kStringTag << PercentEncode(value.text, NeedsEscape) << '\n';
            else
                out << kDWordTag << value.number << '\n';
        }
    }
    return out.str();
}

enum class FileState {
    Missing,
    Whole,
    Damaged,    // some lines could not be read; the rest were
    Unreadable, // there, but it could not be read at all
};

struct LoadedFile {
    FileState state = FileState::Missing;
    Keys keys;
    std::error_code readError; // why an unreadable file could not be read
};

bool ReadWholeFile(int fd, std::string& text)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof(chunk));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        text.append(chunk, static_cast<size_t>(count));
    }
}

LoadedFile Load(const std::filesystem::path& file)
{
    LoadedFile loaded;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        loaded.state = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        loaded.readError = std::error_code(errno, std::generic_category());
        return loaded;
    }
    std::string text;
    const bool read = ReadWholeFile(fd, text);
    loaded.readError = std::error_code(errno, std::generic_category());
    close(fd);
    if (!read) {
        loaded.state = FileState::Unreadable;
        return loaded;
    }
    loaded.state = Parse(text, loaded.keys) ? FileState::Whole : FileState::Damaged;
    return loaded;
}

// A name beside the file that nothing has yet, for keeping a damaged file:
// "settings.txt.damaged", else with 1, 2... added. Empty when all are taken.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file)
{
    const std::string base = file.string() + std::string(kDamagedSuffix);
    for (int number = 0; number < kMaxDamagedCopies; ++number) {
        const std::filesystem::path name = number == 0 ? base : base + std::to_string(number);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, error)))
            return name;
    }
    return {};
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
    const Keys keys = Load(file).keys;
    const auto values = keys.find(path->key);
    if (values == keys.end())
        return std::nullopt;
    const auto value = values->second.find(path->name);
    if (value == values->second.end())
        return std::nullopt;
    return value->second;
}

bool Write(const std::filesystem::path& folder, const std::filesystem::path& file, std::string_view key,
           std::string_view name, const Value& value, std::error_code* failure)
{
    const std::optional<ValuePath> path = Locate(key, name);
    if (!path)
        return false;
    std::error_code unasked;
    std::error_code& error = failure != nullptr ? *failure : unasked;
    std::lock_guard lock(gFileLock);
    // Without its folder nothing can be stored; that is the reason to give.
    if (!std::filesystem::create_directories(folder, error) && error)
        return false;
    // Another process writing at once waits, so neither loses the other's values.
    FolderLock folderLock(folder);
    if (folderLock.IsHeld())
        RemoveStaleTemporaries(file);
    LoadedFile loaded = Load(file);
    // What cannot be read is never written over.
    if (loaded.state == FileState::Unreadable) {
        error = loaded.readError;
        return false;
    }
    Values& values = loaded.keys[path->key];
    const auto stored = values.find(path->name);
    // Settings are written in full at every exit; unchanged ones cost nothing.
    if (stored != values.end() && stored->second == value)
        return true;
    // A damaged file stays beside the new one, so what its good lines did not
    // hold can still be recovered.
    std::filesystem::path keptOldPath;
    if (loaded.state == FileState::Damaged && (keptOldPath = FreeDamagedName(file)).empty()) {
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    values[path->name] = value;
    return ReplaceNativeFile(file, Serialize(loaded.keys), keptOldPath, &error);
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

bool SettingsStore::WriteDWord(std::string_view key, std::string_view name, uint32_t value, std::error_code* error)
{
    return Write(mFolder, FilePath(), key, name, Value{false, value, {}}, error);
}

bool SettingsStore::WriteString(std::string_view key, std::string_view name, std::string_view value,
                                std::error_code* error)
{
    return Write(mFolder, FilePath(), key, name, Value{true, 0, std::string(value)}, error);
}

} // namespace platform
