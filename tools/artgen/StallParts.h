#pragma once

#include "tools/artgen/Goods.h"
#include "tools/artgen/Iso.h"

// Pieces the stall pictures are built from, drawn on the grid around the
// stall's cell.
class StallPainter {
public:
    // frontOnly: only the pieces that stand in front of the persons in the
    // stall are drawn (the picture's second row).
    StallPainter(Svg& svg, Point anchor, bool frontOnly) : mSvg(svg), mView(anchor), mFrontOnly(frontOnly) {}

    Svg& Canvas() { return mSvg; }
    const IsoView& View() const { return mView; }
    // Whether a piece is drawn in this row.
    bool Shows(bool front) const { return !mFrontOnly || front; }

    // The soft shadow a building casts to the lower right.
    void Shadow(double x0, double x1, double y0, double y1);
    // Planks on the +y face of a wall, every `spacing` cells along x.
    void PlanksY(double y, double x0, double x1, double h0, double h1, double spacing, Colour colour);
    // A striped awning sloping from (back, backHeight) down to (front,
    // frontHeight) over x0..x1, with a scalloped valance of `drop` pixels
    // at the front and lights along it when asked.
    void Awning(double x0, double x1, double back, double backHeight, double front, double frontHeight, int stripes,
                Colour colour, Colour alternate, double drop, bool lights);
    // A round parasol on a pole standing at (x, y): the pole, and the shade
    // over it (which stands in front of whoever is under it).
    void ParasolPole(double x, double y, double poleHeight);
    void ParasolShade(double x, double y, double poleHeight, double radius, Colour colour, Colour alternate);
    // A post: a thin upright box.
    void Post(double x, double y, double h0, double h1, Colour colour, double half = 0.06);
    // A wheel in the plane gy = y.
    void Wheel(double x, double y, double radius);
    // A board standing in the plane gy = y with a good pictured on it.
    void SignBoard(double x0, double x1, double y, double h0, double h1, Colour border, Good good);
    // Pennants on a line from a to b.
    void Bunting(Point a, Point b, int flags);
    // A flag on a pole top.
    void Flag(double x, double y, double h, Colour colour);
    // A row of goods of a kind standing on a surface at height h, from x0
    // to x1 along gy = y.
    void GoodsRow(Good good, double x0, double x1, double y, double h, int count, double size);
    // A crate of goods standing on the ground.
    void Crate(double x, double y, double h, Good good);
    // A milk churn, a barrel.
    void Churn(double x, double y, double h);
    void Barrel(double x, double y, double h, Colour hoops);
    // A counter with a plank top and stripes down its front.
    void Counter(double x0, double x1, double y0, double y1, double height, Colour wood, Colour stripe,
                 Colour stripeAlternate);

private:
    Svg& mSvg;
    IsoView mView;
    bool mFrontOnly;
};
