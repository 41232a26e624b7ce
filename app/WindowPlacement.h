#pragma once

#include "platform/Video.h"

// Where a window's outer frame goes on the desktop. Without a remembered
// position (-1) it is centred across the work area and set 38.2 % of the
// free height down; a remembered position is kept at least 4 pixels inside
// the work area.
struct WindowPosition {
    int mX = 0;
    int mY = 0;
};

WindowPosition ComputeWindowPosition(const platform::ScreenRect& workArea, int outerWidth, int outerHeight,
                                     int preferredX, int preferredY);
