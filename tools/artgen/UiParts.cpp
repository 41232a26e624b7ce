/*
 * Draws reusable interface art into an Svg: framed panels, button faces, a five-pointed star path
 * and a set of small icons. Each piece is layered from rounded rectangles, circles, polygons and
 * lines given to the Svg's Path, Line and Shaded calls, back to front, so later shapes cover
 * earlier ones. DrawIcon wraps each icon in a group that moves the origin to the icon's corner and
 * scales from a 32-pixel design square, which is why the helpers in the anonymous namespace work
 * in fixed coordinates inside that square. Colours come from the palette, varied through Lit and
 * Shaded.
 */
#include "tools/artgen/UiParts.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/Goods.h"

void Panel(Svg& svg, double x, double y, double width, double height, double radius, Colour fill)
{
    // The shadow goes first so the panel covers it; the panel body ends at y + height - 5.5 and
    // the shadow at y + height - 1, so it shows as a 4.5-pixel band below the panel only.
    svg.Path(RoundRectPath(x + 1, y + 5, width - 2, height - 6, radius), Paint::Fill(Colour{0, 0, 0}, 0.2));
    // The 1.5 inset keeps the 3-pixel border, which is centred on the path, inside the given x..x
    // + width box.
    svg.Path(RoundRectPath(x + 1.5, y + 1.5, width - 3, height - 7, radius),
             Paint{fill, palette::kPanelBorder, 3});
    // The inner line sits 6.5 pixels inside the body at top and bottom alike; its radius shrinks
    // by 5 but stays at least 2, so radius 12 gives 7 and radius 4 gives 2 rather than a negative
    // corner.
    svg.Path(RoundRectPath(x + 8, y + 8, width - 16, height - 20, std::max(2.0, radius - 5)),
             Paint::Stroke(fill.Shaded(0.1), 1.5));
}

void ButtonFace(Svg& svg, double x, double y, double width, double height, double radius, Colour face)
{
    const Colour edge = face.Shaded(0.32);
    // The shadow ends at y + h, that is y + height - 2, so the two lowest rows stay clear for the
    // pressed state's shift.
    const double h = height - 2;
    svg.Path(RoundRectPath(x + 1, y + 4, width - 2, h - 4, radius), Paint::Fill(Colour{0, 0, 0}, 0.2));
    // The edge ends about 5.75 pixels below the face drawn next, so it shows as a lip under the
    // face.
    svg.Path(RoundRectPath(x + 1.25, y + 1.25, width - 2.5, h - 3, radius), Paint::Fill(edge));
    svg.Path(RoundRectPath(x + 2.5, y + 2.5, width - 5, h - 10, std::max(1.0, radius - 1.5)), Paint::Fill(face));
    // Inset by radius + 2 on each side so the highlight stays on the straight part of the top
    // edge.
    svg.Line({x + radius + 2, y + 6}, {x + width - radius - 2, y + 6}, face.Lit(0.35), 3);
    // Drawn last over the same rectangle as the edge so the outline lies above the shadow, edge
    // and face.
    svg.Path(RoundRectPath(x + 1.25, y + 1.25, width - 2.5, h - 3, radius), Paint::Stroke(palette::kOutline, 2.5));
}

// Ten points at 36-degree steps alternating outer and inner radius; k = 0 is an outer point
// straight up, since SVG's y grows downwards, then rotated by turn. For centre (24, 7) and outer
// 5.5 the first point is (24, 1.5).
PathData StarPath(Point centre, double outer, double inner, double turn)
{
    std::vector<Point> points;
    for (int k = 0; k < 10; ++k) {
        const double a = -std::numbers::pi / 2 + turn + k * std::numbers::pi / 5;
        const double r = k % 2 ? inner : outer;
        points.push_back(centre + Point{std::cos(a) * r, std::sin(a) * r});
    }
    return PolygonPath(points);
}

