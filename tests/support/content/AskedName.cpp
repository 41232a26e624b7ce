/*
 * Gives each name kind the word a names file uses for it, from one table read both ways, and
 * formats asked names for messages.
 */
#include "tests/support/content/AskedName.h"

#include <array>
#include <utility>

namespace {

// The table's size is fixed at 11 entries. A kind missing from it shows as "?" and has no word
// that reads back to it.
constexpr std::array<std::pair<NameKind, const char*>, 11> kKindWords = {{
    {NameKind::Image, "image"},
    {NameKind::Sound, "sound"},
    {NameKind::Music, "music"},
    {NameKind::Text, "text"},
    {NameKind::Script, "script"},
    {NameKind::Font, "font"},
    {NameKind::Int, "int"},
    {NameKind::Real, "real"},
    {NameKind::Color, "color"},
    {NameKind::Feature, "feature"},
    {NameKind::File, "file"},
}};

} // namespace

std::string AskedName::KindAndName() const
{
    return std::string(NameKindWord(kind)) + " " + name;
}

std::string AskedName::Describe() const
{
    return KindAndName() + " (" + askedBy + ")";
}

const char* NameKindWord(NameKind kind)
{
    for (const auto& [each, word] : kKindWords)
        if (each == kind)
            return word;
    return "?";
}

std::optional<NameKind> NameKindOfWord(const std::string& word)
{
    for (const auto& [kind, each] : kKindWords)
        if (word == each)
            return kind;
    // The match is exact and case-sensitive, so "Image" gives no kind.
    return std::nullopt;
}
