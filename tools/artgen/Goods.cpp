/*
 * Draws each good as a small picture scaled by size s around a centre point, in layers from back
 * to front. Every coordinate is the centre plus a multiple of s, so one good can be drawn at any
 * size. The outline width comes from Line(s). DrawGood chooses the drawer by enum. GoodColour
 * gives each good one colour, and AllGoods lists the goods by name.
 */
#include "tools/artgen/Goods.h"

namespace {

const Colour kLeaf = Colour::Hex("#4f9a3e");
const Colour kStem = Colour::Hex("#6b4a2e");
const Colour kCrust = Colour::Hex("#e0a45a");
const Colour kCone = Colour::Hex("#e3b16a");
const Colour kPink = Colour::Hex("#f59ab5");
const Colour kPopcorn = Colour::Hex("#fff0b8");
const Colour kCaramel = Colour::Hex("#c2411f");

// Outlines thin down with the picture, so small goods stay clear.
double Line(double size)
{
    // Size 40 or more gets 2.0, 20 up to 40 gets 1.5, and smaller gets 1.1; for example, s = 30
    // gives 1.5.
    return size >= 40 ? 2.0 : size >= 20 ? 1.5 : 1.1;
}

void AppleShape(Svg& svg, Point c, double s, Colour colour)
{
    // The width comes from the caller's s. Apple and CandyApple pass a shrunk s, which can drop it
    // a step: s = 21 × 0.92 ≈ 19.3 gives 1.1 against the stem's 1.5.
    const double w = Line(s);
    // Eight points, mirrored about the vertical, smoothed into a round body with a dip at the top
    // centre.
    svg.Shaded(SmoothClosedPath({c + Point{0, -0.28 * s}, c + Point{0.4 * s, -0.36 * s}, c + Point{0.46 * s, 0.1 * s},
                                 c + Point{0.2 * s, 0.42 * s}, c + Point{0, 0.36 * s}, c + Point{-0.2 * s, 0.42 * s},
                                 c + Point{-0.46 * s, 0.1 * s}, c + Point{-0.4 * s, -0.36 * s}}),
               colour, 0.09 * s, 0.05 * s, w);
    svg.Path(EllipsePath(c + Point{-0.2 * s, -0.12 * s}, 0.07 * s, 0.11 * s), Paint::Fill(palette::kWhite, 0.7));
}

void Apple(Svg& svg, Point c, double s)
{
    // The body is moved down and shrunk to 92%, so the stem and leaf fit inside the size square
    // above it.
    AppleShape(svg, c + Point{0, 0.04 * s}, s * 0.92, palette::kRed);
    svg.Line(c + Point{0, -0.22 * s}, c + Point{0.06 * s, -0.44 * s}, kStem, Line(s) * 1.2);
    PathData leaf;
    leaf.MoveTo(c + Point{0.05 * s, -0.36 * s})
        .QuadTo(c + Point{0.22 * s, -0.56 * s}, c + Point{0.38 * s, -0.42 * s})
        .QuadTo(c + Point{0.2 * s, -0.26 * s}, c + Point{0.05 * s, -0.36 * s});
    svg.Path(leaf.Close(), Paint::Outlined(kLeaf, Line(s)));
}

void CandyApple(Svg& svg, Point c, double s)
{
    // The stick is drawn twice, a wide dark line under a narrow wood line, which gives it an
    // outline; it is drawn before the body, so the apple hides its lower end.
    svg.Line(c + Point{0, -0.1 * s}, c + Point{0.05 * s, -0.5 * s}, palette::kOutline, Line(s) * 2.4);
    svg.Line(c + Point{0, -0.1 * s}, c + Point{0.05 * s, -0.5 * s}, palette::kWood.Lit(0.3), Line(s));
    AppleShape(svg, c + Point{0, 0.06 * s}, s * 0.9, kCaramel);
    // A drip of candy glaze round the bottom.
    svg.Path(EllipsePath(c + Point{0, 0.42 * s}, 0.34 * s, 0.07 * s), Paint::Outlined(kCaramel.Shaded(0.2), Line(s)));
}

void Milk(Svg& svg, Point c, double s)
{
    PathData bottle;
    bottle.MoveTo(c + Point{-0.1 * s, -0.44 * s})
        .LineTo(c + Point{0.1 * s, -0.44 * s})
        .LineTo(c + Point{0.1 * s, -0.22 * s})
        .QuadTo(c + Point{0.27 * s, -0.14 * s}, c + Point{0.27 * s, 0.02 * s})
        .LineTo(c + Point{0.27 * s, 0.4 * s})
        .QuadTo(c + Point{0.27 * s, 0.46 * s}, c + Point{0.2 * s, 0.46 * s})
        .LineTo(c + Point{-0.2 * s, 0.46 * s})
        .QuadTo(c + Point{-0.27 * s, 0.46 * s}, c + Point{-0.27 * s, 0.4 * s})
        .LineTo(c + Point{-0.27 * s, 0.02 * s})
        .QuadTo(c + Point{-0.27 * s, -0.14 * s}, c + Point{-0.1 * s, -0.22 * s})
        .Close();
    svg.Shaded(bottle, palette::kWhite, 0.07 * s, 0, Line(s));
    svg.Path(RoundRectPath(c.x - 0.27 * s, c.y + 0.04 * s, 0.54 * s, 0.2 * s, 0),
             Paint::Outlined(palette::kBlue, Line(s)));
    svg.Path(RoundRectPath(c.x - 0.13 * s, c.y - 0.52 * s, 0.26 * s, 0.12 * s, 0.03 * s),
             Paint::Outlined(palette::kBlue, Line(s)));
}

void Popcorn(Svg& svg, Point c, double s)
{
    const double w = Line(s);
    // Puffs heaped over the box, then the striped box.
    const Point puffs[] = {{-0.24, -0.22}, {0, -0.32}, {0.24, -0.22}, {-0.12, -0.4}, {0.13, -0.42}, {0, -0.18}};
    for (Point p : puffs)
        svg.Path(CirclePath(c + p * s, 0.13 * s), Paint::Outlined(kPopcorn, w));
    // The box's corners, in the order top left, top right, bottom right, bottom left. It is wider
    // at the top, and the later fills cover the lower puffs.
    const std::vector<Point> box = {c + Point{-0.34 * s, -0.16 * s}, c + Point{0.34 * s, -0.16 * s},
                                    c + Point{0.24 * s, 0.46 * s}, c + Point{-0.24 * s, 0.46 * s}};
    svg.Path(PolygonPath(box), Paint::Fill(palette::kWhite));
    for (int i = 0; i < 3; ++i) {
        // Stripe i runs from (2i+0.5)/6 to (2i+1.5)/6 along the top and bottom edges. For i = 0
        // that is 0.083 to 0.25, and for i = 2 it is 0.75 to 0.917. The stripes taper with the
        // box.
        const double t0 = (2 * i + 0.5) / 6.0;
        const double t1 = (2 * i + 1.5) / 6.0;
        svg.Path(PolygonPath({Lerp(box[0], box[1], t0), Lerp(box[0], box[1], t1), Lerp(box[3], box[2], t1),
                              Lerp(box[3], box[2], t0)}),
                 Paint::Fill(palette::kRed));
    }
    // The outline is stroked last, so the stripe fills do not cover its edges.
    svg.Path(PolygonPath(box), Paint::Stroke(palette::kOutline, w));
}

void Pie(Svg& svg, Point c, double s)
{
    const double w = Line(s);
    svg.Path(EllipsePath(c + Point{0, 0.16 * s}, 0.48 * s, 0.24 * s), Paint::Outlined(palette::kWhite.Shaded(0.1), w));
    svg.Shaded(EllipsePath(c + Point{0, 0.04 * s}, 0.42 * s, 0.26 * s), kCrust, 0.05 * s, 0.03 * s, w);
    // The lattice on top.
    for (double k : {-0.2, 0.0, 0.2}) {
        // Each k gives two crossing strands. They run from -0.16s to 0.24s, inside the crust
        // ellipse, which spans -0.22s to 0.30s.
        svg.Line(c + Point{k * s - 0.12 * s, -0.16 * s}, c + Point{k * s + 0.12 * s, 0.24 * s}, kCrust.Shaded(0.35),
                 w * 0.9);
        svg.Line(c + Point{k * s + 0.12 * s, -0.16 * s}, c + Point{k * s - 0.12 * s, 0.24 * s}, kCrust.Shaded(0.35),
                 w * 0.9);
    }
    // The crust outline is stroked again over the lattice, so the edge stays unbroken.
    svg.Path(EllipsePath(c + Point{0, 0.04 * s}, 0.42 * s, 0.26 * s), Paint::Stroke(palette::kOutline, w));
    svg.Path(EllipsePath(c + Point{0, -0.1 * s}, 0.12 * s, 0.05 * s), Paint::Fill(palette::kRed.Shaded(0.2), 0.8));
}

void IceCream(Svg& svg, Point c, double s)
{
    const double w = Line(s);
    // The cone points down from just under the scoops. The two scoops and the cherry are drawn
    // afterwards, so the upper one overlaps the lower.
    svg.Path(PolygonPath({c + Point{-0.22 * s, -0.04 * s}, c + Point{0.22 * s, -0.04 * s}, c + Point{0, 0.5 * s}}),
             Paint::Outlined(kCone, w));
    svg.Line(c + Point{-0.12 * s, 0.04 * s}, c + Point{0.06 * s, 0.3 * s}, kCone.Shaded(0.3), w * 0.8);
    svg.Line(c + Point{0.12 * s, 0.04 * s}, c + Point{-0.06 * s, 0.3 * s}, kCone.Shaded(0.3), w * 0.8);
    svg.Shaded(CirclePath(c + Point{0, -0.14 * s}, 0.25 * s), palette::kTeal.Lit(0.45), 0.05 * s, 0.03 * s, w);
    svg.Shaded(CirclePath(c + Point{0, -0.34 * s}, 0.2 * s), kPink, 0.04 * s, 0.03 * s, w);
    svg.Path(CirclePath(c + Point{0.02 * s, -0.52 * s}, 0.06 * s), Paint::Outlined(palette::kRed, w * 0.8));
}

void Lemonade(Svg& svg, Point c, double s)
{
    const double w = Line(s);
    // A two-pass straw like the candy apple's stick. It is drawn first, so the cup covers its
    // foot.
    svg.Line(c + Point{0.04 * s, -0.22 * s}, c + Point{0.2 * s, -0.52 * s}, palette::kOutline, w * 2.6);
    svg.Line(c + Point{0.04 * s, -0.22 * s}, c + Point{0.2 * s, -0.52 * s}, palette::kRed, w * 1.2);
    const std::vector<Point> cup = {c + Point{-0.3 * s, -0.28 * s}, c + Point{0.3 * s, -0.28 * s},
                                    c + Point{0.22 * s, 0.46 * s}, c + Point{-0.22 * s, 0.46 * s}};
    svg.Path(PolygonPath(cup), Paint::Fill(palette::kWhite));
    // The yellow lemonade fills the cup from a quarter of the way down each side to the bottom.
    svg.Path(PolygonPath({Lerp(cup[0], cup[3], 0.25), Lerp(cup[1], cup[2], 0.25), cup[2], cup[3]}),
             Paint::Fill(palette::kYellow));
    svg.Path(PolygonPath(cup), Paint::Stroke(palette::kOutline, w));
    svg.Path(CirclePath(c + Point{-0.28 * s, -0.3 * s}, 0.14 * s), Paint::Outlined(palette::kYellow.Lit(0.2), w));
}

} // namespace