namespace {

// Icons are drawn for 32 pixels and scaled.
void Hammer(Svg& svg)
{
    // The handle is drawn twice, a wide dark line under a narrower one, leaving a 1.5-pixel
    // outline on each side.
    svg.Line({9, 25}, {20, 13}, palette::kOutline, 6);
    svg.Line({9, 25}, {20, 13}, palette::kWood.Lit(0.2), 3);
    svg.Path(PolygonPath({{14, 9}, {20, 4}, {28, 12}, {23, 17}}), Paint::Outlined(palette::kStone.Lit(0.2)));
}

void Broom(Svg& svg)
{
    svg.Line({22, 4}, {13, 20}, palette::kOutline, 5.5);
    svg.Line({22, 4}, {13, 20}, palette::kWood.Lit(0.2), 2.5);
    svg.Path(PolygonPath({{9, 18}, {17, 22}, {14, 30}, {3, 25}}), Paint::Outlined(palette::kYellow.Shaded(0.1)));
    svg.Line({8, 22}, {6, 26}, palette::kOutline, 1.2);
    svg.Line({12, 24}, {10, 28}, palette::kOutline, 1.2);
}

void Gear(Svg& svg)
{
    std::vector<Point> teeth;
    // 32 points at 11.25-degree steps, half a step off the axis; k % 4 < 2 puts two points out at
    // 13.5 and two in at 9.5, giving eight flat-topped teeth.
    for (int k = 0; k < 32; ++k) {
        const double a = (k + 0.5) * std::numbers::pi / 16;
        const double r = (k % 4 < 2) ? 13.5 : 9.5;
        teeth.push_back(Point{16, 16} + Point{std::cos(a) * r, std::sin(a) * r});
    }
    svg.Shaded(PolygonPath(teeth), palette::kStone.Lit(0.15), 2, 1);
    svg.Path(CirclePath({16, 16}, 4.5), Paint::Outlined(palette::kCream));
}

void WorkerHead(Svg& svg, Point c, double s)
{
    svg.Shaded(CirclePath(c, 7 * s), Colour::Hex("#e0a77c"), 1.5, 1);
    PathData cap;
    // Two quadratic curves run from the left of the face over the top to the right; Close joins
    // them across 1 × s above the centre.
    cap.MoveTo(c + Point{-7.5 * s, -1 * s}).QuadTo(c + Point{-7 * s, -9 * s}, c + Point{0, -9 * s}).QuadTo(
        c + Point{7 * s, -9 * s}, c + Point{7.5 * s, -1 * s});
    svg.Path(cap.Close(), Paint::Outlined(palette::kTeal));
    svg.Path(RoundRectPath(c.x - 2 * s, c.y - 2.5 * s, 11 * s, 3 * s, 1.5), Paint::Outlined(palette::kCream, 1.5));
    svg.Path(CirclePath(c + Point{-2.5 * s, 2 * s}, 1), Paint::Fill(palette::kOutline));
    svg.Path(CirclePath(c + Point{2.5 * s, 2 * s}, 1), Paint::Fill(palette::kOutline));
}

void Plus(Svg& svg, Point c, Colour colour)
{
    // The horizontal bar's outline runs across the vertical bar; the filled strip drawn after
    // covers it in the middle so the two bars read as one shape.
    svg.Path(RoundRectPath(c.x - 2.5, c.y - 7, 5, 14, 1.5), Paint::Outlined(colour, 1.6));
    svg.Path(RoundRectPath(c.x - 7, c.y - 2.5, 14, 5, 1.5), Paint::Outlined(colour, 1.6));
    svg.Path(RoundRectPath(c.x - 1.2, c.y - 5.8, 2.4, 11.6, 1), Paint::Fill(colour));
}

void Cross(Svg& svg, Point c, double r)
{
    svg.Shaded(CirclePath(c, r), palette::kRed, 1.5, 1);
    // Arm length and stroke width scale with r: for r = 13 the arms reach 5.46 from the centre and
    // are 3.64 wide.
    svg.Line(c + Point{-r * 0.42, -r * 0.42}, c + Point{r * 0.42, r * 0.42}, palette::kWhite, r * 0.28);
    svg.Line(c + Point{r * 0.42, -r * 0.42}, c + Point{-r * 0.42, r * 0.42}, palette::kWhite, r * 0.28);
}

void CrateIcon(Svg& svg, Point c, double s)
{
    svg.Shaded(RoundRectPath(c.x - 9 * s, c.y - 7 * s, 18 * s, 14 * s, 2), palette::kWood, 2, 1);
    svg.Line(c + Point{-9 * s, 0}, c + Point{9 * s, 0}, palette::kWoodDark, 1.5);
    svg.Line(c + Point{-3 * s, -7 * s}, c + Point{-3 * s, 7 * s}, palette::kWoodDark, 1.2);
    svg.Line(c + Point{3 * s, -7 * s}, c + Point{3 * s, 7 * s}, palette::kWoodDark, 1.2);
}

void Person(Svg& svg, Point c, double s, Colour shirt)
{
    // The body starts at the centre and the head, drawn after it, sits 5 × s above with radius 5.5
    // × s, so it overlaps and covers the body's top.
    svg.Shaded(RoundRectPath(c.x - 7 * s, c.y, 14 * s, 11 * s, 5 * s), shirt, 1.5, 1);
    svg.Shaded(CirclePath(c + Point{0, -5 * s}, 5.5 * s), Colour::Hex("#e0a77c"), 1.5, 1);
}

void Rosette(Svg& svg)
{
    // The ribbons go first so the medal covers their upper ends.
    svg.Path(PolygonPath({{12, 18}, {8, 30}, {13, 27}, {16, 30}, {16, 20}}), Paint::Outlined(palette::kBlue, 1.5));
    svg.Path(PolygonPath({{20, 18}, {24, 30}, {19, 27}, {16, 30}, {16, 20}}), Paint::Outlined(palette::kRed, 1.5));
    std::vector<Point> petals;
    // 24 points at 15-degree steps alternating radius 9 and 11 give twelve scallops round the
    // medal.
    for (int i = 0; i < 24; ++i) {
        const double a = i * std::numbers::pi / 12;
        const double k = i % 2 ? 11.0 : 9.0;
        petals.push_back(Point{16, 13} + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Path(PolygonPath(petals), Paint::Outlined(palette::kGold));
    svg.Path(CirclePath({16, 13}, 5), Paint::Outlined(palette::kGold.Lit(0.3), 1.5));
}

void Clock(Svg& svg)
{
    svg.Shaded(CirclePath({16, 17}, 12), palette::kWhite, 2, 0);
    // The wide orange ring with a thin dark line centred on it draws the rim.
    svg.Path(CirclePath({16, 17}, 12), Paint::Stroke(palette::kOrange, 2.5));
    svg.Path(CirclePath({16, 17}, 12), Paint::Stroke(palette::kOutline, 1));
    svg.Line({16, 17}, {16, 10}, palette::kOutline, 2.2);
    svg.Line({16, 17}, {21, 19}, palette::kOutline, 2.2);
    svg.Path(RoundRectPath(13, 1.5, 6, 4, 1), Paint::Outlined(palette::kOrange, 1.5));
}

void Coin(Svg& svg, Point c, double r)
{
    svg.Shaded(CirclePath(c, r), palette::kGold, 2, 1.2);
    // The inner ring at 0.62 of the radius gives the coin its raised border.
    svg.Path(CirclePath(c, r * 0.62), Paint::Stroke(palette::kGold.Shaded(0.3), 1.4));
}

} // namespace

void DrawIcon(Svg& svg, Icon icon, Point at, double size)
{
    // SVG applies the scale first and then the translation, so a design point p lands at at + p ×
    // size / 32; with size 48 the scale is 1.5 and (16, 16) lands at at + (24, 24). EndGroup below
    // closes this group.
    svg.BeginGroup("translate(" + Num(at.x) + "," + Num(at.y) + ") scale(" + Num(size / 32) + ")");
    switch (icon) {
    case Icon::Build:
        Hammer(svg);
        Plus(svg, {8, 8}, palette::kMoney);
        break;
    case Icon::Demolish:
        // Three bricks 9 apart, the middle one (odd i) 2 lower; the hammer is drawn over them.
        for (int i = 0; i < 3; ++i)
            svg.Path(RoundRectPath(3 + i * 9.0, 21 + (i % 2) * 2.0, 8, 8, 1), Paint::Outlined(palette::kRed.Shaded(0.1), 1.5));
        svg.Line({6, 4}, {19, 17}, palette::kOutline, 6);
        svg.Line({6, 4}, {19, 17}, palette::kWood.Lit(0.2), 3);
        svg.Path(RoundRectPath(15, 11, 13, 9, 2), Paint::Outlined(palette::kStone));
        break;
    case Icon::Upgrade:
        svg.Shaded(PolygonPath({{16, 2}, {29, 16}, {21, 16}, {21, 29}, {11, 29}, {11, 16}, {3, 16}}), palette::kMoney, 2, 1);
        svg.Path(StarPath({24, 7}, 5.5, 2.5), Paint::Outlined(palette::kYellow, 1.3));
        break;
    case Icon::Hire:
        WorkerHead(svg, {13, 17}, 1.2);
        Plus(svg, {25, 24}, palette::kMoney);
        break;
    case Icon::Clean:
        Broom(svg);
        svg.Path(StarPath({24, 22}, 5, 2), Paint::Outlined(palette::kWhite, 1.2));
        break;
    case Icon::Drinks:
        DrawGood(svg, Good::Lemonade, {16, 17}, 28);
        break;
    case Icon::Inputs:
        CrateIcon(svg, {14, 15}, 1);
        svg.Path(CirclePath({9, 27}, 3.5), Paint::Outlined(palette::kWoodDark, 1.5));
        svg.Path(CirclePath({21, 27}, 3.5), Paint::Outlined(palette::kWoodDark, 1.5));
        svg.Line({24, 8}, {29, 4}, palette::kOutline, 3);
        break;
    case Icon::Judge:
        Rosette(svg);
        break;
    case Icon::Options:
        Gear(svg);
        break;
    case Icon::Cancel:
        Cross(svg, {16, 16}, 13);
        break;
    // The braces give the local path its own scope, since a case label may not jump past its
    // initialisation.
    case Icon::TrashCan: {
        PathData can;
        can.MoveTo({7, 9}).LineTo({9, 29}).LineTo({23, 29}).LineTo({25, 9}).Close();
        svg.Shaded(can, palette::kTeal.Shaded(0.15), 2, 1);
        svg.Path(RoundRectPath(5, 5, 22, 5, 2), Paint::Outlined(palette::kTeal.Lit(0.2), 1.8));
        svg.Line({12, 13}, {13, 25}, palette::kTeal.Shaded(0.45), 1.5);
        svg.Line({20, 13}, {19, 25}, palette::kTeal.Shaded(0.45), 1.5);
        break;
    }
    case Icon::Goals:
        svg.Shaded(RoundRectPath(6, 3, 20, 27, 3), palette::kWhite, 2, 0);
        // Three rows 7 apart, each a box and a line; the first two boxes take the money colour and
        // the third stays white.
        for (int i = 0; i < 3; ++i) {
            svg.Path(RoundRectPath(9, 8 + i * 7.0, 4.5, 4.5, 1), Paint::Outlined(i < 2 ? palette::kMoney : palette::kWhite, 1.2));
            svg.Line({15, 10.5 + i * 7.0}, {23, 10.5 + i * 7.0}, palette::kStone, 1.6);
        }
        break;
    case Icon::Info:
        svg.Shaded(CirclePath({16, 16}, 13), palette::kBlue, 2, 1);
        svg.Path(CirclePath({16, 9.5}, 2.2), Paint::Fill(palette::kWhite));
        svg.Path(RoundRectPath(14, 13.5, 4, 11, 1.5), Paint::Fill(palette::kWhite));
        break;
    case Icon::Money:
        Coin(svg, {13, 19}, 9);
        Coin(svg, {20, 13}, 9);
        break;
    case Icon::Population:
        Person(svg, {11, 14}, 1, palette::kTeal);
        Person(svg, {21, 16}, 1, palette::kRed);
        break;
    case Icon::Clock:
        Clock(svg);
        break;
    case Icon::Worker:
        WorkerHead(svg, {16, 18}, 1.4);
        break;
    case Icon::Lock:
        // The shackle is drawn before the body so the body covers its lower half; the wide dark
        // stroke under the narrow one outlines it.
        svg.Path(RoundRectPath(9, 4, 14, 16, 7), Paint::Stroke(palette::kOutline, 5.5));
        svg.Path(RoundRectPath(9, 4, 14, 16, 7), Paint::Stroke(palette::kStone.Lit(0.3), 2.5));
        svg.Shaded(RoundRectPath(5, 13, 22, 16, 3), palette::kGold, 2, 1);
        svg.Path(CirclePath({16, 19.5}, 2.2), Paint::Fill(palette::kOutline));
        svg.Line({16, 20}, {16, 24.5}, palette::kOutline, 2);
        break;
    case Icon::Tick: {
        PathData tick;
        tick.MoveTo({5, 17}).LineTo({13, 25}).LineTo({28, 7});
        // The wide dark stroke under the narrow white one gives the tick its outline.
        svg.Path(tick, Paint::Stroke(palette::kOutline, 7));
        svg.Path(tick, Paint::Stroke(palette::kWhite, 3.5));
        break;
    }
    case Icon::Star:
        svg.Shaded(StarPath({16, 17}, 14, 6.5), palette::kGold, 2, 1.2);
        break;
    case Icon::Music: {
        PathData note;
        // The stem path is left open and only stroked; the note heads are filled ellipses at its
        // two lower ends.
        note.MoveTo({12, 24}).LineTo({12, 6}).LineTo({26, 3}).LineTo({26, 21});
        svg.Path(note, Paint::Stroke(palette::kOutline, 3));
        svg.Path(EllipsePath({9, 24}, 4.5, 3.5), Paint::Fill(palette::kOutline));
        svg.Path(EllipsePath({23, 21}, 4.5, 3.5), Paint::Fill(palette::kOutline));
        break;
    }
    case Icon::Play:
        svg.Shaded(PolygonPath({{9, 4}, {28, 16}, {9, 28}}), palette::kWhite, 2, 0);
        break;
    case Icon::Back:
        svg.Shaded(PolygonPath({{3, 16}, {15, 5}, {15, 11}, {28, 11}, {28, 21}, {15, 21}, {15, 27}}), palette::kWhite, 2, 0);
        break;
    case Icon::Crate:
        CrateIcon(svg, {16, 17}, 1.2);
        break;
    }
    svg.EndGroup();
}
