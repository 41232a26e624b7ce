#include "tools/artgen/StallArt.h"

#include <cmath>

#include "tools/artgen/Sheet.h"
#include "tools/artgen/StallParts.h"

namespace {

// Every stall picture: two rows of this cel, the anchor in the middle, so
// the tallest level's sign and the cart wheels all fit.
constexpr int kStallCelWidth = 224;
constexpr int kStallCelHeight = 400;
constexpr Point kAnchor{112, 200};
// What a stall may show over its plot: on the fields the stalls stand four
// cells apart, so the sign of the stall behind stands just over the middle
// of the stall in front, at the height of its server's head, and the
// stalls beside it reach in over its right and left thirds. So a stall
// keeps low in the middle (its server's head is its top there) and lower
// still on its right, and rises only on its left, in a side booth by the
// counter; the copy of its front that stands before the server is only as
// wide as the server.
constexpr double kFrontHalfWidth = 28;
// A cart's little parasol over the goods at its left end, and the side
// booth of the bigger stalls: a shelf under a striped awning at the left
// of the counter.
constexpr double kParasolX = -0.95;
constexpr double kParasolY = 0.62;
constexpr double kParasolHeight = 42;
constexpr double kParasolRadius = 0.42;
constexpr double kSideLeft = -1.28;
constexpr double kSideRight = -0.8;
constexpr double kSideBack = 0.12;
constexpr double kSideFront = 0.8;
constexpr double kSideBackHeight = 48;
constexpr double kSideFrontHeight = 42;
// The floor stops short of the plot's back corner, over which the sign of
// the stall behind stands.
constexpr double kFloorBack = -0.7;

enum class StallTier { Cart, Stand, Shop };
// What a stall shows besides its goods.
enum class Extra { Crates, Churns, PopcornMachine, Oven, Freezer, CandyRack, Jugs };

struct StallLook {
    const char* name;
    StallTier tier;
    Colour colour;
    Colour alternate;
    std::vector<Good> goods;
    Extra extra;
};

const Colour kPlank = Colour::Hex("#e9c48f");
const Colour kGlass = Colour::Hex("#d7f1fb");

void PopcornMachine(StallPainter& p, double x, double y, double h)
{
    const IsoView& v = p.View();
    v.BoxWithTop(p.Canvas(), x - 0.18, x + 0.18, y - 0.13, y + 0.13, h, h + 6, palette::kRed, palette::kRed.Lit(0.2),
                 1.6);
    v.BoxWithTop(p.Canvas(), x - 0.16, x + 0.16, y - 0.11, y + 0.11, h + 6, h + 22, kGlass, kGlass, 1.6);
    const Point inside = v.At(x, y + 0.11, h + 10);
    for (Point d : {Point{-4, 0}, Point{0, -2}, Point{4, 0}, Point{-2, -5}, Point{2, -5}})
        p.Canvas().Path(CirclePath(inside + d, 2.2), Paint::Outlined(Colour::Hex("#fff0b8"), 1));
    v.BoxWithTop(p.Canvas(), x - 0.2, x + 0.2, y - 0.15, y + 0.15, h + 22, h + 27, palette::kRed, palette::kYellow,
                 1.6);
}

void Freezer(StallPainter& p, double x, double y, double h)
{
    const IsoView& v = p.View();
    v.BoxWithTop(p.Canvas(), x - 0.35, x + 0.35, y - 0.2, y + 0.2, h, h + 10, palette::kWhite, kGlass, 1.6);
    const Colour scoops[] = {Colour::Hex("#f59ab5"), palette::kTeal.Lit(0.45), Colour::Hex("#fff0b8")};
    for (int i = 0; i < 3; ++i)
        p.Canvas().Path(EllipsePath(v.At(x - 0.2 + 0.2 * i, y, h + 11), 5, 3), Paint::Outlined(scoops[i], 1.2));
}

void CandyRack(StallPainter& p, double x, double y, double h)
{
    const IsoView& v = p.View();
    v.Box(p.Canvas(), x - 0.3, x + 0.3, y - 0.12, y + 0.12, h, h + 8, palette::kViolet.Lit(0.3), 1.6);
    for (int i = 0; i < 3; ++i)
        DrawGood(p.Canvas(), Good::CandyApple, v.At(x - 0.18 + 0.18 * i, y, h + 8) + Point{0, -9}, 16);
}

void Jugs(StallPainter& p, double x0, double x1, double y, double h)
{
    for (int i = 0; i < 3; ++i) {
        const Point base = p.View().At(x0 + (x1 - x0) * i / 2.0, y, h);
        p.Canvas().Shaded(RoundRectPath(base.x - 6, base.y - 16, 12, 16, 3), kGlass, 1.5, 1, 1.6);
        p.Canvas().Path(RoundRectPath(base.x - 5, base.y - 11, 10, 10, 2), Paint::Fill(palette::kYellow));
        p.Canvas().Path(RoundRectPath(base.x - 6, base.y - 16, 12, 16, 3), Paint::Stroke(palette::kOutline, 1.6));
        DrawGood(p.Canvas(), Good::Lemonade, base + Point{0, -11}, 0.1);
    }
}

// What stands on the counter or the cart, by the stall's extra.
void CounterTop(StallPainter& p, const StallLook& look, double x0, double x1, double y, double h)
{
    switch (look.extra) {
    case Extra::PopcornMachine:
        // The machine stands at the stall's left, where it may rise.
        p.GoodsRow(look.goods[0], x0 + 0.15, x1 - 0.6, y + 0.05, h, 2, 15);
        break;
    case Extra::Freezer:
        Freezer(p, x0 + 0.3, y - 0.05, h);
        p.GoodsRow(look.goods[0], x1 - 0.55, x1 - 0.15, y + 0.05, h, 2, 16);
        break;
    case Extra::CandyRack:
        CandyRack(p, x0 + 0.3, y - 0.04, h);
        p.GoodsRow(look.goods.back(), x1 - 0.55, x1 - 0.15, y + 0.05, h, 2, 15);
        break;
    case Extra::Jugs:
        Jugs(p, x0 + 0.2, std::min(x1 - 0.2, y - 0.4), y, h);
        break;
    default: {
        // Piled left of the server, like the jugs: the server stands where
        // the counter's line crosses the cell's point on the screen (x = y)
        // and must not hide behind the goods.
        const double from = x0 + 0.15;
        const double to = std::min(x1 - 0.15, y - 0.4);
        const int count = std::max(1, int(std::round((to - from) / 0.36)) + 1);
        for (int i = 0; i < count; ++i) {
            const Good good = look.goods[size_t(i) % look.goods.size()];
            p.GoodsRow(good, from + (to - from) * i / std::max(1, count - 1), 0, y, h, 1, 16);
        }
        break;
    }
    }
}

// What stands on the floor of a stand or a shop, behind the counter.
void FloorExtras(StallPainter& p, const StallLook& look)
{
    switch (look.extra) {
    case Extra::Crates:
        p.Crate(-0.95, -0.2, 0, look.goods[0]);
        p.Crate(0.95, -0.25, 0, look.goods.back());
        break;
    case Extra::Churns:
        p.Churn(-0.95, -0.3, 0);
        p.Churn(0.95, -0.4, 0);
        break;
    case Extra::Oven: {
        const IsoView& v = p.View();
        // A low brick oven behind the counter's right end.
        v.BoxWithTop(p.Canvas(), 0.45, 1.05, -0.7, -0.25, 0, 16, Colour::Hex("#c9a27a"), Colour::Hex("#d8b792"));
        p.Canvas().Path(v.FaceY(-0.25, 0.55, 0.95, 3, 13), Paint::Outlined(Colour::Hex("#5b3a24"), 1.6));
        p.Canvas().Path(v.FaceY(-0.25, 0.61, 0.89, 5, 10), Paint::Fill(palette::kOrange, 0.9));
        break;
    }
    case Extra::Jugs:
        p.Barrel(-0.9, -0.3, 0, palette::kBlue);
        break;
    default:
        p.Crate(-0.95, -0.25, 0, look.goods[0]);
        break;
    }
}

void DrawCart(StallPainter& p, const StallLook& look)
{
    const IsoView& v = p.View();
    const bool parasol = look.extra != Extra::PopcornMachine;
    if (p.Shows(false)) {
        p.Shadow(-1.05, 1.05, 0.15, 0.95);
        if (parasol)
            p.ParasolPole(kParasolX, kParasolY, kParasolHeight);
    }
    if (!p.Shows(true))
        return;
    // The handle out to the right, then the body on its wheels.
    p.Post(1.15, 0.45, 0, 20, palette::kWoodDark, 0.04);
    p.Canvas().Line(v.At(0.95, 0.35, 30), v.At(1.35, 0.35, 28), palette::kOutline, 4);
    p.Canvas().Line(v.At(0.95, 0.35, 30), v.At(1.35, 0.35, 28), palette::kWood, 2);
    v.BoxWithTop(p.Canvas(), -0.95, 0.95, 0.2, 0.82, 12, 34, look.colour, palette::kWood.Lit(0.2));
    for (int i = 0; i < 3; ++i)
        p.Canvas().Path(v.FaceY(0.82, -0.85 + 0.62 * i, -0.55 + 0.62 * i, 16, 30), Paint::Fill(look.alternate));
    p.Canvas().Path(v.FaceY(0.82, -0.95, 0.95, 12, 34), Paint::Stroke(palette::kOutline, 2));
    p.Wheel(-0.6, 0.86, 11);
    p.Wheel(0.6, 0.86, 11);
    CounterTop(p, look, -0.8, 0.8, 0.5, 34);
    if (parasol)
        p.ParasolShade(kParasolX, kParasolY, kParasolHeight, kParasolRadius, look.colour, look.alternate);
    else
        PopcornMachine(p, kParasolX + 0.1, kParasolY + 0.04, 34);
}

// The side booth's shelf with its posts behind, then its front post and
// awning; lights along the awning's edge on the grandest levels.
void SideBoothBack(StallPainter& p, Colour shelf)
{
    for (double y : {kSideBack, kSideFront})
        p.Post(kSideLeft, y, 0, y == kSideBack ? kSideBackHeight : kSideFrontHeight, palette::kWood);
    p.Post(kSideRight, kSideBack, 0, kSideBackHeight, palette::kWood);
    p.View().BoxWithTop(p.Canvas(), kSideLeft + 0.04, kSideRight, kSideBack + 0.06, kSideFront - 0.06, 0, 20, shelf,
                        palette::kWood.Lit(0.2), 1.6);
}

void SideBoothFront(StallPainter& p, Colour colour, Colour alternate, bool grand)
{
    p.Post(kSideRight, kSideFront, 0, kSideFrontHeight, palette::kWood);
    p.Awning(kSideLeft - 0.04, kSideRight + 0.04, kSideBack, kSideBackHeight + 2, kSideFront, kSideFrontHeight, 3,
             colour, alternate, grand ? 9 : 8, grand);
    if (grand)
        p.Flag(kSideLeft, kSideFront, kSideFrontHeight + 18, colour);
}

void DrawStand(StallPainter& p, const StallLook& look)
{
    const IsoView& v = p.View();
    const bool shop = look.tier == StallTier::Shop;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, -1.4, 0.95);
        p.Canvas().Path(v.Ground(-1.3, 1.3, kFloorBack, 0.6, 1), Paint::Outlined(kPlank.Shaded(0.1), 1.6));
        FloorExtras(p, look);
        SideBoothBack(p, look.alternate.Mix(kPlank, 0.35));
        if (look.extra == Extra::PopcornMachine)
            PopcornMachine(p, -1.0, 0.5, 20);
        else
            p.GoodsRow(look.goods[look.goods.size() > 1 ? 1 : 0], kSideLeft + 0.2, kSideRight - 0.1,
                       (kSideBack + kSideFront) / 2, 20, 2, 13);
    }
    if (!p.Shows(true))
        return;
    p.Counter(-0.72, 1.12, 0.45, 0.85, 30, palette::kWood, look.colour, look.alternate);
    CounterTop(p, look, -0.55, 0.9, 0.65, 34);
    SideBoothFront(p, look.colour, look.alternate, shop);
    if (shop) {
        // A flower box along the counter's right end.
        v.Box(p.Canvas(), 0.5, 1.1, 0.9, 0.98, 8, 16, palette::kWoodDark, 1.4);
        for (int i = 0; i < 4; ++i)
            p.Canvas().Path(CirclePath(v.At(0.58 + 0.15 * i, 0.94, 19), 3.2),
                            Paint::Outlined(i % 2 ? palette::kYellow : palette::kRed, 1.2));
    }
}

