#pragma once

#include <optional>
#include <string>

// A name that code or data asks the content for, with the catalogue it is
// looked up in and where it was asked for.
// A file is one of the data folder read by its file name ("splash.png").
enum class NameKind { Image, Sound, Music, Text, Script, Font, Int, Real, Color, Feature, File };

struct AskedName {
    NameKind kind = NameKind::Image;
    std::string name;
    // Where it was asked for: a data file and its record, or a names file
    // and its line.
    std::string askedBy;

    // "image applecart"
    std::string KindAndName() const;
    // "image applecart (game.xml, stall apples)"
    std::string Describe() const;
};

// The word a names file gives the kind ("image", "text", "int" ...), and back.
const char* NameKindWord(NameKind kind);
std::optional<NameKind> NameKindOfWord(const std::string& word);
