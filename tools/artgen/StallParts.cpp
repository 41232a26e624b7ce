/*
 * Draws the pieces that stall pictures are built from. Each StallPainter method turns grid
 * positions (x and y across the ground, a height above it) into picture points through mView. It
 * then appends shapes to mSvg in painting order, so whatever is drawn later covers what came
 * before. No method here reads mFrontOnly; the caller uses Shows to choose which pieces go in each
 * row.
 */
#include "tools/artgen/StallParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Colours cycled by Awning's bulbs; the i % 5 there matches these five entries.
const Colour kBulbs[] = {palette::kYellow, palette::kRed, palette::kTeal, palette::kWhite, palette::kOrange};

} // namespace

// Fills the ground rectangle in 20% black, moved 10 px right and 5 px down inside a translate
// group. The EndGroup must follow so that later shapes are not moved too.
void StallPainter::Shadow(double x0, double x1, double y0, double y1)
{
    const Point shift{10, 5};
    mSvg.BeginTranslate(shift);
    mSvg.Path(mView.Ground(x0, x1, y0, y1), Paint::Fill(Colour{0, 0, 0}, 0.2));
    mSvg.EndGroup();
}

void StallPainter::PlanksY(double y, double x0, double x1, double h0, double h1, double spacing, Colour colour)
{
    // Lines start one spacing in from x0 and stop before x1 - 0.3·spacing, so none falls on either
    // edge. They run from h0+1 to h1-1, just inside the face's outline. Example: x0=0, x1=1,
    // spacing=0.22 gives lines at 0.22, 0.44, 0.66 and 0.88 (0.88 < 0.934).
    for (double x = x0 + spacing; x < x1 - spacing * 0.3; x += spacing)
        mSvg.Line(mView.At(x, y, h0 + 1), mView.At(x, y, h1 - 1), colour, 1.2);
}

void StallPainter::Awning(double x0, double x1, double back, double backHeight, double front, double frontHeight,
                          int stripes, Colour colour, Colour alternate, double drop, bool lights)
{
    // Each stripe gets an equal share of the width. Example: x0=0, x1=1.2, stripes=4 gives 0.3 per
    // stripe. Even stripes take colour and odd ones take alternate, in both this loop and the
    // valance loop.
    const double width = (x1 - x0) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double a = x0 + i * width;
        const double b = a + width;
        const Colour c = i % 2 == 0 ? colour : alternate;
        mSvg.Path(PolygonPath({mView.At(a, back, backHeight), mView.At(b, back, backHeight),
                               mView.At(b, front, frontHeight), mView.At(a, front, frontHeight)}),
                  Paint::Fill(c));
    }
    // The roof's edge on the right, in shade.
    mSvg.Path(PolygonPath({mView.At(x1, back, backHeight), mView.At(x1, front, frontHeight),
                           mView.At(x1, front, frontHeight - drop * 0.6), mView.At(x1, back, backHeight - 3)}),
              Paint::Outlined(colour.Shaded(0.3), 1.6));
    // The outline of the whole roof is drawn after the stripes so it covers their seams.
    mSvg.Path(PolygonPath({mView.At(x0, back, backHeight), mView.At(x1, back, backHeight),
                           mView.At(x1, front, frontHeight), mView.At(x0, front, frontHeight)}),
              Paint::Stroke(palette::kOutline, 2));
    // The valance: one scallop per stripe.
    for (int i = 0; i < stripes; ++i) {
        const double a = x0 + i * width;
        const double b = a + width;
        const Colour c = i % 2 == 0 ? colour : alternate;
        const Point topA = mView.At(a, front, frontHeight);
        const Point topB = mView.At(b, front, frontHeight);
        const Point lowA = mView.At(a, front, frontHeight - drop);
        const Point lowB = mView.At(b, front, frontHeight - drop);
        // The scallop's lower edge is a quadratic curve whose control point sits 0.55·drop below
        // the midpoint of the stripe's bottom corners.
        const Point dip = Lerp(lowA, lowB, 0.5) + Point{0, drop * 0.55};
        PathData scallop;
        // The path runs across the top, down the right side, curves back to the lower left corner,
        // and closes up the left side.
        scallop.MoveTo(topA).LineTo(topB).LineTo(lowB).QuadTo(dip, lowA).Close();
        mSvg.Path(scallop, Paint::Outlined(c.Shaded(0.08), 1.6));
    }
    if (!lights)
        return;
    // The wire's ends sit one height unit above the valance's lower edge.
    const Point left = mView.At(x0, front, frontHeight - drop + 1);
    const Point right = mView.At(x1, front, frontHeight - drop + 1);
    // There is one bulb at each stripe edge and one at each stripe's middle. Example: 4 stripes
    // give 9 bulbs at t = 0, 1/8, … 1. Even bulbs drop 2 px and odd ones 5 px, which makes the
    // wire zigzag.
    const int bulbs = stripes * 2 + 1;
    std::vector<Point> wire;
    for (int i = 0; i < bulbs; ++i)
        wire.push_back(Lerp(left, right, double(i) / (bulbs - 1)) + Point{0, i % 2 ? 5.0 : 2.0});
    mSvg.Polyline(wire, palette::kOutline, 1.2);
    // Each bulb hangs 2.5 px below its wire point.
    for (int i = 0; i < bulbs; ++i)
        mSvg.Path(EllipsePath(wire[size_t(i)] + Point{0, 2.5}, 2.3, 2.8), Paint::Outlined(kBulbs[i % 5], 1.2));
}

