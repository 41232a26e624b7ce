#pragma once

// What a player can click, as the test bots and the benchmark drivers that
// play the game see it.
#include <algorithm>
#include <vector>

#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

namespace testing_support {

// The widgets drawn, in draw order: the hidden ones and all below them are
// left out.
inline void CollectDrawn(const WidgetContainer& container, std::vector<Widget*>& drawn)
{
    for (Widget* child : container.mChildren) {
        if (!child->mVisible)
            continue;
        drawn.push_back(child);
        CollectDrawn(*child, drawn);
    }
}

// The middle of the widget on screen.
inline void MiddleOf(const Widget& widget, int& x, int& y)
{
    const FloatPoint middle = widget.LocalToAbsolute(widget.mWidth * 0.5f, widget.mHeight * 0.5f);
    x = static_cast<int>(middle.mX);
    y = static_cast<int>(middle.mY);
}

// Whether a click at the point, on a screen of that size, lands on the
// widget or one of its children first.
inline bool IsReachableAt(WidgetManager& widgets, int screenWidth, int screenHeight, const Widget& widget, int x,
                          int y)
{
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight)
        return false;
    float localX = 0;
    float localY = 0;
    Widget* hit = widgets.FindWidgetAt(static_cast<float>(x), static_cast<float>(y), &localX, &localY);
    return hit != nullptr && hit->IsWithin(widget);
}

// Whether it is enabled and a click at its middle reaches it.
inline bool IsUncoveredAndEnabled(WidgetManager& widgets, int screenWidth, int screenHeight, const Widget& widget)
{
    int x = 0;
    int y = 0;
    MiddleOf(widget, x, y);
    return !widget.mDisabled && IsReachableAt(widgets, screenWidth, screenHeight, widget, x, y);
}

// Whether a player can click the widget: it is drawn (it and every
// container above it visible, on the screen's widget tree), enabled, and
// nothing covers its middle. The widget is looked for among those drawn
// before it is read, so one that has gone is never touched.
inline bool IsClickable(WidgetManager& widgets, int screenWidth, int screenHeight, const Widget& widget)
{
    std::vector<Widget*> drawn;
    CollectDrawn(widgets, drawn);
    return std::find(drawn.begin(), drawn.end(), &widget) != drawn.end() &&
           IsUncoveredAndEnabled(widgets, screenWidth, screenHeight, widget);
}

} // namespace testing_support
