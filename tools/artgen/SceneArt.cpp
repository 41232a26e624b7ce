/*
 * Paints the full-screen and menu pictures that are not layouts: the day and night panoramas, the
 * main menu's sign, the level map and the tutorial host, each as its own Svg. Pieces are painted
 * back to front, and most outlines come from a wide dark stroke laid under a narrower coloured
 * one. Scattered details come from a SceneRandom with a fixed seed, so each picture is the same on
 * every run, but each draw taken from it shifts all the ones after it. LevelMapStops gives the
 * stops the level map is drawn around.
 */
#include "tools/artgen/SceneArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/Scenery.h"
#include "tools/artgen/UiParts.h"

namespace {

// All six puffs are outlined before any is filled, so each fill covers the outlines inside the
// cloud and only its silhouette keeps an edge; the flat shaded ellipse is laid over the lower
// middle last.
void Cloud(Svg& svg, Point at, double scale, Colour colour)
{
    const Point puffs[] = {{0, 0}, {28, -16}, {60, -20}, {90, -8}, {112, 2}, {52, 4}};
    const double radii[] = {18, 24, 28, 22, 14, 22};
    for (int i = 0; i < 6; ++i)
        svg.Path(CirclePath(at + puffs[i] * scale, radii[i] * scale), Paint::Stroke(palette::kOutline, 5));
    for (int i = 0; i < 6; ++i)
        svg.Shaded(CirclePath(at + puffs[i] * scale, radii[i] * scale), colour, 0, 0, 0);
    svg.Path(EllipsePath(at + Point{56, 12} * scale, 62 * scale, 9 * scale), Paint::Fill(colour.Shaded(0.12)));
}

double HillTop(double x, double base, double amplitude, double phase)
{
    // Two sines summed; screen y grows downward, so the crest lies between base minus and base
    // plus 1.4 times amplitude, e.g. 392.4 to 487.6 for base 440 and amplitude 34.
    return base - amplitude * std::sin(x * 0.006 + phase) - amplitude * 0.4 * std::sin(x * 0.017 + phase * 2);
}

void Hill(Svg& svg, double base, double amplitude, double phase, Colour colour)
{
    PathData hill;
    // The outline starts and ends ten units outside the picture's left, right and bottom edges so
    // its stroke never shows along them; the crest is sampled every 20 units.
    hill.MoveTo({-10, kScreenHeight + 10});
    for (int x = -10; x <= kScreenWidth + 10; x += 20)
        hill.LineTo({double(x), HillTop(x, base, amplitude, phase)});
    hill.LineTo({kScreenWidth + 10.0, kScreenHeight + 10.0}).Close();
    svg.Path(hill, Paint{colour, palette::kOutline, 3});
}

void FerrisWheel(Svg& svg, Point hub, double r, bool night)
{
    const Colour white = palette::kWhite;
    for (double side : {-1.0, 1.0}) {
        // Each leg, like the rim and spokes below, is a thick outline stroke with a thinner
        // coloured stroke over it.
        svg.Line(hub, hub + Point{side * r * 0.55, r * 1.12}, palette::kOutline, 7);
        svg.Line(hub, hub + Point{side * r * 0.55, r * 1.12}, white.Shaded(0.1), 4);
    }
    svg.Path(CirclePath(hub, r), Paint::Stroke(palette::kOutline, 7));
    svg.Path(CirclePath(hub, r), Paint::Stroke(white, 4));
    svg.Path(CirclePath(hub, r * 0.55), Paint::Stroke(palette::kOutline, 4));
    svg.Path(CirclePath(hub, r * 0.55), Paint::Stroke(palette::kRed, 2));
    constexpr int kCars = 10;
    for (int i = 0; i < kCars; ++i) {
        const double a = i * 2 * std::numbers::pi / kCars;
        const Point rim = hub + Point{std::cos(a), std::sin(a)} * r;
        svg.Line(hub, rim, palette::kOutline, 3);
        svg.Line(hub, rim, white, 1.5);
    }
    // Cars are painted in a second pass so no spoke crosses any car. With ten cars they sit 36
    // degrees apart, each box hanging just below its rim point.
    for (int i = 0; i < kCars; ++i) {
        const double a = i * 2 * std::numbers::pi / kCars;
        const Point rim = hub + Point{std::cos(a), std::sin(a)} * r;
        svg.Path(RoundRectPath(rim.x - 11, rim.y + 2, 22, 16, 5), Paint::Outlined(palette::kBunting[i % 6], 2));
        svg.Path(CirclePath(rim, 3), Paint::Outlined(palette::kYellow, 1.4));
        if (night)
            svg.Path(CirclePath(rim, 7), Paint::Fill(palette::kYellow.Lit(0.4), 0.35));
    }
    svg.Path(CirclePath(hub, 9), Paint::Outlined(palette::kYellow, 2));
}

void BigTop(Svg& svg, Point base, double size)
{
    // w is half the tent's width: eight wall stripes w/4 wide span -w to +w, alternating from red
    // at the left. For size 150, the wall is 67.5 tall and the peak stands 142.5 above the base.
    const double w = size;
    const double h = size * 0.45;
    const Point peak = base + Point{0, -size * 0.95};
    for (int i = 0; i < 8; ++i) {
        const double x0 = -w + i * w / 4;
        svg.Path(PolygonPath({base + Point{x0, 0}, base + Point{x0 + w / 4, 0}, base + Point{x0 + w / 4, -h},
                              base + Point{x0, -h}}),
                 Paint::Fill(i % 2 ? palette::kWhite : palette::kRed));
    }
    svg.Path(RoundRectPath(base.x - w, base.y - h, 2 * w, h, 0), Paint::Stroke(palette::kOutline, 3));
    svg.Path(PolygonPath({base + Point{-w * 0.22, 0}, base + Point{w * 0.22, 0}, base + Point{w * 0.14, -h * 0.75},
                          base + Point{-w * 0.14, -h * 0.75}}),
             Paint::Outlined(Colour::Hex("#5b2a1d"), 3));
    for (int i = 0; i < 8; ++i) {
        // The roof overhangs the wall by 8 on each side, and its eight slices all meet at the
        // peak.
        const Point a = base + Point{-w - 8 + i * (2 * w + 16) / 8, -h};
        const Point b = base + Point{-w - 8 + (i + 1) * (2 * w + 16) / 8, -h};
        svg.Path(PolygonPath({a, b, peak}), Paint::Fill(i % 2 ? palette::kWhite : palette::kRed));
    }
    svg.Path(PolygonPath({base + Point{-w - 8, -h}, base + Point{w + 8, -h}, peak}), Paint::Stroke(palette::kOutline, 3));
    for (int i = 0; i < 8; ++i) {
        const Point a = base + Point{-w - 8 + i * (2 * w + 16) / 8, -h};
        const Point b = base + Point{-w - 8 + (i + 1) * (2 * w + 16) / 8, -h};
        PathData scallop;
        // Each scallop's control point is 14 below the eave, so the curve hangs 7 below it.
        scallop.MoveTo(a).LineTo(b).QuadTo(Lerp(a, b, 0.5) + Point{0, 14}, a);
        svg.Path(scallop.Close(), Paint::Outlined(i % 2 ? palette::kRed : palette::kYellow, 2));
    }
    svg.Line(peak, peak + Point{0, -34}, palette::kOutline, 3);
    svg.Path(PolygonPath({peak + Point{0, -34}, peak + Point{26, -28}, peak + Point{0, -20}}), Paint::Outlined(palette::kYellow, 2));
}

void SceneBunting(Svg& svg, Point a, Point b, int flags, double sag, bool night)
{
    std::vector<Point> line;
    // Builds 2 * flags + 1 points along a sagging string: the drop sag * 4t(1 - t) is zero at both
    // ends and equals sag at the middle, e.g. 46 in the panorama. flags must be at least one.
    for (int i = 0; i <= flags * 2; ++i) {
        const double t = double(i) / (flags * 2);
        line.push_back(Lerp(a, b, t) + Point{0, sag * 4 * t * (1 - t)});
    }
    svg.Polyline(line, palette::kOutline, 2.5);
    for (int i = 0; i < flags; ++i) {
        // Flag i hangs from points 2i and 2i + 1, so a bare stretch of string lies between
        // neighbouring flags.
        const Point p = line[size_t(2 * i)];
        const Point q = line[size_t(2 * i + 1)];
        svg.Path(PolygonPath({p, q, Lerp(p, q, 0.5) + Point{0, 22}}), Paint::Outlined(palette::kBunting[i % 6], 2));
        if (night)
            svg.Path(CirclePath(p, 4), Paint::Outlined(palette::kYellow.Lit(0.5), 1.2));
    }
}

void FireworkBurst(Svg& svg, Point c, double r, Colour colour)
{
    // Sixteen rays 22.5 degrees apart run from 35% of r out to r, each with a dot 5 beyond its
    // tip.
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        const Point d{std::cos(a), std::sin(a)};
        svg.Line(c + d * (r * 0.35), c + d * r, colour, 3);
        svg.Path(CirclePath(c + d * (r + 5), 3), Paint::Fill(colour.Lit(0.3)));
    }
    svg.Path(CirclePath(c, 5), Paint::Fill(palette::kWhite));
}

