#pragma once

#include <vector>

#include "tools/artgen/Artwork.h"

// The pictures of the play screen's interface and of the game's screens:
// the HUD, the toolbar, buttons (one picture each, made into four states
// by the build), icons, panels, badges and the achievement medals.
std::vector<Artwork> UiArtworks();
