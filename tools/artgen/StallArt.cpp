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
// Heights of a cart's parasol and of a stand's awning at its front: the
// server's head shows whole under either.
constexpr double kParasolHeight = 96;
constexpr double kAwningFront = 104;
// The gazebo's eave, clear of the heads of the band at the back of its stage.
constexpr double kGazeboEave = 126;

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
    v.BoxWithTop(p.Canvas(), x - 0.28, x + 0.28, y - 0.22, y + 0.22, h, h + 8, palette::kRed, palette::kRed.Lit(0.2),
                 1.6);
    v.BoxWithTop(p.Canvas(), x - 0.26, x + 0.26, y - 0.2, y + 0.2, h + 8, h + 30, kGlass, kGlass, 1.6);
    const Point inside = v.At(x, y + 0.2, h + 14);
    for (Point d : {Point{-8, 0}, Point{-3, -2}, Point{3, 0}, Point{8, -1}, Point{0, -6}, Point{-5, -6}, Point{5, -6}})
        p.Canvas().Path(CirclePath(inside + d, 2.6), Paint::Outlined(Colour::Hex("#fff0b8"), 1));
    v.BoxWithTop(p.Canvas(), x - 0.3, x + 0.3, y - 0.24, y + 0.24, h + 30, h + 36, palette::kRed, palette::kYellow,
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
        PopcornMachine(p, x0 + 0.35, y - 0.05, h);
        p.GoodsRow(look.goods[0], x1 - 0.6, x1 - 0.15, y + 0.05, h, 2, 15);
        break;
    case Extra::Freezer:
        Freezer(p, x0 + 0.45, y - 0.05, h);
        p.GoodsRow(look.goods[0], x1 - 0.55, x1 - 0.15, y + 0.05, h, 2, 16);
        break;
    case Extra::CandyRack:
        CandyRack(p, x0 + 0.45, y - 0.04, h);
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
        v.BoxWithTop(p.Canvas(), 0.55, 1.12, -1.1, -0.55, 0, 46, Colour::Hex("#c9a27a"), Colour::Hex("#d8b792"));
        p.Canvas().Path(PolygonPath({v.At(0.62, -0.55, 12), v.At(1.05, -0.55, 12), v.At(1.05, -0.55, 32),
                                     v.At(0.62, -0.55, 32)}),
                        Paint::Outlined(Colour::Hex("#5b3a24"), 1.6));
        p.Canvas().Path(PolygonPath({v.At(0.68, -0.55, 14), v.At(0.99, -0.55, 14), v.At(0.99, -0.55, 24),
                                     v.At(0.68, -0.55, 24)}),
                        Paint::Fill(palette::kOrange, 0.9));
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
    if (p.Shows(false)) {
        p.Shadow(-1.05, 1.05, 0.15, 0.95);
        p.ParasolPole(-0.6, -0.5, kParasolHeight);
    }
    if (!p.Shows(true))
        return;
    // The handle out to the right, then the body on its wheels.
    p.Post(1.15, 0.45, 0, 24, palette::kWoodDark, 0.04);
    p.Canvas().Line(v.At(0.95, 0.35, 36), v.At(1.45, 0.35, 34), palette::kOutline, 4);
    p.Canvas().Line(v.At(0.95, 0.35, 36), v.At(1.45, 0.35, 34), palette::kWood, 2);
    v.BoxWithTop(p.Canvas(), -0.95, 0.95, 0.2, 0.82, 14, 40, look.colour, palette::kWood.Lit(0.2));
    for (int i = 0; i < 3; ++i)
        p.Canvas().Path(v.FaceY(0.82, -0.85 + 0.62 * i, -0.55 + 0.62 * i, 18, 36), Paint::Fill(look.alternate));
    p.Canvas().Path(v.FaceY(0.82, -0.95, 0.95, 14, 40), Paint::Stroke(palette::kOutline, 2));
    p.Wheel(-0.6, 0.86, 12);
    p.Wheel(0.6, 0.86, 12);
    CounterTop(p, look, -0.8, 0.8, 0.5, 40);
    p.ParasolShade(-0.6, -0.5, kParasolHeight, 1.25, look.colour, look.alternate);
}

