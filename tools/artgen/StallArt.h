#pragma once

#include <vector>

#include "tools/artgen/Artwork.h"

// The pictures of every stall level, of the office and of the plots: each
// item's picture holds two rows, the whole item and below it the parts
// that stand in front of the persons inside it (the counter, the front of
// the roof). The item's cell's anchor is the centre of a row.
std::vector<Artwork> StallArtworks();