void DrawFoodStall(Svg& svg, const StallLook& look, bool frontOnly)
{
    StallPainter painter(svg, kAnchor, frontOnly);
    if (look.tier == StallTier::Cart)
        DrawCart(painter, look);
    else
        DrawStand(painter, look);
}

// The picture on the first row; on the second, the part of it that stands
// before whoever is in the stall, cut to their width so that it never
// covers the signs of the stalls beside.
Svg TwoRows(const std::function<void(Svg&, bool frontOnly)>& draw)
{
    return DrawSheet({1, 2, kStallCelWidth, kStallCelHeight}, [&](Svg& svg, int row, int) {
        if (row == 0) {
            draw(svg, false);
            return;
        }
        svg.BeginGroup("", svg.DefineClip(RoundRectPath(kAnchor.x - kFrontHalfWidth, 0, 2 * kFrontHalfWidth,
                                                        kStallCelHeight, 0)));
        draw(svg, true);
        svg.EndGroup();
    });
}

// The stall levels, by the upgrade names of "game.xml".
std::vector<StallLook> FoodStalls()
{
    const Colour red = palette::kRed, orange = palette::kOrange, teal = palette::kTeal, violet = palette::kViolet,
                 yellow = palette::kYellow, blue = palette::kBlue, cream = palette::kCream, brown = palette::kWoodDark,
                 white = palette::kWhite;
    return {
        {"applecart", StallTier::Cart, red, cream, {Good::Apple}, Extra::Crates},
        {"applestand", StallTier::Stand, red, cream, {Good::Apple}, Extra::Crates},
        {"applebarn", StallTier::Shop, red, cream, {Good::Apple, Good::Milk}, Extra::Crates},
        {"milkcart", StallTier::Cart, blue, white, {Good::Milk}, Extra::Churns},
        {"dairystand", StallTier::Shop, blue, white, {Good::Milk}, Extra::Churns},
        {"popcorncart", StallTier::Cart, yellow, brown, {Good::Popcorn}, Extra::PopcornMachine},
        {"popcornstand", StallTier::Stand, yellow, brown, {Good::Popcorn}, Extra::PopcornMachine},
        {"popcornwagon", StallTier::Shop, yellow, brown, {Good::Popcorn}, Extra::PopcornMachine},
        {"pietable", StallTier::Cart, orange, cream, {Good::Pie}, Extra::Oven},
        {"piestand", StallTier::Stand, orange, cream, {Good::Pie}, Extra::Oven},
        {"bakery", StallTier::Shop, orange, cream, {Good::Pie}, Extra::Oven},
        {"icecreamcart", StallTier::Cart, teal, cream, {Good::IceCream}, Extra::Freezer},
        {"icecreamparlour", StallTier::Shop, teal, cream, {Good::IceCream}, Extra::Freezer},
        {"candycart", StallTier::Cart, violet, cream, {Good::CandyApple}, Extra::CandyRack},
        {"candystand", StallTier::Shop, violet, cream, {Good::CandyApple}, Extra::CandyRack},
        {"drinkstand", StallTier::Cart, blue, white, {Good::Lemonade}, Extra::Jugs},
        {"drinkstand_lemonade", StallTier::Stand, blue, white, {Good::Lemonade}, Extra::Jugs},
        {"drinkstand_juicebar", StallTier::Shop, blue, white, {Good::Lemonade}, Extra::Jugs},
    };
}