void DrawStand(StallPainter& p, const StallLook& look)
{
    const IsoView& v = p.View();
    const bool shop = look.tier == StallTier::Shop;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, -1.4, 0.95);
        p.Canvas().Path(v.Ground(-1.3, 1.3, -1.3, 0.6, 1), Paint::Outlined(kPlank.Shaded(0.1), 1.6));
        if (shop) {
            p.Post(-0.9, -1.26, 80, 150, palette::kWoodDark, 0.05);
            p.Post(0.9, -1.26, 80, 150, palette::kWoodDark, 0.05);
            p.SignBoard(-1.0, 1.0, -1.22, 112, 148, look.colour, look.goods[0]);
            p.Flag(-1.3, -1.3, 154, look.colour);
            p.Flag(1.3, -1.3, 154, look.alternate == palette::kCream ? palette::kYellow : look.alternate);
        }
        // The back wall with its shelves of goods.
        v.BoxWithTop(p.Canvas(), -1.3, 1.3, -1.3, -1.15, 0, 92, look.alternate.Mix(kPlank, 0.35),
                     palette::kWood.Lit(0.2));
        p.PlanksY(-1.15, -1.3, 1.3, 0, 92, 0.26, look.alternate.Mix(kPlank, 0.35).Shaded(0.18));
        for (double h : {46.0, 68.0}) {
            v.Box(p.Canvas(), -1.15, 1.15, -1.15, -1.0, h - 3, h, palette::kWood, 1.4);
            p.GoodsRow(look.goods[h > 50 && look.goods.size() > 1 ? 1 : 0], -0.95, 0.95, -1.08, h, 5, 12);
        }
        v.Box(p.Canvas(), -1.3, -1.18, -1.15, 0.45, 0, 38, palette::kWood);
        FloorExtras(p, look);
        v.Box(p.Canvas(), 1.18, 1.3, -1.15, 0.45, 0, 38, palette::kWood);
        if (shop) {
            // A flower box on each side panel.
            for (double x : {-1.24, 1.24}) {
                v.Box(p.Canvas(), x - 0.08, x + 0.08, -0.9, 0.2, 38, 46, palette::kWoodDark, 1.4);
                for (int i = 0; i < 4; ++i)
                    p.Canvas().Path(CirclePath(v.At(x, -0.8 + 0.3 * i, 50), 3.2),
                                    Paint::Outlined(i % 2 ? palette::kYellow : palette::kRed, 1.2));
            }
        }
    }
    if (!p.Shows(true))
        return;
    // The awning's valance hangs clear above the server's head.
    p.Post(-1.22, 0.4, 0, kAwningFront, palette::kWood);
    p.Post(1.22, 0.4, 0, kAwningFront, palette::kWood);
    p.Counter(-1.12, 1.12, 0.45, 0.85, 34, palette::kWood, look.colour, look.alternate);
    CounterTop(p, look, -0.9, 0.9, 0.65, 38);
    p.Awning(-1.45, 1.45, -1.35, kAwningFront + 12, 0.4, kAwningFront, shop ? 7 : 6, look.colour, look.alternate,
             shop ? 12 : 10, shop);
}

void DrawFoodStall(Svg& svg, const StallLook& look, bool frontOnly)
{
    StallPainter painter(svg, kAnchor, frontOnly);
    if (look.tier == StallTier::Cart)
        DrawCart(painter, look);
    else
        DrawStand(painter, look);
}

