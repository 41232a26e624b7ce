/*
 * Turns drawing calls into SVG path text. Num formats each number, Pair joins x and y, and each
 * PathData method appends one command to a single string, returning the path so calls chain. The
 * shape builders (polygon, ellipse, rounded rectangle, capsule, smoothed outline) chain those
 * commands.
 */
#include "tools/artgen/Geometry.h"

#include <cstdio>

// Rounds to two decimals, then trims the fraction: 1.5 prints "1.50", then "1.5"; 3.0 prints
// "3.00", then "3.", then "3". Trimming stops at the '.', so "10" keeps its zero.
std::string Num(double value)
{
    char text[32];
    // Values under 0.005 in size print as 0.0, so they come out "0" rather than "-0".
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    std::string result = text;
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    return result;
}

namespace {

std::string Pair(Point p)
{
    return Num(p.x) + "," + Num(p.y);
}

} // namespace

PathData& PathData::MoveTo(Point p)
{
    // Only a move after earlier text takes a leading space, so the path never starts with a blank.
    mText += (mText.empty() ? "M" : " M") + Pair(p);
    return *this;
}

PathData& PathData::LineTo(Point p)
{
    mText += " L" + Pair(p);
    return *this;
}

PathData& PathData::QuadTo(Point control, Point p)
{
    mText += " Q" + Pair(control) + " " + Pair(p);
    return *this;
}

PathData& PathData::CubicTo(Point c1, Point c2, Point p)
{
    mText += " C" + Pair(c1) + " " + Pair(c2) + " " + Pair(p);
    return *this;
}

PathData& PathData::ArcTo(double rx, double ry, bool large, bool sweep, Point p)
{
    // The x-axis rotation is always 0, so ellipse axes stay level with the drawing.
    mText += " A" + Num(rx) + "," + Num(ry) + " 0 " + (large ? "1 " : "0 ") + (sweep ? "1 " : "0 ") + Pair(p);
    return *this;
}

PathData& PathData::Close()
{
    mText += " Z";
    return *this;
}

PathData& PathData::Append(const PathData& other)
{
    // An empty other adds nothing, and the separating space is added only when both sides have
    // text.
    if (!other.mText.empty())
        mText += (mText.empty() ? "" : " ") + other.mText;
    return *this;
}

PathData PolygonPath(const std::vector<Point>& points)
{
    PathData path;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.MoveTo(points[i]);
        else
            path.LineTo(points[i]);
    }
    if (!points.empty())
        path.Close();
    return path;
}

PathData EllipsePath(Point centre, double rx, double ry)
{
    PathData path;
    // Two half arcs, left to right and back, because an SVG arc whose ends meet draws nothing.
    path.MoveTo({centre.x - rx, centre.y})
        .ArcTo(rx, ry, false, true, {centre.x + rx, centre.y})
        .ArcTo(rx, ry, false, true, {centre.x - rx, centre.y})
        .Close();
    return path;
}

PathData CirclePath(Point centre, double r)
{
    return EllipsePath(centre, r, r);
}

PathData RoundRectPath(double x, double y, double width, double height, double radius)
{
    // The radius is clamped to half the shorter side; radius 0 gives square corners.
    const double r = std::min(radius, std::min(width, height) / 2);
    PathData path;
    path.MoveTo({x + r, y})
        .LineTo({x + width - r, y})
        .ArcTo(r, r, false, true, {x + width, y + r})
        .LineTo({x + width, y + height - r})
        .ArcTo(r, r, false, true, {x + width - r, y + height})
        .LineTo({x + r, y + height})
        .ArcTo(r, r, false, true, {x, y + height - r})
        .LineTo({x, y + r})
        .ArcTo(r, r, false, true, {x + r, y})
        .Close();
    return path;
}

PathData CapsulePath(Point a, Point b, double r)
{
    const Point d = b - a;
    const double length = d.Length();
    // For near-equal ends there is no direction for the sides, so a circle is drawn instead.
    if (length < 0.01)
        return CirclePath(a, r);
    // The perpendicular to a→b scaled to length r. For example, a (0,0), b (10,0), r 2 give side
    // (0,2), so the outline runs (0,2)→(10,2), arcs to (10,-2), runs to (0,-2) and arcs back.
    const Point side = Point{-d.y, d.x} * (r / length);
    PathData path;
    path.MoveTo(a + side)
        .LineTo(b + side)
        .ArcTo(r, r, false, false, b - side)
        .LineTo(a - side)
        .ArcTo(r, r, false, false, a + side)
        .Close();
    return path;
}

PathData SmoothClosedPath(const std::vector<Point>& points)
{
    PathData path;
    const size_t n = points.size();
    // Fewer than three points can make no curve and become a polygon; an empty list gives an empty
    // path.
    if (n < 3)
        return PolygonPath(points);
    // Each corner becomes a curve between the mid-points of its two sides.
    path.MoveTo(Lerp(points[n - 1], points[0], 0.5));
    for (size_t i = 0; i < n; ++i)
        path.QuadTo(points[i], Lerp(points[i], points[(i + 1) % n], 0.5));
    return path.Close();
}