// A tent roof: a ridge along x at (ridge, ridgeHeight), its front slope
// striped down to the eave at (front, eaveHeight) with a scalloped edge,
// the gable end on the right.
void TentRoof(StallPainter& p, double x0, double x1, double back, double ridge, double front, double eave,
              double ridgeHeight, int stripes, Colour colour, Colour alternate)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    svg.Path(PolygonPath({v.At(x1, back, eave), v.At(x1, front, eave), v.At(x1, ridge, ridgeHeight)}),
             Paint::Outlined(colour.Shaded(0.3)));
    const double width = (x1 - x0) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double a = x0 + i * width;
        svg.Path(PolygonPath({v.At(a, ridge, ridgeHeight), v.At(a + width, ridge, ridgeHeight),
                              v.At(a + width, front, eave), v.At(a, front, eave)}),
                 Paint::Fill(i % 2 ? alternate : colour));
    }
    svg.Path(PolygonPath({v.At(x0, ridge, ridgeHeight), v.At(x1, ridge, ridgeHeight), v.At(x1, front, eave),
                          v.At(x0, front, eave)}),
             Paint::Stroke(palette::kOutline, 2));
    for (int i = 0; i < stripes; ++i) {
        const double a = x0 + i * width;
        const Point l = v.At(a, front, eave);
        const Point r = v.At(a + width, front, eave);
        PathData scallop;
        scallop.MoveTo(l).LineTo(r).QuadTo(Lerp(l, r, 0.5) + Point{0, 11}, l).Close();
        svg.Path(scallop, Paint::Outlined(i % 2 ? alternate : colour, 1.5));
    }
}

