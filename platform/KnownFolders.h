#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The per-user folders the program writes to. Every result ends with "/" and
// is empty when the folder cannot be had.

// True when the name can stand as one path component: not empty, not "." or
// "..", and without a slash, a backslash or NUL. Titles and company names are
// checked with it before they become part of a path, so a title cannot lead
// out of its folder.
bool IsPlainFileName(std::string_view name);

// $XDG_DATA_HOME/<company>/<title>/ (default ~/.local/share). Created when
// missing, each folder made with mode 0700; the company and title folders
// lose any group or world write permission they had. When it is empty, the
// error, when asked for, says why the folder could not be made; none when
// there is no such folder to make (no home, a name that is no folder name).
std::string GetUserDataFolder(std::string_view company, std::string_view title, std::error_code* error = nullptr);
// Where that folder is, whether or not it can be made.
std::string UserDataFolderPath(std::string_view company, std::string_view title);

// $XDG_CONFIG_HOME/<company>/<title>/ (default ~/.config), made like the data
// folder.
std::string GetUserConfigFolder(std::string_view company, std::string_view title);
// Where that folder is, whether or not it can be made.
std::string UserConfigFolderPath(std::string_view company, std::string_view title);

// The first existing folder of: $XDG_DESKTOP_DIR, the XDG_DESKTOP_DIR entry of
// $XDG_CONFIG_HOME/user-dirs.dirs, ~/Desktop; else the fallback folder.
std::string GetDesktopFolder(std::string_view fallbackFolder);

} // namespace platform
