#pragma once

#include "graphics/Color.h"
#include "widgets/Widget.h"

#include <vector>

// A widget with an indexed list of colours for its derived widgets to draw with.
class ColorWidget : public Widget {
public:
    ColorWidget() = default;

    // Replaces the list with opaque colours from red, green, blue triples.
    void SetColors(const int colors[][3], int count);
    // Grows the list to reach the index; new entries in between are opaque
    // black. A negative index is ignored.
    void SetColor(int index, const Color& color);

    std::vector<Color> mColors;
};
