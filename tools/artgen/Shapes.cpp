/*
 * Builds point outlines for one ellipse with another cut out of it, by sampling ellipse A's edge
 * and testing each sample against ellipse B. The edge run outside B is kept, then B's arc closes
 * the shape back through A. Helpers map between points and angles in each ellipse's own scaled
 * coordinates.
 */
#include "tools/artgen/Shapes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kSamples = 96;

bool Inside(Point p, Point centre, double rx, double ry)
{
    const double dx = (p.x - centre.x) / rx;
    const double dy = (p.y - centre.y) / ry;
    // Strictly inside: a point exactly on B's edge counts as outside.
    return dx * dx + dy * dy < 1.0;
}

Point OnEllipse(Point centre, double rx, double ry, double angle)
{
    return {centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)};
}

double AngleOn(Point p, Point centre, double rx, double ry)
{
    // The inverse of OnEllipse: scaling by the radii first gives the angle that OnEllipse maps
    // back to p.
    return std::atan2((p.y - centre.y) / ry, (p.x - centre.x) / rx);
}

} // namespace

std::vector<Point> EllipsePoints(Point centre, double rx, double ry, int count)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back(OnEllipse(centre, rx, ry, 2 * std::numbers::pi * i / count));
    return points;
}

std::vector<Point> EllipseMinusEllipse(Point a, double arx, double ary, Point b, double brx, double bry)
{
    const std::vector<Point> edge = EllipsePoints(a, arx, ary, kSamples);
    std::vector<bool> cut(kSamples);
    int cutCount = 0;
    for (int i = 0; i < kSamples; ++i) {
        // A zero or negative B radius cuts nothing, so A's edge comes back whole.
        cut[size_t(i)] = brx > 0 && bry > 0 && Inside(edge[size_t(i)], b, brx, bry);
        cutCount += cut[size_t(i)];
    }
    if (cutCount == kSamples)
        return {};
    if (cutCount == 0)
        return edge;

    // Start where A's edge leaves B and follow it while outside B.
    int start = 0;
    // With between 1 and 95 samples cut, there is at least one step from cut to uncut, so this
    // search ends.
    while (!(cut[size_t((start + kSamples - 1) % kSamples)] && !cut[size_t(start)]))
        ++start;
    std::vector<Point> outline;
    int i = start;
    // Only the first run outside B is kept. If B cuts the edge in several places, the other runs
    // are dropped.
    while (!cut[size_t(i % kSamples)]) {
        outline.push_back(edge[size_t(i % kSamples)]);
        ++i;
    }
    // Back along B, the short way that stays inside A.
    const double from = AngleOn(outline.back(), b, brx, bry);
    const double to = AngleOn(outline.front(), b, brx, bry);
    double sweep = to - from;
    const double mid = from + sweep / 2;
    // If the straight half-way point of B's arc lies outside A, the arc goes the other way round
    // instead.
    if (!Inside(OnEllipse(b, brx, bry, mid), a, arx, ary))
        sweep = sweep > 0 ? sweep - 2 * std::numbers::pi : sweep + 2 * std::numbers::pi;
    constexpr int kBack = 24;
    // k runs from 1 to 23, so the two ends already in the outline are not repeated.
    for (int k = 1; k < kBack; ++k)
        outline.push_back(OnEllipse(b, brx, bry, from + sweep * k / kBack));
    return outline;
}