const std::vector<GoodName>& AllGoods()
{
    // Built once on the first call and reused; it lists six goods.
    static const std::vector<GoodName> goods = {
        {Good::Apple, "apple"}, {Good::Milk, "milk"},         {Good::Popcorn, "popcorn"},
        {Good::Pie, "pie"},     {Good::IceCream, "icecream"}, {Good::CandyApple, "candyapple"},
    };
    return goods;
}

void DrawGood(Svg& svg, Good good, Point centre, double size)
{
    // A value outside the enumerators matches no case, and nothing is drawn.
    switch (good) {
    case Good::Apple:
        return Apple(svg, centre, size);
    case Good::Milk:
        return Milk(svg, centre, size);
    case Good::Popcorn:
        return Popcorn(svg, centre, size);
    case Good::Pie:
        return Pie(svg, centre, size);
    case Good::IceCream:
        return IceCream(svg, centre, size);
    case Good::CandyApple:
        return CandyApple(svg, centre, size);
    case Good::Lemonade:
        return Lemonade(svg, centre, size);
    }
}

Colour GoodColour(Good good)
{
    switch (good) {
    case Good::Apple:
        return palette::kRed;
    case Good::Milk:
        return palette::kWhite;
    case Good::Popcorn:
        return palette::kYellow;
    case Good::Pie:
        return kCrust;
    case Good::IceCream:
        return kPink;
    case Good::CandyApple:
        return kCaramel;
    case Good::Lemonade:
        return palette::kYellow;
    }
    // Reached only by a value outside the enumerators.
    return palette::kRed;
}
