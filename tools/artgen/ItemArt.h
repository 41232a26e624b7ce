#pragma once

#include <vector>

#include "tools/artgen/Artwork.h"

// The small pictures of the play field: plots and their click masks, the
// trash can's filling frames, the signboards, highlights, building work,
// the marks and status icons hung on items, the judging ribbons and the
// goods themselves.
std::vector<Artwork> ItemArtworks();
