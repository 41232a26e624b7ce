#include "platform/Wildcard.h"

namespace platform {
namespace {

unsigned char FoldCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    const bool asciiUpper = byte >= 'A' && byte <= 'Z';
    const bool latin1Upper = byte >= 0xC0 && byte <= 0xDE && byte != 0xD7;
    return asciiUpper || latin1Upper ? byte + 0x20 : byte;
}

bool CharMatches(char patternChar, char nameChar)
{
    return patternChar == '?' || FoldCase(patternChar) == FoldCase(nameChar);
}

// What is left of the pattern once the name is used up matches nothing only
// when it is stars, optionally after one ".*".
bool MatchesEmptyRest(std::string_view rest)
{
    if (rest.starts_with(".*"))
        rest.remove_prefix(2);
    return rest.find_first_not_of('*') == std::string_view::npos;
}

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    size_t starPos = std::string_view::npos;
    size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPos = p++;
            nameAtStar = n;
        } else if (p < pattern.size() && CharMatches(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (starPos != std::string_view::npos) {
            // Let the last star swallow one more character and retry.
            p = starPos + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return MatchesEmptyRest(pattern.substr(p));
}

} // namespace platform
