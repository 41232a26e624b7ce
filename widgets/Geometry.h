#pragma once

// The small value types the widget tree's coordinates need. Right and bottom
// edges (x + width, y + height) lie outside a rectangle.
struct IntRect {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    bool operator==(const IntRect&) const = default;
};

struct FloatPoint {
    float mX = 0;
    float mY = 0;
};