void StallPainter::ParasolPole(double x, double y, double poleHeight)
{
    // The pole reaches 14 above poleHeight, which is below the shade's apex at poleHeight+16, so
    // drawing the shade afterwards hides the pole's top.
    Post(x, y, 0, poleHeight + 14, palette::kWhite.Shaded(0.15), 0.03);
}

void StallPainter::ParasolShade(double x, double y, double poleHeight, double radius, Colour colour, Colour alternate)
{
    constexpr int kPanels = 10;
    // The rim has 20 points. Even-numbered points are panel corners; odd-numbered points are the
    // middles of each panel's rim edge.
    const std::vector<Point> rim = mView.FlatCircle(x, y, poleHeight, radius, kPanels * 2);
    const Point apex = mView.At(x, y, poleHeight + 16);
    // Panels from the back round to the front, so the nearer ones cover.
    std::vector<int> order(kPanels);
    for (int i = 0; i < kPanels; ++i)
        order[size_t(i)] = i;
    // Panels are sorted by the screen y of their rim middle, smallest (farthest up the picture)
    // first.
    std::sort(order.begin(), order.end(), [&rim](int a, int b) { return rim[size_t(2 * a + 1)].y < rim[size_t(2 * b + 1)].y; });
    for (int i : order) {
        const Point a = rim[size_t(2 * i)];
        const Point m = rim[size_t(2 * i + 1)];
        // The modulo wraps the last panel's far corner back to rim[0].
        const Point b = rim[size_t((2 * i + 2) % (kPanels * 2))];
        PathData panel;
        // The rim edge curves through a point 4 px below its middle, so the hem sags.
        panel.MoveTo(apex).LineTo(a).QuadTo(m + Point{0, 4}, b).Close();
        const Colour c = i % 2 == 0 ? colour : alternate;
        // Panels whose middle lies more than 4 px right of the apex get the shaded tone.
        mSvg.Path(panel, Paint::Outlined(m.x > apex.x + 4 ? c.Shaded(0.15) : c, 1.6));
    }
    // A knob just above the apex.
    mSvg.Path(CirclePath(apex + Point{0, -2}, 3), Paint::Outlined(colour, 1.4));
}

void StallPainter::Post(double x, double y, double h0, double h1, Colour colour, double half)
{
    // The box is 2·half wide along both x and y, centred on (x, y). The default half of 0.06 gives
    // 0.12.
    mView.Box(mSvg, x - half, x + half, y - half, y + half, h0, h1, colour, 1.6);
}

