/*
 * Splits, joins and normalizes paths that may mix "\" and "/", and guards folder creation and
 * deletion. ResolveRelativePath passes each component of the relative path through AppendComponent
 * and ClimbOneFolder, which keep the folder ending in a separator. DeleteFolderTree relies on
 * GetAppDataFolder, which reads under a lock the value SetAppDataFolder writes.
 */
#include "app/PathUtils.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr const char* kSeparators = "\\/";

std::mutex gAppDataFolderLock;
std::string gAppDataFolder;

bool HasDriveLetter(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':';
}

// Removes the last component of a folder that ends in a separator; a folder
// that is already empty or "..", climbs further; the root stays the root.
void ClimbOneFolder(std::string& folder, char separator)
{
    const bool isRoot = folder.size() == 1 && IsPathSeparator(folder[0]);
    if (isRoot)
        return;
    // Searching from size - 2 skips the trailing separator: for "a/b/" the last one before it is
    // at 1, so the component "b" starts at 2.
    const size_t lastStart = folder.empty() ? 0 : folder.find_last_of(kSeparators, folder.size() - 2);
    const size_t componentStart = lastStart == std::string::npos ? 0 : lastStart + 1;
    // An empty folder or a trailing ".." component cannot be climbed, so "../" becomes "../../".
    if (folder.empty() || folder.compare(componentStart, folder.size() - 1 - componentStart, "..") == 0) {
        folder += "..";
        folder += separator;
        return;
    }
    folder.erase(componentStart);
}

void AppendComponent(std::string& folder, const std::string& component, char separator)
{
    // ".." climbs, an empty component from a leading separator restarts at the root, and "." adds
    // nothing.
    if (component == "..")
        ClimbOneFolder(folder, separator);
    else if (component.empty())
        folder.assign(1, separator);
    else if (component != ".")
        (folder += component) += separator;
}

} // namespace

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string GetFileName(const std::string& path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetFileDir(const std::string& path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string RemoveTrailingSlash(const std::string& path)
{
    if (!path.empty() && IsPathSeparator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

std::string ResolveRelativePath(const std::string& relativePath, const std::string& baseFolder)
{
    if (HasDriveLetter(relativePath))
        return relativePath;
    const bool backslashes = relativePath.find('\\') != std::string::npos || baseFolder.find('\\') != std::string::npos;
    const char separator = backslashes ? '\\' : '/';

    std::string drive;
    std::string folder = baseFolder;
    // The drive is set aside so that climbing can never remove it.
    if (HasDriveLetter(folder)) {
        drive = folder.substr(0, 2);
        folder.erase(0, 2);
    }
    if (!folder.empty() && !IsPathSeparator(folder.back()))
        folder += separator;

    size_t componentStart = 0;
    // Only components followed by a separator are folded; the last piece is appended as it stands
    // at the end.
    for (size_t end = relativePath.find_first_of(kSeparators); end != std::string::npos;
         end = relativePath.find_first_of(kSeparators, componentStart)) {
        AppendComponent(folder, relativePath.substr(componentStart, end - componentStart), separator);
        componentStart = end + 1;
    }

    // ResolveRelativePath("../x/f.txt", "C:\a\b") climbs to "\a\", adds "x\" and gives
    // "C:\a\x\f.txt".
    std::string result = drive + folder + relativePath.substr(componentStart);
    std::replace_if(result.begin(), result.end(), IsPathSeparator, separator);
    return result;
}

void CreateFolders(const std::string& path)
{
    // Failures are expected here (folders that exist, a leading "/").
    for (size_t separator = path.find_first_of(kSeparators); separator != std::string::npos;
         separator = path.find_first_of(kSeparators, separator + 1))
        platform::MakeFolder(path.substr(0, separator));
    // Every prefix ending before a separator was made first, so this call leaves only the full
    // path itself.
    platform::MakeFolder(path);
}

bool DeleteFolderTree(const std::string& folder)
{
    // Refuses an empty path or a lone character such as "/".
    if (folder.size() < 2)
        return false;
    const std::string dataFolder = GetAppDataFolder();
    // An unset data folder refuses every path.
    if (dataFolder.empty() || !platform::PathIsInside(folder, dataFolder))
        return false;
    return platform::RemoveTree(folder);
}

bool GrantEveryoneFullAccess(const std::string& /*path*/)
{
    return false;
}

std::string GetAppDataFolder()
{
    std::lock_guard lock(gAppDataFolderLock);
    return gAppDataFolder;
}

void SetAppDataFolder(const std::string& folder)
{
    std::lock_guard lock(gAppDataFolderLock);
    gAppDataFolder = folder;
}
