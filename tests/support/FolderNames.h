#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// A folder's name as a desktop gives it: a user's home, a localized download
// folder or one the player named, in letters of any script, or with a "\"
// inside it, which the program's own 8-bit paths take for a separator.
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
};

} // namespace testing_support