// A rosette of a prize: ribbon tails and a pleated disc.
void Rosette(Svg& svg, Point c, double r, Colour colour)
{
    svg.Path(PolygonPath({c + Point{-r * 0.5, 0}, c + Point{-r * 0.9, r * 2.1}, c + Point{-r * 0.35, r * 1.8},
                          c + Point{0, r * 0.3}}),
             Paint::Outlined(palette::kRed, 1.4));
    svg.Path(PolygonPath({c + Point{r * 0.5, 0}, c + Point{r * 0.9, r * 2.1}, c + Point{r * 0.35, r * 1.8},
                          c + Point{0, r * 0.3}}),
             Paint::Outlined(palette::kBlue, 1.4));
    std::vector<Point> petals;
    for (int i = 0; i < 24; ++i) {
        const double a = i * 3.14159265 / 12;
        const double k = i % 2 ? r : r * 0.82;
        petals.push_back(c + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Path(PolygonPath(petals), Paint::Outlined(colour, 1.4));
    svg.Path(CirclePath(c, r * 0.5), Paint::Outlined(colour.Lit(0.35), 1.4));
}

// The judging booth: a table and a board of prizes; a striped awning over
// the prizes; a grand pavilion with lights and a flag.
void DrawJudgingBooth(StallPainter& p, int level, bool)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const Colour cloth = palette::kWhite;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, -1.4, 0.95);
        svg.Path(v.Ground(-1.3, 1.3, kFloorBack, 0.6, 1), Paint::Outlined(palette::kCream.Shaded(0.08), 1.6));
        SideBoothBack(p, palette::kRed.Lit(0.55));
        // The prizes on the side booth's shelf.
        const Colour prizes[] = {palette::kBronze, palette::kGold, palette::kSilver};
        for (int i = 0; i < 3; ++i)
            Rosette(svg, v.At(kSideLeft + 0.12 + 0.16 * i, kSideFront - 0.2 - 0.16 * i, 30), i == 1 ? 8 : 7,
                    prizes[i]);
    }
    if (!p.Shows(true))
        return;
    // The judges' table with its cloth, a pie and a jar to taste.
    v.BoxWithTop(svg, -0.7, 1.1, 0.4, 0.85, 0, 32, cloth, cloth.Lit(0.3));
    svg.Path(v.FaceY(0.85, -0.7, 1.1, 18, 32), Paint::Outlined(palette::kRed, 1.6));
    DrawGood(svg, Good::Pie, v.At(-0.3, 0.62, 32) + Point{0, -5}, 18);
    DrawGood(svg, Good::Apple, v.At(0.55, 0.62, 32) + Point{0, -7}, 14);
    if (level > 0)
        SideBoothFront(p, palette::kRed, palette::kWhite, level == 2);
}

