#pragma once

// How many pieces of the divisor's length cover the value (both positive).
inline int CeilDiv(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

// The rectangles and points every drawing call carries. A rectangle's left
// and top edges are inside it, its right (x + width) and bottom (y + height)
// edges outside.
struct IntRect {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    bool operator==(const IntRect&) const = default;

    // Rectangles that only touch give a rectangle of zero width or height
    // at the shared edge; apart ones give (0, 0, 0, 0).
    static IntRect Intersection(const IntRect& a, const IntRect& b);
};

struct FloatRect {
    float mX = 0;
    float mY = 0;
    float mWidth = 0;
    float mHeight = 0;

    FloatRect() = default;
    FloatRect(float x, float y, float width, float height) : mX(x), mY(y), mWidth(width), mHeight(height) {}
    explicit FloatRect(const IntRect& rect)
        : mX(float(rect.mX)), mY(float(rect.mY)), mWidth(float(rect.mWidth)), mHeight(float(rect.mHeight))
    {
    }

    // Exact comparison of all four fields.
    bool operator==(const FloatRect&) const = default;

    bool Contains(float x, float y) const { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }
    static FloatRect Intersection(const FloatRect& a, const FloatRect& b);
};

struct FloatPoint {
    float mX = 0;
    float mY = 0;
};
