#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// A folder's name as a desktop gives it: a user's home, a localized download
// folder or one the player named, in letters of any script, with a "\"
// inside it, which the program's own 8-bit paths take for a separator, or
// with the signs a shell reads.
struct FolderName {
    const char* script;
    std::string name;  // as the system names it, in UTF-8
    std::string shown; // as the game's text shows it, "?" for what it cannot write
};

inline void PrintTo(const FolderName& folder, std::ostream* out)
{
    *out << folder.script;
}

inline const std::vector<FolderName> kFolderNames = {
    {"Plain", "games", "games"},
    // "Spiele-ä"
    {"Latin1", "Spiele-\xC3\xA4", "Spiele-\xE4"},
    // "Игры"
    {"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "????"},
    // "山田"
    {"Cjk", "\xE5\xB1\xB1\xE7\x94\xB0", "??"},
    {"Backslash", "a\\b", "a\\b"},
    // "Игра ü (a&b) $x 'q'": a command line that leaves a path in it unquoted
    // runs something else, or nothing.
    {"ShellSigns", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xC3\xBC (a&b) $x 'q'", "???? \xFC (a&b) $x 'q'"},
};

// The last of them, where tests put the tools they run and the tools' files:
// a path with spaces and shell signs on every machine, not only where the
// checkout's own folder has such a name.
inline const FolderName& kShellSignsFolder = kFolderNames.back();

} // namespace testing_support