// The band stand: a low stage with bunting on two poles; a gazebo with a
// white railing and a striped awning at its side.
void DrawBandstand(StallPainter& p, int level, bool)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const double stage = 6;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, kFloorBack, 1.2);
        // The stage floor, seen from above; its front edge stands in front.
        svg.Path(v.Ground(-1.25, 1.35, kFloorBack, 1.05, stage), Paint::Outlined(kPlank));
        for (double x = -0.9; x < 1.3; x += 0.35)
            svg.Line(v.At(x, kFloorBack, stage), v.At(x, 1.05, stage), kPlank.Shaded(0.15), 1.2);
        if (level == 0) {
            p.Post(kSideLeft, kSideBack, stage, kSideBackHeight, palette::kWood);
            p.Post(kSideLeft, kSideFront, stage, kSideFrontHeight, palette::kWood);
            p.Bunting(v.At(kSideLeft, kSideBack, kSideBackHeight), v.At(kSideLeft, kSideFront, kSideFrontHeight), 4);
        } else {
            SideBoothBack(p, palette::kViolet.Lit(0.45));
        }
    }
    if (!p.Shows(true))
        return;
    svg.Path(v.FaceY(1.05, -1.25, 1.35, 0, stage), Paint::Outlined(palette::kWood));
    svg.Path(v.FaceX(1.35, kFloorBack, 1.05, 0, stage), Paint::Outlined(palette::kWood.Shaded(0.3)));
    if (level == 0)
        return;
    // A white railing along the front, and the awning at the side.
    for (double x : {-0.7, 1.25})
        p.Post(x, 0.95, stage, stage + 20, palette::kWhite);
    v.Box(svg, -0.7, 1.25, 0.92, 0.98, stage + 16, stage + 19, palette::kWhite, 1.4);
    for (double x = -0.45; x < 1.2; x += 0.25)
        svg.Line(v.At(x, 0.95, stage), v.At(x, 0.95, stage + 16), palette::kOutline, 1.5);
    SideBoothFront(p, palette::kRed, palette::kWhite, true);
}

