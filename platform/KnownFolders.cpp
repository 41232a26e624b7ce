/*
 * Finds and creates per-user folders on a POSIX system following the XDG base folder conventions.
 * Home comes from HOME or else the password database. The data and config bases come from their
 * XDG variables when those are absolute, else from folders under home. User folders
 * "<base>/<company>/<title>/" are made level by level and then have group and world write removed.
 * The desktop is the first existing absolute folder among XDG_DESKTOP_DIR, the user-dirs.dirs
 * entry and ~/Desktop, and the caller's fallback otherwise; an empty string means failure.
 */
#include "platform/KnownFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A non-empty HOME wins; otherwise the passwd entry of the real user id is used, and the result is
// empty when both fail.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit, so a 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// An XDG base folder: the variable when it names an absolute path (relative
// values are invalid there), else the given folder under home.
std::string BaseFolder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + underHome;
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsAbsoluteFolder(const std::string& path)
{
    return !path.empty() && path[0] == '/' && IsFolder(path);
}

std::string WithTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::error_code LastError()
{
    return std::error_code(errno, std::generic_category());
}

// Makes every missing level of the path, each private to the user; the
// error says why a level could not be made.
std::error_code MakeFolders(const std::string& path)
{
    std::filesystem::path current;
    // For an absolute path the first part is "/", so current grows as "/", "/a", "/a/b"; EEXIST is
    // accepted only when that level really is a folder.
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        current /= part;
        // New levels get 0700, reduced further by the process umask.
        if (mkdir(current.c_str(), 0700) == 0)
            continue;
        if (errno != EEXIST)
            return LastError();
        if (!IsFolder(current))
            return std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

// Takes group and world write permission away from a folder of ours.
std::error_code KeepPrivate(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return LastError();
    // Example: mode 040775 gives writable 0020; the chmod then applies 0755, since 07777 keeps the
    // permission and special bits and drops the file type bits.
    mode_t writable = status.st_mode & (S_IWGRP | S_IWOTH);
    if (writable != 0 && chmod(path.c_str(), (status.st_mode & 07777) & ~writable) != 0)
        return LastError();
    return {};
}

// "<base>/<company>/<title>/"; empty without a base or with a name that
// cannot be one folder.
std::string UserFolderPath(const std::string& base, std::string_view company, std::string_view title)
{
    if (base.empty() || !IsPlainFileName(company) || !IsPlainFileName(title))
        return {};
    return base + "/" + std::string(company) + "/" + std::string(title) + "/";
}

std::string MakeUserFolder(const std::string& base, std::string_view company, std::string_view title,
                           std::error_code* error)
{
    std::error_code unasked;
    // The error pointer may be null, in which case failures land in a local that is discarded.
    std::error_code& failure = error ? *error : unasked;
    failure.clear();
    const std::string path = UserFolderPath(base, company, title);
    if (path.empty())
        return {};
    // Both the company and title levels are made private, but the levels above them, such as the
    // base, are left as they are.
    const std::string companyFolder = base + "/" + std::string(company);
    // Drops the trailing slash added by UserFolderPath before making and checking the folders.
    const std::string folder = path.substr(0, path.size() - 1);
    failure = MakeFolders(folder);
    if (!failure)
        failure = KeepPrivate(companyFolder);
    if (!failure)
        failure = KeepPrivate(folder);
    // On any failure the path is withheld, so callers can test for emptiness alone.
    return failure ? std::string() : path;
}

// The XDG_DESKTOP_DIR entry of user-dirs.dirs with "$HOME" expanded; empty
// when the file or the entry is missing.
std::string DesktopFromUserDirs(const std::string& home)
{
    std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_DESKTOP_DIR=";
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with(key))
            continue;
        std::string value = line.substr(key.size());
        // Example: "\"$HOME/Desk\"" becomes "$HOME/Desk" and then, with home "/home/u",
        // "/home/u/Desk".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME"))
            value = home + value.substr(5);
        return value;
    }
    return {};
}

} // namespace

bool IsPlainFileName(std::string_view name)
{
    // The explicit length 3 makes the NUL byte part of the set; without it the view would end at
    // the NUL.
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string GetUserDataFolder(std::string_view company, std::string_view title, std::error_code* error)
{
    return MakeUserFolder(BaseFolder("XDG_DATA_HOME", ".local/share"), company, title, error);
}

std::string UserDataFolderPath(std::string_view company, std::string_view title)
{
    return UserFolderPath(BaseFolder("XDG_DATA_HOME", ".local/share"), company, title);
}

std::string GetUserConfigFolder(std::string_view company, std::string_view title)
{
    return MakeUserFolder(BaseFolder("XDG_CONFIG_HOME", ".config"), company, title, nullptr);
}

std::string UserConfigFolderPath(std::string_view company, std::string_view title)
{
    return UserFolderPath(BaseFolder("XDG_CONFIG_HOME", ".config"), company, title);
}

std::string GetDesktopFolder(std::string_view fallbackFolder)
{
    std::string home = HomeFolder();
    const char* variable = std::getenv("XDG_DESKTOP_DIR");
    // The order of the candidates sets their precedence; entries that are empty, relative or
    // missing fail IsAbsoluteFolder and are skipped.
    const std::string candidates[] = {
        variable ? variable : "",
        DesktopFromUserDirs(home),
        home.empty() ? std::string() : home + "/Desktop",
    };
    for (const std::string& candidate : candidates) {
        if (IsAbsoluteFolder(candidate))
            return WithTrailingSlash(candidate);
    }
    // The fallback is not checked for existence; an empty fallback stays empty.
    return WithTrailingSlash(std::string(fallbackFolder));
}

} // namespace platform