void StallPainter::Wheel(double x, double y, double radius)
{
    // Rim, hub and axle share the same first three arguments and differ only in the last, so they
    // are drawn as concentric circles.
    const std::vector<Point> rim = mView.UprightCircleY(x, y, radius, radius);
    mSvg.Path(PolygonPath(rim), Paint::Outlined(palette::kWoodDark, 2));
    const std::vector<Point> hub = mView.UprightCircleY(x, y, radius, radius * 0.62);
    mSvg.Path(PolygonPath(hub), Paint::Outlined(palette::kWood, 1.4));
    // Each spoke joins hub point 6i to point 6i+12, wrapping past the end of the hub's point list.
    for (int i = 0; i < 4; ++i)
        mSvg.Line(hub[size_t(i * 6)], hub[size_t(i * 6 + 12) % hub.size()], palette::kWoodDark, 1.4);
    mSvg.Path(PolygonPath(mView.UprightCircleY(x, y, radius, 2.2)), Paint::Outlined(palette::kYellow, 1.2));
}

void StallPainter::SignBoard(double x0, double x1, double y, double h0, double h1, Colour border, Good good)
{
    // The outer face is drawn in the border colour, then a cream face inset 0.08 along x and 4 in
    // height, which leaves a border showing.
    mSvg.Path(mView.FaceY(y, x0, x1, h0, h1), Paint::Outlined(border, 2));
    const double inset = 0.08;
    mSvg.Path(mView.FaceY(y, x0 + inset, x1 - inset, h0 + 4, h1 - 4), Paint::Outlined(palette::kCream, 1.4));
    const Point centre = Lerp(mView.At(x0, y, (h0 + h1) / 2), mView.At(x1, y, (h0 + h1) / 2), 0.5);
    // The good is centred on the board and sized at 80% of the board's height.
    DrawGood(mSvg, good, centre, (h1 - h0) * 0.8);
}

void StallPainter::Bunting(Point a, Point b, int flags)
{
    const Point sag{0, 8};
    std::vector<Point> line;
    // Makes 2·flags+1 points from a to b, each lowered by 8·4t(1−t): 0 at the ends and 8 px at
    // t=0.5.
    for (int i = 0; i <= flags * 2; ++i) {
        const double t = double(i) / (flags * 2);
        line.push_back(Lerp(a, b, t) + sag * (4 * t * (1 - t)));
    }
    mSvg.Polyline(line, palette::kOutline, 1.2);
    for (int i = 0; i < flags; ++i) {
        // Flag i hangs from segment 2i→2i+1, so flags and gaps alternate. Example: flags=3 gives 7
        // points, with flags on segments 0–1, 2–3 and 4–5.
        const Point p = line[size_t(2 * i)];
        const Point q = line[size_t(2 * i + 1)];
        const Point tip = Lerp(p, q, 0.5) + Point{0, 8};
        mSvg.Path(PolygonPath({p, q, tip}), Paint::Outlined(palette::kBunting[i % 6], 1.2));
    }
}

void StallPainter::Flag(double x, double y, double h, Colour colour)
{
    const Point top = mView.At(x, y, h);
    // The pole is drawn twice: a wide outline stroke, then a thinner white one over it.
    mSvg.Line(top, mView.At(x, y, h - 30), palette::kOutline, 3.2);
    mSvg.Line(top, mView.At(x, y, h - 30), palette::kWhite.Shaded(0.1), 1.4);
    PathData flag;
    // The pennant runs 18 px right of the pole top and back to 11 px below it, and Close joins it
    // to the pole.
    flag.MoveTo(top + Point{1, 1}).QuadTo(top + Point{10, -2}, top + Point{18, 3}).QuadTo(top + Point{10, 6},
                                                                                          top + Point{1, 11});
    mSvg.Path(flag.Close(), Paint::Outlined(colour, 1.5));
    mSvg.Path(CirclePath(top + Point{0, -1.5}, 2.2), Paint::Outlined(palette::kYellow, 1.2));
}

void StallPainter::GoodsRow(Good good, double x0, double x1, double y, double h, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        // Goods are spread evenly, including both ends; a single good is centred. Example: count=3
        // gives t = 0, 0.5, 1. Each good is raised by 0.42·size.
        const double t = count == 1 ? 0.5 : double(i) / (count - 1);
        DrawGood(mSvg, good, mView.At(x0 + (x1 - x0) * t, y, h) + Point{0, -size * 0.42}, size);
    }
}