// The office's left wall, in from the plot's edge: the office stands three
// cells from a plot on some fields and would cover that stall's counter.
constexpr double kOfficeLeft = -0.85;

// The office: a cabin with a wide window over its counter, where the
// office worker trains new workers, and a plaque on the roof where the
// count of idle workers is written.
void DrawOffice(StallPainter& p)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const Colour wall = palette::kCream.Shaded(0.05);
    if (p.Shows(false)) {
        p.Shadow(-0.95, 1.45, -0.55, 1.45);
        svg.Path(v.Ground(kOfficeLeft, 1.35, -0.5, 1.2, 1), Paint::Outlined(kPlank.Shaded(0.1), 1.6));
        v.BoxWithTop(svg, kOfficeLeft, 1.35, -0.5, -0.36, 0, 92, wall, palette::kWood.Lit(0.2));
        p.PlanksY(-0.36, kOfficeLeft, 1.35, 0, 92, 0.3, wall.Shaded(0.15));
        // A notice board and a rack of tools on the back wall.
        svg.Path(v.FaceY(-0.35, -0.7, 0.0, 40, 70), Paint::Outlined(palette::kWood));
        const Colour notes[] = {palette::kWhite, palette::kYellow, palette::kTeal.Lit(0.5)};
        for (int i = 0; i < 3; ++i)
            svg.Path(v.FaceY(-0.34, -0.64 + i * 0.22, -0.5 + i * 0.22, 48 + (i % 2) * 6, 62 + (i % 2) * 6),
                     Paint::Outlined(notes[i], 1.2));
        for (int i = 0; i < 3; ++i)
            svg.Line(v.At(0.4 + i * 0.28, -0.35, 66), v.At(0.4 + i * 0.28, -0.35, 42), palette::kOutline, 3);
        v.Box(svg, kOfficeLeft, kOfficeLeft + 0.15, -0.36, 1.1, 0, 86, wall);
        v.Box(svg, 1.2, 1.35, -0.36, 1.1, 0, 86, wall);
        p.PlanksY(1.1, kOfficeLeft, kOfficeLeft + 0.15, 0, 86, 0.3, wall.Shaded(0.15));
    }
    if (!p.Shows(true))
        return;
    v.Box(svg, 1.2, 1.35, 0.9, 1.25, 0, 86, wall);
    p.Post(kOfficeLeft + 0.1, 1.12, 0, 86, palette::kTealEdge, 0.07);
    v.BoxWithTop(svg, kOfficeLeft + 0.1, 1.15, 0.9, 1.25, 0, 36, palette::kTeal, palette::kWood.Lit(0.2));
    svg.Path(v.FaceY(1.25, kOfficeLeft + 0.2, 1.05, 8, 28), Paint::Outlined(palette::kTeal.Lit(0.2), 1.4));
    v.Box(svg, kOfficeLeft, 1.35, 1.1, 1.25, 84, 96, palette::kTealEdge);
    TentRoof(p, kOfficeLeft - 0.05, 1.5, -0.6, 0.35, 1.35, 94, 128, 5, palette::kTeal, palette::kTeal.Lit(0.35));
    p.Flag(0, 0.35, 162, palette::kYellow);
    // The plaque for the idle-worker count.
    const Point plaque = v.At(0, 0.95, 108);
    svg.Path(CirclePath(plaque, 14), Paint::Outlined(palette::kCream, 2.5));
    svg.Path(CirclePath(plaque, 11), Paint::Stroke(palette::kTeal, 1.5));
}

} // namespace

