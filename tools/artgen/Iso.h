#pragma once

#include <vector>

#include "tools/artgen/Svg.h"

// Drawing on the 2:1 isometric grid around one cell: gx and gy count cells
// from the cell's centre (its anchor point) along the grid's axes, h counts
// pixels up. A cell's diamond is 64 by 32 pixels: the grid's x axis runs
// down to the right on the screen, its y axis down to the left.
class IsoView {
public:
    static constexpr double kCellHalfWidth = 32;
    static constexpr double kCellHalfHeight = 16;
    // Screen pixels along one cell of either axis.
    static constexpr double kCellLength = 35.78;

    explicit IsoView(Point anchor) : mAnchor(anchor) {}

    Point At(double gx, double gy, double h = 0) const
    {
        return mAnchor + Point{(gx - gy) * kCellHalfWidth, (gx + gy) * kCellHalfHeight - h};
    }
    Point Anchor() const { return mAnchor; }

    // The ground diamond from (x0, y0) to (x1, y1).
    PathData Ground(double x0, double x1, double y0, double y1, double h = 0) const;

    // A box: its top and the two faces the viewer sees, the +y face (down
    // and left, toward the light) in its colour, the +x face (down and
    // right) shaded, the top lit.
    void Box(Svg& svg, double x0, double x1, double y0, double y1, double h0, double h1, Colour colour,
             double outline = 2) const;
    void BoxWithTop(Svg& svg, double x0, double x1, double y0, double y1, double h0, double h1, Colour sides,
                    Colour top, double outline = 2) const;

    // A rectangle standing on the plane gy = y (facing +y) or gx = x
    // (facing +x), from (a0, h0) to (a1, h1) along the other axis and up.
    PathData FaceY(double y, double x0, double x1, double h0, double h1) const;
    PathData FaceX(double x, double y0, double y1, double h0, double h1) const;

    // A disc lying flat at height h, radius in cells.
    std::vector<Point> FlatCircle(double gx, double gy, double h, double radius, int count = 32) const;
    // A wheel or a round sign standing in the plane gy = y: radius in
    // pixels.
    std::vector<Point> UprightCircleY(double gx, double y, double h, double radius, int count = 24) const;

private:
    Point mAnchor;
};
