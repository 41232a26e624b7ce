#pragma once

#include <vector>

#include "tools/artgen/Geometry.h"

// Outlines built by sampling, for shapes that are one shape minus another.

// The points of an ellipse, going round once (clockwise on screen).
std::vector<Point> EllipsePoints(Point centre, double rx, double ry, int count);

// The outline of ellipse A with ellipse B taken out of it, when B cuts
// into A's edge (as a face cuts into the hair around it): A's edge where it
// lies outside B, then B's edge back where it lies inside A. Empty when B
// covers A; A's own outline when B misses its edge.
std::vector<Point> EllipseMinusEllipse(Point a, double arx, double ary, Point b, double brx, double bry);
