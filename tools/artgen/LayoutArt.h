#pragma once

#include <string>

#include "tools/artgen/LayoutData.h"
#include "tools/artgen/Svg.h"

// A layout's background, 1280 by 720: the fair's lawn over the map, paths
// on every walkable cell, and scenery wherever it cannot stand in front of
// a person or an item it should stand behind (the background is drawn
// under everything). The background's name picks its look (LayoutLook).
Svg DrawLayoutBackground(const LayoutMap& map, const GridTransform& transform);


