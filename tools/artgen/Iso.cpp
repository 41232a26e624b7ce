/*
 * Builds isometric shapes for IsoView. Each shape maps grid coordinates through At into screen
 * points and makes a path from them. A box is built from its two visible faces and its lid, and
 * circles come back as point lists that a caller can pass to a path builder.
 */
#include "tools/artgen/Iso.h"

#include <cmath>
#include <numbers>

PathData IsoView::Ground(double x0, double x1, double y0, double y1, double h) const
{
    return PolygonPath({At(x0, y0, h), At(x1, y0, h), At(x1, y1, h), At(x0, y1, h)});
}

void IsoView::Box(Svg& svg, double x0, double x1, double y0, double y1, double h0, double h1, Colour colour,
                  double outline) const
{
    // The top is the side colour lit by 0.22.
    BoxWithTop(svg, x0, x1, y0, y1, h0, h1, colour, colour.Lit(0.22), outline);
}

void IsoView::BoxWithTop(Svg& svg, double x0, double x1, double y0, double y1, double h0, double h1, Colour sides,
                         Colour top, double outline) const
{
    const Paint front = outline > 0 ? Paint::Outlined(sides, outline) : Paint::Fill(sides);
    const Paint side = outline > 0 ? Paint::Outlined(sides.Shaded(0.3), outline) : Paint::Fill(sides.Shaded(0.3));
    const Paint lid = outline > 0 ? Paint::Outlined(top, outline) : Paint::Fill(top);
    // The +y face comes first, then the +x face, then the lid at h1, so the lid's outline lies
    // over the faces' top edges.
    svg.Path(FaceY(y1, x0, x1, h0, h1), front);
    svg.Path(FaceX(x1, y0, y1, h0, h1), side);
    svg.Path(Ground(x0, x1, y0, y1, h1), lid);
}

PathData IsoView::FaceY(double y, double x0, double x1, double h0, double h1) const
{
    return PolygonPath({At(x0, y, h0), At(x1, y, h0), At(x1, y, h1), At(x0, y, h1)});
}

PathData IsoView::FaceX(double x, double y0, double y1, double h0, double h1) const
{
    return PolygonPath({At(x, y0, h0), At(x, y1, h0), At(x, y1, h1), At(x, y0, h1)});
}

std::vector<Point> IsoView::FlatCircle(double gx, double gy, double h, double radius, int count) const
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // count evenly spaced angles; the radius is in cells, so equal steps on both axes make an
        // ellipse twice as wide as it is tall on screen.
        const double a = 2 * std::numbers::pi * i / count;
        points.push_back(At(gx + radius * std::cos(a), gy + radius * std::sin(a), h));
    }
    return points;
}

std::vector<Point> IsoView::UprightCircleY(double gx, double y, double h, double radius, int count) const
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        // The horizontal offset is turned from pixels into cells by kCellLength, the screen length
        // of one cell step, √(32²+16²) ≈ 35.78. A radius of 10 px moves 0.28 cells, or (8.9, 4.5)
        // px, which is 10 px long; the vertical offset goes straight into h.
        points.push_back(At(gx + radius * std::cos(a) / kCellLength, y, h + radius * std::sin(a)));
    }
    return points;
}
