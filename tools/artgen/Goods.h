#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Svg.h"

// The goods the stalls make and sell, each a little picture drawn centred
// on a point at a size (the width of a square it fits): on their own
// images, on signs, on counters and shelves.
enum class Good { Apple, Milk, Popcorn, Pie, IceCream, CandyApple, Lemonade };

// Every commodity by the name the game data gives it (lemonade is what the
// drink stand pours, not a commodity).
struct GoodName {
    Good good;
    const char* name;
};
const std::vector<GoodName>& AllGoods();

void DrawGood(Svg& svg, Good good, Point centre, double size);
// The colour a crate or a sign of the good shows.
Colour GoodColour(Good good);