Svg TwoRows(const std::function<void(Svg&, bool frontOnly)>& draw)
{
    return DrawSheet({1, 2, kStallCelWidth, kStallCelHeight}, [&](Svg& svg, int row, int) { draw(svg, row == 1); });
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

// The judging booth: a table and a board of prizes; a striped tent over
// them; a grand pavilion with flags.
void DrawJudgingBooth(StallPainter& p, int level, bool)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const Colour cloth = palette::kWhite;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, -1.4, 0.95);
        svg.Path(v.Ground(-1.3, 1.3, -1.3, 0.6, 1), Paint::Outlined(palette::kCream.Shaded(0.08), 1.6));
        if (level == 0) {
            p.Post(-1.0, -1.1, 0, 84, palette::kWood);
            p.Post(1.0, -1.1, 0, 84, palette::kWood);
            svg.Path(v.FaceY(-1.05, -1.05, 1.05, 46, 88), Paint::Outlined(palette::kWood.Lit(0.25)));
        } else {
            svg.Path(v.FaceY(-1.3, -1.35, 1.35, 0, 86), Paint::Outlined(palette::kRed.Lit(0.55)));
            svg.Path(v.FaceX(-1.35, -1.3, 0.5, 0, 86), Paint::Outlined(palette::kRed.Lit(0.55).Shaded(0.3)));
            if (level == 2) {
                p.Flag(-1.4, -1.3, 118, palette::kYellow);
                p.Flag(1.4, -1.3, 118, palette::kRed);
            }
        }
        const Point board = Lerp(v.At(-1.05, -1.05, 68), v.At(1.05, -1.05, 68), 0.5);
        const Colour prizes[] = {palette::kBronze, palette::kGold, palette::kSilver};
        for (int i = 0; i < 3; ++i)
            Rosette(svg, board + Point{-30.0 + 30 * i, i == 1 ? -10.0 : -4.0}, i == 1 ? 10 : 8, prizes[i]);
        v.Box(svg, 1.18, 1.3, -1.15, 0.45, 0, 30, palette::kWood);
    }
    if (!p.Shows(true))
        return;
    // The judges' table with its cloth, a pie and a jar to taste.
    v.BoxWithTop(svg, -1.1, 1.1, 0.4, 0.85, 0, 32, cloth, cloth.Lit(0.3));
    svg.Path(v.FaceY(0.85, -1.1, 1.1, 18, 32), Paint::Outlined(palette::kRed, 1.6));
    DrawGood(svg, Good::Pie, v.At(-0.5, 0.62, 32) + Point{0, -5}, 18);
    DrawGood(svg, Good::Apple, v.At(0.45, 0.62, 32) + Point{0, -7}, 14);
    if (level == 0)
        return;
    const double top = level == 1 ? 120 : 132;
    p.Post(-1.3, 0.55, 0, 86, palette::kWoodDark, 0.05);
    p.Post(1.3, 0.55, 0, 86, palette::kWoodDark, 0.05);
    TentRoof(p, -1.45, 1.45, -1.4, -0.4, 0.62, 86, top, level == 1 ? 6 : 8, palette::kRed, palette::kWhite);
    if (level == 2) {
        const Point gable = v.At(0, -0.4, top + 14);
        Rosette(svg, gable, 12, palette::kGold);
        p.Bunting(v.At(-1.3, 0.6, 80), v.At(1.3, 0.6, 80), 7);
    }
}

// The band stand: a low stage with bunting; a gazebo with a domed roof.
// The band stands on the stage round the anchor.
void DrawBandstand(StallPainter& p, int level, bool)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const double stage = 6;
    if (p.Shows(false)) {
        p.Shadow(-1.4, 1.4, -1.4, 1.2);
        if (level == 0) {
            p.Post(-1.25, -1.25, 0, 96, palette::kWood);
            p.Post(1.25, -1.25, 0, 96, palette::kWood);
            svg.Path(v.FaceY(-1.25, -1.25, 1.25, 40, 92), Paint::Outlined(palette::kViolet.Lit(0.35)));
            p.Bunting(v.At(-1.25, -1.25, 96), v.At(1.25, -1.25, 96), 7);
            const Point centre = Lerp(v.At(-1.25, -1.25, 66), v.At(1.25, -1.25, 66), 0.5);
            PathData note;
            note.MoveTo(centre + Point{2, 8}).LineTo(centre + Point{2, -14}).LineTo(centre + Point{12, -10});
            svg.Path(note, Paint::Stroke(palette::kOutline, 3.5));
            svg.Path(EllipsePath(centre + Point{-2, 8}, 5, 3.8), Paint::Fill(palette::kOutline));
        }
        // The stage floor, seen from above; its front edge stands in front.
        svg.Path(v.Ground(-1.25, 1.35, -1.35, 1.05, stage), Paint::Outlined(kPlank));
        for (double x = -0.9; x < 1.3; x += 0.35)
            svg.Line(v.At(x, -1.35, stage), v.At(x, 1.05, stage), kPlank.Shaded(0.15), 1.2);
        if (level == 1)
            for (double x : {-1.25, 1.25})
                p.Post(x, -1.25, stage, kGazeboEave, palette::kWhite);
    }
    if (!p.Shows(true))
        return;
    svg.Path(v.FaceY(1.05, -1.25, 1.35, 0, stage), Paint::Outlined(palette::kWood));
    svg.Path(v.FaceX(1.35, -1.35, 1.05, 0, stage), Paint::Outlined(palette::kWood.Shaded(0.3)));
    if (level == 0)
        return;
    // A white railing along the front, posts at the corners and a dome.
    for (double x : {-1.15, 1.25})
        p.Post(x, 0.95, stage, kGazeboEave, palette::kWhite);
    v.Box(svg, -1.15, 1.25, 0.92, 0.98, stage + 16, stage + 19, palette::kWhite, 1.4);
    for (double x = -0.9; x < 1.2; x += 0.25)
        svg.Line(v.At(x, 0.95, stage), v.At(x, 0.95, stage + 16), palette::kOutline, 1.5);
    TentRoof(p, -1.5, 1.5, -1.45, -0.2, 1.1, kGazeboEave, kGazeboEave + 30, 8, palette::kRed, palette::kWhite);
    p.Flag(0, -0.2, kGazeboEave + 56, palette::kYellow);
}