// The fair from the hill: sky, hills, the big top, the wheel, tents and
// bunting; the middle of the sky and the middle of the foot are kept calm
// for the logo, the loading bar, the buttons and the dialogs.
Svg Panorama(bool night)
{
    Svg svg(kScreenWidth, kScreenHeight);
    const std::string sky = night ? svg.DefineVerticalGradient({{0, Colour::Hex("#1d2450")}, {0.6, Colour::Hex("#4a3f7a")},
                                                                 {1, palette::kOrange}})
                                  : svg.DefineVerticalGradient({{0, palette::kSkyTop}, {1, palette::kSkyBottom}});
    svg.GradientFill(RoundRectPath(0, 0, kScreenWidth, kScreenHeight, 0), sky);
    // Day and night use separate fixed seeds, and the night draws its stars from the same stream
    // before the trees, so the two pictures scatter their trees differently.
    SceneRandom random(night ? 7 : 3);
    if (night) {
        for (int i = 0; i < 70; ++i)
            svg.Path(StarPath({random.Range(0, kScreenWidth), random.Range(0, 330)}, random.Range(2, 4), 1),
                     Paint::Fill(palette::kWhite, random.Range(0.5, 1)));
        // A cream disc, partly covered by an offset disc in a night colour, leaves a crescent
        // moon.
        svg.Path(CirclePath({1100, 110}, 42), Paint::Outlined(palette::kCream, 3));
        svg.Path(CirclePath({1118, 98}, 38), Paint::Fill(Colour::Hex("#2e2f63")));
        FireworkBurst(svg, {240, 150}, 70, palette::kYellow);
        FireworkBurst(svg, {980, 230}, 56, palette::kTeal.Lit(0.3));
        FireworkBurst(svg, {420, 280}, 44, palette::kRed.Lit(0.2));
    } else {
        svg.Path(CirclePath({150, 120}, 56), Paint::Outlined(palette::kYellow, 3));
        svg.Path(CirclePath({160, 130}, 46), Paint::Fill(palette::kYellow.Lit(0.3)));
        Cloud(svg, {60, 290}, 1.0, palette::kWhite);
        Cloud(svg, {980, 90}, 1.2, palette::kWhite);
        Cloud(svg, {1120, 250}, 0.8, palette::kWhite);
    }
    // At night every hill colour is darkened by 45%.
    const double shade = night ? 0.45 : 0.0;
    // The far hill's crest stays above the foot of the smallest dialog, so
    // no strip of sky shows between the two.
    constexpr double kFarHill = 440;
    Hill(svg, kFarHill, 34, 0.5, palette::kGrassDark.Shaded(shade));
    // No trees in the middle, where the dialogs stand: a dialog's foot would
    // cut one.
    for (int i = 0; i < 14; ++i) {
        // The position is drawn for every slot but the size only for kept trees, so widening or
        // narrowing the gap changes every draw after it.
        const double x = 40 + i * 95.0 + random.Range(-20, 20);
        const Point p{x, HillTop(x, kFarHill, 34, 0.5) + random.Range(6, 24)};
        if (std::abs(x - kScreenWidth / 2.0) > 330)
            Tree(svg, p, random.Range(46, 64), i % 3 ? TreeKind::Oak : TreeKind::Pine, random);
    }
    // Hills go from far to near, each painted over the one before.
    Hill(svg, 540, 22, 2.0, palette::kGrass.Shaded(shade));
    FerrisWheel(svg, {1030, 350}, 130, night);
    BigTop(svg, {230, 540}, 150);
    // The stalls' tents at the wheel's foot, right of the middle: a dialog
    // centred over the picture never cuts one, and the buttons at the foot
    // of the middle stand clear of them.
    const Colour tents[] = {palette::kTeal, palette::kOrange, palette::kViolet, palette::kRed};
    for (int i = 0; i < 4; ++i)
        DistantTent(svg, {1008 + i * 74.0, 556 + (i % 2) * 8.0}, 60, tents[i]);
    Hill(svg, 640, 18, 4.0, palette::kGrassLight.Shaded(shade));
    for (int i = 0; i < 40; ++i)
        FlowerPatch(svg, {random.Range(0, kScreenWidth), random.Range(640, 715)}, random.Range(8, 16), random);
    // Each string runs from a side of the picture out over its top, so
    // neither ends in the air over the logo.
    SceneBunting(svg, {-10, 34}, {330, -16}, 7, 46, night);
    SceneBunting(svg, {950, -16}, {1290, 34}, 7, 46, night);
    // A last 12% wash lies over the whole night picture.
    if (night)
        svg.Path(RoundRectPath(0, 0, kScreenWidth, kScreenHeight, 0), Paint::Fill(Colour::Hex("#1d2450"), 0.12));
    return svg;
}

