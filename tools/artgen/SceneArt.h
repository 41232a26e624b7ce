#pragma once

#include <vector>

#include "tools/artgen/Artwork.h"

// The full-screen pictures behind the menus: the fair seen from its hill
// by day (title and menus) and by night (the end of the game), and the map
// the levels are chosen on.
std::vector<Artwork> SceneArtworks();

// Where the level map's trail passes its stops, in level order: the level
// select script puts a level's button at each.
const std::vector<Point>& LevelMapStops();