// The office: a cabin with a wide window over its counter, where the
// office worker trains new workers, and a plaque on the roof where the
// count of idle workers is written.
void DrawOffice(StallPainter& p)
{
    const IsoView& v = p.View();
    Svg& svg = p.Canvas();
    const Colour wall = palette::kCream.Shaded(0.05);
    if (p.Shows(false)) {
        p.Shadow(-1.45, 1.45, -0.55, 1.45);
        svg.Path(v.Ground(-1.35, 1.35, -0.5, 1.2, 1), Paint::Outlined(kPlank.Shaded(0.1), 1.6));
        v.BoxWithTop(svg, -1.35, 1.35, -0.5, -0.36, 0, 92, wall, palette::kWood.Lit(0.2));
        p.PlanksY(-0.36, -1.35, 1.35, 0, 92, 0.3, wall.Shaded(0.15));
        // A notice board and a rack of tools on the back wall.
        svg.Path(v.FaceY(-0.35, -1.0, -0.2, 40, 70), Paint::Outlined(palette::kWood));
        const Colour notes[] = {palette::kWhite, palette::kYellow, palette::kTeal.Lit(0.5)};
        for (int i = 0; i < 3; ++i)
            svg.Path(v.FaceY(-0.34, -0.92 + i * 0.25, -0.75 + i * 0.25, 48 + (i % 2) * 6, 62 + (i % 2) * 6),
                     Paint::Outlined(notes[i], 1.2));
        for (int i = 0; i < 3; ++i)
            svg.Line(v.At(0.3 + i * 0.3, -0.35, 66), v.At(0.3 + i * 0.3, -0.35, 42), palette::kOutline, 3);
        v.Box(svg, -1.35, -1.2, -0.36, 1.1, 0, 86, wall);
        v.Box(svg, 1.2, 1.35, -0.36, 1.1, 0, 86, wall);
        p.PlanksY(1.1, -1.35, -1.2, 0, 86, 0.3, wall.Shaded(0.15));
    }
    if (!p.Shows(true))
        return;
    v.Box(svg, 1.2, 1.35, 0.9, 1.25, 0, 86, wall);
    p.Post(-1.05, 1.12, 0, 86, palette::kTealEdge, 0.07);
    v.BoxWithTop(svg, -1.05, 1.15, 0.9, 1.25, 0, 36, palette::kTeal, palette::kWood.Lit(0.2));
    svg.Path(v.FaceY(1.25, -0.95, 1.05, 8, 28), Paint::Outlined(palette::kTeal.Lit(0.2), 1.4));
    v.Box(svg, -1.35, 1.35, 1.1, 1.25, 84, 96, palette::kTealEdge);
    TentRoof(p, -1.5, 1.5, -0.6, 0.35, 1.35, 94, 128, 6, palette::kTeal, palette::kTeal.Lit(0.35));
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
