/*
 * Computes a window's outer position within the screen's work area, either centred or from a
 * stored preference kept a margin inside the edges.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace {

constexpr int kEdgeMargin = 4;
constexpr double kGoldenSection = 0.382;

// Keeps one coordinate's outer extent inside [low + margin, high - margin).
int KeepInside(int preferred, int low, int high, int extent)
{
    int position = std::max(preferred, low + kEdgeMargin);
    // Example: for an area from 0 to 1920, an extent of 800 at preferred 1500 reaches 2300, so it
    // moves to 1116; a window wider than the area ends up before the low edge.
    if (position + extent >= high - kEdgeMargin)
        position = high - kEdgeMargin - extent;
    return position;
}

} // namespace

WindowPosition ComputeWindowPosition(const platform::ScreenRect& workArea, int outerWidth, int outerHeight,
                                     int preferredX, int preferredY)
{
    if (preferredX == -1) {
        return WindowPosition{workArea.x + (workArea.width - outerWidth) / 2,
                              workArea.y + static_cast<int>(kGoldenSection * (workArea.height - outerHeight))};
    }
    return WindowPosition{KeepInside(preferredX, workArea.x, workArea.x + workArea.width, outerWidth),
                          KeepInside(preferredY, workArea.y, workArea.y + workArea.height, outerHeight)};
}
