#pragma once

#include "widgets/Geometry.h"

struct PresentationSizes {
    int mRequestedWidth = 0;
    int mRequestedHeight = 0;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    int mDisplayWidth = 0;
    int mDisplayHeight = 0;
};

// Where the draw buffer is shown on the display: the whole display in a
// window or when stretching, else the requested aspect ratio fitted into the
// desktop's with black bars at the sides (pillarbox) or top and bottom.
IntRect ComputePresentationRect(const PresentationSizes& sizes, bool windowed, bool stretch);
