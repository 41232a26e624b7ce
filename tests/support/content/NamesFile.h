#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/content/AskedName.h"

// A names file lists names that code asks the content for, one a line:
// the kind ("image", "sound", "music", "text", "script", "font", "int",
// "real", "color", "feature", "file"), blanks, the name. "#" starts a
// comment; empty lines are skipped. A line of any other form is a problem,
// so that a misspelt kind cannot hide its name.
struct NamesFileContents {
    std::vector<AskedName> names;
    std::vector<std::string> problems; // "FILE:LINE: what is wrong"
};

NamesFileContents ReadNamesFile(const std::filesystem::path& path);

// Every "*.names" file of the folder, in name order.
std::vector<std::filesystem::path> NamesFilesIn(const std::filesystem::path& folder);