void StallPainter::Crate(double x, double y, double h, Good good)
{
    // The crate is a 0.44-wide box 14 high. With planks spaced 0.22 across that width, PlanksY
    // draws one line, at x.
    mView.Box(mSvg, x - 0.22, x + 0.22, y - 0.22, y + 0.22, h, h + 14, palette::kWood.Lit(0.1), 1.6);
    PlanksY(y + 0.22, x - 0.22, x + 0.22, h, h + 14, 0.22, palette::kWoodDark);
    const Point top = mView.At(x, y, h + 14);
    // Four goods are heaped on the lid at fixed pixel offsets, raised 3 px.
    for (Point p : {Point{-6, 0}, Point{5, -1}, Point{0, 3}, Point{-1, -3}})
        DrawGood(mSvg, good, top + p + Point{0, -3}, 9);
}

void StallPainter::Churn(double x, double y, double h)
{
    const Point base = mView.At(x, y, h);
    const Colour metal = Colour::Hex("#c9ced6");
    // The metal body is a 14×20 rounded rectangle standing on the base point, with a 9×7 neck
    // above it. Both are drawn with a 1 px outline.
    mSvg.Shaded(RoundRectPath(base.x - 7, base.y - 20, 14, 20, 3), metal, 2, 1);
    mSvg.Shaded(RoundRectPath(base.x - 4.5, base.y - 26, 9, 7, 2), metal, 1.5, 1);
    mSvg.Path(EllipsePath(base + Point{0, -27}, 5, 2), Paint::Outlined(metal.Lit(0.3), 1.4));
    // A blue band is drawn 12 px up the body.
    mSvg.Line(base + Point{-7, -12}, base + Point{7, -12}, palette::kBlue, 2);
}

void StallPainter::Barrel(double x, double y, double h, Colour hoops)
{
    const Point base = mView.At(x, y, h);
    PathData body;
    // The quad control points at ±11 px bulge the 16 px wide body by 3 px at mid-height.
    body.MoveTo(base + Point{-8, 0})
        .QuadTo(base + Point{-11, -11}, base + Point{-8, -22})
        .LineTo(base + Point{8, -22})
        .QuadTo(base + Point{11, -11}, base + Point{8, 0})
        .Close();
    mSvg.Shaded(body, palette::kWood, 2.5, 1.5);
    // The hoops are drawn 19 px wide, so their ends reach past the body's 16 px width at the
    // bottom and top.
    mSvg.Line(base + Point{-9.5, -6}, base + Point{9.5, -6}, hoops, 2);
    mSvg.Line(base + Point{-9.5, -16}, base + Point{9.5, -16}, hoops, 2);
    mSvg.Path(EllipsePath(base + Point{0, -22}, 8, 3), Paint::Outlined(palette::kWood.Lit(0.25), 1.6));
}

void StallPainter::Counter(double x0, double x1, double y0, double y1, double height, Colour wood, Colour stripe,
                           Colour stripeAlternate)
{
    mView.Box(mSvg, x0, x1, y0, y1, 0, height, wood);
    // Stripes down the front, inset from the edges.
    const int count = int(std::round((x1 - x0) / 0.3));
    const double width = (x1 - x0 - 0.16) / count;
    for (int i = 0; i < count; ++i) {
        const double a = x0 + 0.08 + i * width;
        // Stripes run from 5 up to height−6, leaving the box's edges visible.
        mSvg.Path(mView.FaceY(y1, a, a + width, 5, height - 6),
                  Paint::Fill(i % 2 == 0 ? stripe : stripeAlternate));
    }
    mSvg.Path(mView.FaceY(y1, x0 + 0.08, x1 - 0.08, 5, height - 6), Paint::Stroke(palette::kOutline, 1.4));
    // The plank top is 4 thick and overhangs by 0.06 at the sides and front and 0.05 at the back.
    mView.Box(mSvg, x0 - 0.06, x1 + 0.06, y0 - 0.05, y1 + 0.06, height, height + 4, wood.Lit(0.2), 1.6);
}