std::vector<Artwork> StallArtworks()
{
    std::vector<Artwork> artworks;
    for (const StallLook& look : FoodStalls())
        artworks.push_back({look.name, [look](const ArtInputs&) -> std::optional<Svg> {
                                return TwoRows([&look](Svg& svg, bool front) { DrawFoodStall(svg, look, front); });
                            }});
    const char* const booths[] = {"judgingbooth", "judgingbooth_tent", "judgingbooth_pavilion"};
    for (int level = 0; level < 3; ++level)
        artworks.push_back({booths[level], [level](const ArtInputs&) -> std::optional<Svg> {
                                return TwoRows([level](Svg& svg, bool front) {
                                    StallPainter painter(svg, kAnchor, front);
                                    DrawJudgingBooth(painter, level, front);
                                });
                            }});
    const char* const bands[] = {"bandstand", "bandstand_gazebo"};
    for (int level = 0; level < 2; ++level)
        artworks.push_back({bands[level], [level](const ArtInputs&) -> std::optional<Svg> {
                                return TwoRows([level](Svg& svg, bool front) {
                                    StallPainter painter(svg, kAnchor, front);
                                    DrawBandstand(painter, level, front);
                                });
                            }});
    artworks.push_back({"office", [](const ArtInputs&) -> std::optional<Svg> {
                            return TwoRows([](Svg& svg, bool front) {
                                StallPainter painter(svg, kAnchor, front);
                                DrawOffice(painter);
                            });
                        }});
    return artworks;
}
