#pragma once

#include <string_view>

namespace platform {

// Matches an 8-bit file name against a pattern of "*" (any run, also empty)
// and "?" (one character), without regard to letter case (Latin-1 letters
// included). A trailing ".*" also matches a name with no extension, so "*.*"
// matches every name, as the program's searches expect.
bool WildcardMatch(std::string_view pattern, std::string_view name);

} // namespace platform
