#include "resources/PakName.h"

#include <filesystem>
#include <system_error>

#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "platform/FileSystem.h"

namespace {

constexpr std::size_t kMaxNormalizedLength = 255;

// An absolute name inside the working folder is looked up relative to it,
// as the pack's names are stored.
std::string RelativeToWorkingFolder(const std::string& name)
{
    if (name.empty() || name[0] != '/')
        return name;
    std::error_code error;
    std::string prefix = platform::PathFromNative(std::filesystem::current_path(error).string()) + "/";
    if (error || name.size() < prefix.size() || StringToUpper(name.substr(0, prefix.size())) != StringToUpper(prefix))
        return name;
    return name.substr(prefix.size());
}

// "a\b" + ".." -> "a\": drops the last component written with the separator
// before it, keeping a leading separator.
void DropLastComponent(std::string& out)
{
    std::size_t separator = out.rfind('\\');
    out.resize(separator == std::string::npos ? 0 : separator + 1);
}

} // namespace

std::string NormalizePakName(const std::string& name)
{
    std::string path = RelativeToWorkingFolder(name);
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!IsPathSeparator(path[i])) {
            out.push_back(path[i]);
            continue;
        }
        if (path.compare(i + 1, 2, "..") == 0) {
            DropLastComponent(out);
            i += 2;
            continue;
        }
        // A run of separators is one; after a dropped component the output
        // already ends where the next one starts.
        bool leading = i == 0;
        if (leading || (!out.empty() && out.back() != '\\'))
            out.push_back('\\');
    }
    if (out.size() > kMaxNormalizedLength)
        out.resize(kMaxNormalizedLength);
    return StringToUpper(out);
}

bool PakPatternMatches(const std::string& key, const std::string& pattern)
{
    std::size_t star = pattern.find('*');
    if (star == std::string::npos || key.compare(0, star, pattern, 0, star) != 0)
        return false;
    std::string after = pattern.substr(star + 1);
    if (after.empty() || after == ".*")
        return true;
    return key.size() >= after.size() && key.compare(key.size() - after.size(), after.size(), after) == 0;
}