// A wooden sign on two posts, for the main menu's buttons.
Svg MenuBoard()
{
    Svg svg(420, 560);
    // Posts come first so the board covers their tops; they run from 40 to 556, past the board's
    // foot at 504.
    for (double x : {80.0, 340.0}) {
        svg.Path(RoundRectPath(x - 10, 40, 20, 516, 4), Paint::Outlined(palette::kWoodDark));
    }
    Panel(svg, 0, 24, 420, 480, 18, palette::kWood);
    svg.Path(RoundRectPath(24, 48, 372, 436, 12), Paint{palette::kCream, palette::kPanelBorder, 3});
    // A rivet near each corner of the board.
    for (double x : {20.0, 400.0})
        for (double y : {36.0, 488.0})
            svg.Path(CirclePath({x, y}, 4), Paint::Outlined(palette::kStone, 1.4));
    // A red trapezoid tab on the board's top edge.
    svg.Path(PolygonPath({{150, 8}, {270, 8}, {290, 30}, {130, 30}}), Paint::Outlined(palette::kRed));
    return svg;
}

// The level map: a painted land on a parchment, a trail from stop to stop,
// and a board at its foot for the chosen level's texts.
Svg LevelMap()
{
    Svg svg(kScreenWidth, kScreenHeight);
    svg.Path(RoundRectPath(0, 0, kScreenWidth, kScreenHeight, 0), Paint::Fill(palette::kSkyTop));
    const Colour parchment = Colour::Hex("#f3dfb3");
    // The shadow is the parchment's shape shifted 8 down and darkened at 20%, painted first so a
    // dark band shows under the parchment's foot.
    svg.Path(RoundRectPath(26, 30, 1228, 668, 26), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Path(RoundRectPath(20, 22, 1240, 668, 26), Paint{parchment, palette::kPanelBorder, 4});
    SceneRandom random(11);
    // Meadows, a river, woods.
    svg.Path(SmoothClosedPath({{90, 90}, {600, 70}, {1180, 110}, {1200, 560}, {700, 600}, {80, 560}}),
             Paint{palette::kGrassLight, palette::kGrass, 3});
    // The river rises and ends inside the land, clear of the parchment.
    PathData river;
    river.MoveTo({112, 298}).QuadTo({300, 260}, {420, 380}).QuadTo({540, 500}, {760, 470}).QuadTo({980, 440}, {1140, 498});
    svg.Path(river, Paint::Stroke(palette::kOutline, 26));
    svg.Path(river, Paint::Stroke(Colour::Hex("#5fb8e6"), 20));
    for (int i = 0; i < 34; ++i) {
        const Point p{random.Range(100, 1180), random.Range(100, 560)};
        bool nearStop = false;
        // Trees within 70 of any stop are skipped, so none covers a stop's marker.
        for (const Point& stop : LevelMapStops())
            nearStop = nearStop || (stop - p).Length() < 70;
        if (!nearStop)
            Tree(svg, p, random.Range(30, 42), random.Next() < 0.5 ? TreeKind::Oak : TreeKind::Pine, random);
    }
    // The trail, dashed, from stop to stop.
    const std::vector<Point>& stops = LevelMapStops();
    PathData trail;
    trail.MoveTo(stops[0]);
    for (size_t i = 1; i < stops.size(); ++i)
        trail.QuadTo(Lerp(stops[i - 1], stops[i], 0.5) + Point{0, (i % 2 ? -40.0 : 40.0)}, stops[i]);
    // A wide edge-coloured stroke with a narrower, lighter one over it gives the trail its border.
    svg.Path(trail, Paint::Stroke(palette::kPathEdge, 10));
    PathData dashed = trail;
    svg.Path(dashed, Paint::Stroke(palette::kPath.Lit(0.3), 4));
    for (const Point& stop : stops)
        svg.Path(EllipsePath(stop + Point{0, 24}, 26, 9), Paint{palette::kPath, palette::kPathEdge, 2});
    // Little tents by some stops, the fairs the levels are at.
    for (size_t i = 0; i < stops.size(); i += 2)
        DistantTent(svg, stops[i] + Point{46, 30}, 34, palette::kBunting[i % 6]);
    // The board for the level's number, name and progress.
    Panel(svg, 390, 588, 500, 112, 16, palette::kWoodDark);
    svg.Path(RoundRectPath(408, 604, 464, 76, 10), Paint::Stroke(palette::kWood, 2));
    return svg;
}

// The host who talks the player through the first level: a friendly face
// in a round frame, for the tutorial's popups.
Svg TutorialHost()
{
    Svg svg(120, 120);
    svg.Path(CirclePath({60, 64}, 54), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Path(CirclePath({60, 60}, 54), Paint{palette::kTeal, palette::kOutline, 3});
    svg.Path(CirclePath({60, 60}, 46), Paint{palette::kSkyBottom, palette::kOutline, 2.5});
    // The clip lies one unit inside the inner ring, so the body and head drawn between BeginGroup
    // and EndGroup stay within the frame.
    const std::string clip = svg.DefineClip(CirclePath({60, 60}, 45));
    svg.BeginGroup("", clip);
    svg.Shaded(RoundRectPath(22, 84, 76, 50, 26), palette::kRed, 3, 2);
    svg.Path(PolygonPath({{52, 86}, {60, 100}, {68, 86}}), Paint::Outlined(palette::kWhite, 2));
    svg.Shaded(CirclePath({60, 58}, 26), Colour::Hex("#e0a77c"), 3, 2);
    svg.EndGroup();
    // A straw boater with a red band, and the face.
    svg.Shaded(EllipsePath({60, 36}, 36, 8), Colour::Hex("#ecc870"), 2, 1);
    svg.Shaded(RoundRectPath(40, 16, 40, 20, 6), Colour::Hex("#ecc870"), 2, 1);
    svg.Path(RoundRectPath(40, 28, 40, 6, 1), Paint::Outlined(palette::kRed, 2));
    for (double x : {50.0, 70.0})
        svg.Path(EllipsePath({x, 56}, 3, 4), Paint::Fill(palette::kOutline));
    PathData smile;
    smile.MoveTo({48, 68}).QuadTo({60, 78}, {72, 68});
    svg.Path(smile, Paint::Stroke(palette::kOutline, 3));
    PathData moustache;
    moustache.MoveTo({46, 66}).QuadTo({54, 60}, {60, 64}).QuadTo({66, 60}, {74, 66}).QuadTo({60, 68}, {46, 66});
    svg.Path(moustache.Close(), Paint::Outlined(Colour::Hex("#5b3820"), 1.5));
    for (double x : {42.0, 78.0})
        svg.Path(CirclePath({x, 64}, 4), Paint::Fill(palette::kRed, 0.35));
    return svg;
}

} // namespace

// Eight fixed stops in screen units; the level map's trees, trail and tents are all placed from
// this list, so moving a stop moves them too.
const std::vector<Point>& LevelMapStops()
{
    static const std::vector<Point> stops = {{150, 470}, {300, 360}, {470, 450}, {610, 330},
                                             {770, 220}, {880, 370}, {1030, 260}, {1130, 420}};
    return stops;
}

std::vector<Artwork> SceneArtworks()
{
    // Panorama takes a flag, so it is wrapped in lambdas; the other three drawers are passed as
    // they are.
    return {
        PlainArtwork("TitleBackground", [] { return Panorama(false); }),
        PlainArtwork("FinalBackground", [] { return Panorama(true); }),
        PlainArtwork("MenuBoard", MenuBoard),
        PlainArtwork("LevelSelectBackground", LevelMap),
        PlainArtwork("TutorialHost", TutorialHost),
    };
}
