#pragma once

#include <cmath>
#include <string>
#include <vector>

// A point on the drawing, in pixels, y downward.
struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
    double Length() const { return std::hypot(x, y); }
};

inline Point Lerp(Point a, Point b, double t)
{
    return a + (b - a) * t;
}

// A number as SVG text: two decimals at most, no trailing zeros.
std::string Num(double value);

// An SVG path, built move by move.
class PathData {
public:
    PathData& MoveTo(Point p);
    PathData& LineTo(Point p);
    PathData& QuadTo(Point control, Point p);
    PathData& CubicTo(Point c1, Point c2, Point p);
    PathData& ArcTo(double rx, double ry, bool large, bool sweep, Point p);
    PathData& Close();
    // Appends another path's moves (as a further sub-path).
    PathData& Append(const PathData& other);

    const std::string& Text() const { return mText; }
    bool Empty() const { return mText.empty(); }

private:
    std::string mText;
};

PathData PolygonPath(const std::vector<Point>& points);
PathData EllipsePath(Point centre, double rx, double ry);
PathData CirclePath(Point centre, double r);
PathData RoundRectPath(double x, double y, double width, double height, double radius);
// A stadium: the two end circles of radius r joined by their tangents.
PathData CapsulePath(Point a, Point b, double r);
// A closed outline through the points, its corners rounded into curves.
PathData SmoothClosedPath(const std::vector<Point>& points);
