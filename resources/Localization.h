#pragma once

#include <string>

#include "resources/NameTable.h"
#include "resources/Parser.h"

// Every text the player reads, by key.
NameTable<std::string>& StringTable();
std::string LookupString(const std::string& key);

// "[br]" marks a line break in the data, where real ones are folded away.
std::string ReplaceLineBreakMarkup(const std::string& text);

// Reads the general elements of "localization.xml": "id", "pair", and any
// other element whose text is stored under its name. The game's reader
// derives from it for its own elements.
class Localization : public Parser {
protected:
    void OnElement(const std::string& tag) override;
    void OnText(const std::string& text) override;

private:
    std::string mPendingTag;
};
