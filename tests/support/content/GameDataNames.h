#pragma once

#include <vector>

#include "tests/support/content/AskedName.h"

// Every name that the loaded game data ("game.xml", "grids.xml",
// "levels.xml") asks the content for, as the game uses it:
// - a stall level's picture and its texts (name, "_info"), a kind's text,
//   a food kind's server script (kind + "_server");
// - a good's picture and text;
// - a layout's background picture, script, name text and medals;
// - a level's intro icon, its four texts, each goal's template and item
//   texts in both forms and the text of each goal that appears later
//   ("newgoal_<level>_<goal>"), and each feature it disables.
std::vector<AskedName> NamesOfGameData();
