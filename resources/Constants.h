#pragma once

#include "resources/Parser.h"

// Reads "constants.xml" into the int, real and colour tables. Sound, voice
// and music names are stored as their ids, so it runs after the assets.
class Constants : public Parser {
public:
    Constants();

protected:
    void OnElement(const std::string& tag) override;
};

// Reads the file again; entries are overwritten, none removed.
void LoadConstants();
