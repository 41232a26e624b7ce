/*
 * Computes where two rectangles overlap, with one template shared by the integer and float types.
 * It takes the inner edges on each side and returns (0, 0, 0, 0) when they are apart. The result's
 * width and height are never larger than either input's.
 */
#include "graphics/Geometry.h"

#include <algorithm>

namespace {

// One rule for both rectangle types.
template <typename Rect>
Rect Intersect(const Rect& a, const Rect& b)
{
    const auto left = std::max(a.mX, b.mX);
    const auto top = std::max(a.mY, b.mY);
    const auto right = std::min(a.mX + a.mWidth, b.mX + b.mWidth);
    const auto bottom = std::min(a.mY + a.mHeight, b.mY + b.mHeight);
    // Example: (0, 0, 10, 10) and (5, 5, 10, 10) give (5, 5, 5, 5). Touching rectangles pass this
    // test with a zero extent.
    if (right - left < 0 || bottom - top < 0)
        return Rect{};
    Rect result;
    result.mX = left;
    result.mY = top;
    result.mWidth = std::min({right - left, a.mWidth, b.mWidth});
    result.mHeight = std::min({bottom - top, a.mHeight, b.mHeight});
    return result;
}

} // namespace

IntRect IntRect::Intersection(const IntRect& a, const IntRect& b)
{
    return Intersect(a, b);
}

FloatRect FloatRect::Intersection(const FloatRect& a, const FloatRect& b)
{
    return Intersect(a, b);
}
