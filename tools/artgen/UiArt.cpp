/*
 * Builds every picture of the play screen's interface and the game's menus, and hands them out as
 * named artworks from UiArtworks. Each helper in the anonymous namespace draws one Svg at a fixed
 * canvas size from shared paths, paints and the palette, and several take a flag or colour that
 * picks one state of the same picture (hover, checked, above or below, base or fill). UiArtworks
 * pairs each name with a small function that calls a helper. It also expands tables into groups of
 * entries: toolbar icons, stall kinds, one outline, silver and gold medal per statistic, and one
 * intro badge per level topic. The helpers share no state, so they can be called in any order.
 */
#include "tools/artgen/UiArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/Goods.h"
#include "tools/artgen/LayoutLook.h"
#include "tools/artgen/Sheet.h"
#include "tools/artgen/UiParts.h"

namespace {

// Makes a square canvas of the given size and fills it edge to edge with the icon drawn from the
// origin.
Svg IconPicture(Icon icon, int size)
{
    Svg svg(size, size);
    DrawIcon(svg, icon, {0, 0}, size);
    return svg;
}

// A string of pennants from a to b, sagging in the middle.
void PanelBunting(Svg& svg, Point a, Point b, int flags, double sag, double flagHeight)
{
    // Samples 2 * flags + 1 points along the line. The offset sag * 4t(1 - t) is 0 at both ends
    // and exactly sag at t = 0.5 (4 * 0.5 * 0.5 = 1), so the string droops as a parabola. For
    // example, flags = 16 gives 33 points.
    std::vector<Point> line;
    for (int i = 0; i <= flags * 2; ++i) {
        const double t = double(i) / (flags * 2);
        line.push_back(Lerp(a, b, t) + Point{0, sag * 4 * t * (1 - t)});
    }
    svg.Polyline(line, palette::kPanelBorder, 2);
    // Flag i hangs between sample points 2i and 2i + 1, both nudged 2 to the right. Its tip drops
    // flagHeight below their midpoint, so flags and gaps alternate along the string. Colours cycle
    // through the six bunting colours.
    for (int i = 0; i < flags; ++i) {
        const Point p = line[size_t(2 * i)] + Point{2, 0};
        const Point q = line[size_t(2 * i + 1)] + Point{2, 0};
        svg.Path(PolygonPath({p, q, Lerp(p, q, 0.5) + Point{0, flagHeight}}), Paint::Outlined(palette::kBunting[i % 6], 1.5));
    }
}

// The HUD: a bar over the top of the play screen holding the goals, and a
// scoreboard hanging at its left for money, customers and the clock.
Svg TopHud()
{
    // The bar itself is only about 40 rows tall. The rest of the 144-row canvas is left for the
    // scoreboard, which hangs down to row 140.
    Svg svg(1280, 144);
    // A translucent black copy shifted 4 rows down, drawn first so it shows as a shadow under the
    // bar's bottom edge.
    svg.Path(RoundRectPath(0, 4, 1280, 40, 0), Paint::Fill(Colour{0, 0, 0}, 0.2));
    // Dark wood, so the goals' white letters read on it.
    svg.Path(RoundRectPath(-4, -4, 1288, 44, 0), Paint{palette::kWoodDark, palette::kOutline, 3});
    svg.Line({0, 5}, {1280, 5}, palette::kWood, 2);
    svg.Line({0, 34}, {1280, 34}, palette::kWoodDark.Shaded(0.25), 1.5);
    // Two strings of 16 flags fill the bar to the right of the scoreboard, which ends at x = 156,
    // split at 720 and 730.
    PanelBunting(svg, {170, 40}, {720, 40}, 16, 6, 9);
    PanelBunting(svg, {730, 40}, {1280, 40}, 16, 6, 9);
    // The scoreboard: a wooden board with three rows, room under the last
    // for the expert mark that hangs under the timer.
    Panel(svg, 6, 0, 150, 140, 10, palette::kWood);
    // Three row slots 24 tall, spanning about 36–60, 61–85 and 87–111. That leaves roughly 29 rows
    // under the last slot before the board ends at 140.
    for (double y : {37.0, 62.0, 88.0})
        svg.Path(RoundRectPath(15, y - 1, 132, 24, 6), Paint::Outlined(palette::kWoodDark.Shaded(0.25), 1.5));
    // The star sits at x = 81, the board's middle (6 + 150 / 2). The two screw heads at 40 and 122
    // are 41 either side of it.
    svg.Path(StarPath({81, 18}, 11, 5), Paint::Outlined(palette::kGold, 1.6));
    for (double x : {40.0, 122.0})
        svg.Path(CirclePath({x, 18}, 3), Paint::Outlined(palette::kWoodDark, 1.4));
    return svg;
}

// A 24-square box: white when open, or green with a white tick when the goal is met.
Svg GoalMark(bool complete)
{
    Svg svg(24, 24);
    svg.Path(RoundRectPath(2, 2, 20, 20, 5), Paint::Outlined(complete ? palette::kMoney : palette::kWhite, 2));
    if (complete) {
        PathData tick;
        tick.MoveTo({6.5, 12}).LineTo({10.5, 16.5}).LineTo({18, 7});
        svg.Path(tick, Paint::Stroke(palette::kWhite, 3));
    }
    return svg;
}

// The empty variant ignores fill and always uses dark wood. Filled variants get a lighter
// highlight line along their top.
Svg TimerBar(Colour fill, bool empty)
{
    Svg svg(96, 14);
    if (empty) {
        svg.Path(RoundRectPath(1, 1, 94, 12, 6), Paint::Outlined(palette::kWoodDark.Shaded(0.3), 2));
        return svg;
    }
    svg.Path(RoundRectPath(1, 1, 94, 12, 6), Paint::Outlined(fill, 2));
    svg.Line({7, 5}, {89, 5}, fill.Lit(0.45), 2.5);
    return svg;
}

// The expert's time on the HUD's timer: a tag that hangs under the bar and
// points up at its place, so it never covers the time's digits on the bar.
Svg ExpertMark()
{
    // A five-sided tag whose peak at (7, 1) is the point that aims up at the timer.
    Svg svg(14, 13);
    svg.Path(PolygonPath({{7, 1}, {12.5, 5}, {12.5, 12}, {1.5, 12}, {1.5, 5}}), Paint::Outlined(palette::kGold, 1.6));
    svg.Path(StarPath({7, 8}, 3.4, 1.5), Paint::Fill(palette::kWhite));
    return svg;
}

// The toolbar's board along the bottom of the play screen.
Svg ToolbarPanel()
{
    // The board's left, right and bottom edges lie outside the 1280 x 124 canvas (x from -6 to
    // 1286, y down to 134), so the outline mostly shows along the top.
    Svg svg(1280, 124);
    svg.Path(RoundRectPath(-6, 6, 1292, 130, 18), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Path(RoundRectPath(-6, 4, 1292, 130, 18), Paint{palette::kWood, palette::kOutline, 3});
    // Plank seams on the wood, drawn before the cream inset, which covers their middle.
    for (double y : {34.0, 64.0, 94.0})
        svg.Line({0, y}, {1280, y}, palette::kWood.Shaded(0.18), 1.5);
    svg.Path(RoundRectPath(12, 14, 1256, 104, 12), Paint{palette::kCream, palette::kPanelBorder, 3});
    // Four screw heads near the corners of the cream inset, two at y = 10 and two at y = 116.
    for (double x : {24.0, 1256.0})
        for (double y : {10.0, 116.0})
            svg.Path(CirclePath({x, y}, 3), Paint::Outlined(palette::kStone, 1.4));
    return svg;
}

// A panel that opens below a thing, its pointer up at the thing's foot (an
// item at the top of the field keeps its panel on the screen), or above
// it, its pointer down at the thing's top (a medal with neighbours close
// beside it, which a panel beside or below it would cover).
Svg HoverPanel(bool below)
{
    Svg svg(260, 116);
    // The pointer's rows from its tip, and the body's top, for either side.
    const auto row = [below](double fromTip) { return below ? 2 + fromTip : 114 - fromTip; };
    // The outlined pointer goes first and the body is drawn over it. Its base (row 18, or 98
    // above) lies inside the body (rows 14–114, or 0–104), so only the tip pokes out.
    svg.Path(PolygonPath({{118, row(16)}, {130, row(0)}, {142, row(16)}}), Paint{palette::kCream, palette::kPanelBorder, 3});
    Panel(svg, 0, below ? 14 : 0, 260, below ? 100 : 104);
    // A slightly smaller cream triangle (rows 6–19 from the tip) paints over the body's border
    // where the pointer joins it, so pointer and body read as one shape.
    svg.Path(PolygonPath({{119, row(19)}, {130, row(6)}, {141, row(19)}}), Paint::Fill(palette::kCream));
    return svg;
}

// The base track, or the green fill drawn over it, both 128 x 14 with the same rounded outline.
Svg Meter(bool front)
{
    Svg svg(128, 14);
    if (!front) {
        svg.Path(RoundRectPath(1, 1, 126, 12, 6), Paint::Outlined(palette::kCream.Shaded(0.25), 2));
        return svg;
    }
    svg.Path(RoundRectPath(1, 1, 126, 12, 6), Paint::Outlined(palette::kMoney, 2));
    svg.Line({7, 5}, {121, 5}, palette::kMoney.Lit(0.45), 2.5);
    return svg;
}

// A notice bar: the game writes the message beside the icon.
Svg NoticePanel()
{
    Svg svg(480, 76);
    Panel(svg, 0, 0, 480, 76, 14);
    // An open ring at the left that marks the icon's spot; the message goes to its right.
    svg.Path(CirclePath({40, 35}, 27), Paint::Outlined(palette::kWhite, 2));
    return svg;
}

Svg NoticeIcon(Icon icon)
{
    Svg svg(48, 48);
    // Draws the icon at (8, 6) and 32 in size, over a pale red disc.
    svg.Shaded(CirclePath({24, 24}, 21), palette::kRed.Lit(0.55), 2, 1);
    DrawIcon(svg, icon, {8, 6}, 32);
    // Every icon except Info gets a red badge at the lower right with a white cross. The cross
    // arms run ±3.5 from the badge centre at (37, 36).
    if (icon != Icon::Info) {
        svg.Path(CirclePath({37, 36}, 8), Paint::Outlined(palette::kRed, 2));
        svg.Line({33.5, 32.5}, {40.5, 39.5}, palette::kWhite, 2.2);
        svg.Line({40.5, 32.5}, {33.5, 39.5}, palette::kWhite, 2.2);
    }
    return svg;
}

Svg GeneralBad()
{
    Svg svg(48, 48);
    // A yellow warning triangle with an exclamation mark: a dark bar from rows 15 to 30 and a dot
    // at row 35.5.
    svg.Shaded(PolygonPath({{24, 3}, {45, 42}, {3, 42}}), palette::kYellow, 2.5, 1.5);
    svg.Path(RoundRectPath(21.5, 15, 5, 15, 2), Paint::Fill(palette::kOutline));
    svg.Path(CirclePath({24, 35.5}, 2.8), Paint::Fill(palette::kOutline));
    return svg;
}

// A button face with an icon on it, for pictures made into four states.
Svg IconButton(int width, int height, Colour face, Icon icon, double iconSize, double radius)
{
    Svg svg(width, height);
    ButtonFace(svg, 0, 0, width, height, radius, face);
    // Centres the icon across the width, and down the height less 8 rows plus 1. For example,
    // PlayGame (220 x 92, icon 52) gets x = 84 and y = (92 - 8 - 52) / 2 + 1 = 17.
    DrawIcon(svg, icon, {(width - iconSize) / 2, (height - 2 - 6 - iconSize) / 2 + 1}, iconSize);
    return svg;
}

Svg PlainButton(int width, int height, Colour face, double radius)
{
    Svg svg(width, height);
    ButtonFace(svg, 0, 0, width, height, radius, face);
    return svg;
}

// A bubble that stands over an item a queue order may pick, its point on
// the item; the build makes its four states.
Svg ItemBubble(Icon icon)
{
    Svg svg(52, 58);
    PathData bubble;
    // The body is a rectangle from (3, 3) to (49, 43) with quadratic corners of radius 9. Its
    // bottom edge breaks from x = 32 to x = 20 for a tail whose tip at (26, 55) is the canvas's
    // middle column, so the bubble stands centred over its item.
    bubble.MoveTo({12, 3})
        .LineTo({40, 3})
        .QuadTo({49, 3}, {49, 12})
        .LineTo({49, 34})
        .QuadTo({49, 43}, {40, 43})
        .LineTo({32, 43})
        .LineTo({26, 55})
        .LineTo({20, 43})
        .LineTo({12, 43})
        .QuadTo({3, 43}, {3, 34})
        .LineTo({3, 12})
        .QuadTo({3, 3}, {12, 3})
        .Close();
    svg.Shaded(bubble, palette::kTeal.Lit(0.75), 3, 1.5, 2.5);
    // At 32 in size from (10, 7), the icon is centred at (26, 23), inside the body above the tail.
    DrawIcon(svg, icon, {10, 7}, 32);
    return svg;
}

// A pin on the level map, in the colour of the level's state, and a grey
// one for a level not reached yet.
Svg MapPin(Colour colour, bool star)
{
    Svg svg(56, 66);
    // A flat shadow ellipse at the pin's point, drawn first so the pin covers its top half.
    svg.Path(EllipsePath({29, 60}, 12, 4), Paint::Fill(Colour{0, 0, 0}, 0.25));
    PathData pin;
    // A teardrop: from the point at (28, 62), a curve up to (8, 26), an arc of radius 20 over the
    // top to (48, 26), then back down to the point. The head's centre is (28, 26), where the white
    // ring and the optional star sit.
    pin.MoveTo({28, 62}).QuadTo({8, 38}, {8, 26}).ArcTo(20, 20, false, true, {48, 26}).QuadTo({48, 38}, {28, 62}).Close();
    svg.Shaded(pin, colour, 3, 1.5, 2.5);
    svg.Path(CirclePath({28, 26}, 12), Paint::Outlined(palette::kWhite, 2));
    if (star)
        svg.Path(StarPath({28, 27}, 9, 4), Paint::Outlined(palette::kGold, 1.5));
    return svg;
}

// The arrow that bobs over the level in focus.
Svg Marker()
{
    Svg svg(44, 56);
    // A down-pointing arrow: a shaft 16 wide, then a head from x = 3 to 41 ending in a tip at (22,
    // 53).
    svg.Shaded(PolygonPath({{14, 2}, {30, 2}, {30, 28}, {41, 28}, {22, 53}, {3, 28}, {14, 28}}), palette::kRed, 3, 1.5);
    return svg;
}

Svg Checkbox(bool checked, bool hover)
{
    Svg svg(30, 30);
    // A shadow 2 rows below the box. Hovering swaps the cream face and plain border for white and
    // the teal edge.
    svg.Path(RoundRectPath(2, 4, 26, 25, 6), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Path(RoundRectPath(2, 2, 26, 25, 6), Paint{hover ? palette::kWhite : palette::kCream,
                                                   hover ? palette::kTealEdge : palette::kPanelBorder, 2.5});
    if (checked) {
        PathData tick;
        tick.MoveTo({8, 15}).LineTo({13, 21}).LineTo({23, 8});
        // The tick is stroked twice, a thick dark line and then a thinner green one on top, so it
        // has a dark outline.
        svg.Path(tick, Paint::Stroke(palette::kOutline, 6));
        svg.Path(tick, Paint::Stroke(palette::kMoney.Lit(0.15), 3));
    }
    return svg;
}

Svg SliderTrack()
{
    Svg svg(220, 18);
    svg.Path(RoundRectPath(2, 4, 216, 12, 6), Paint::Outlined(palette::kCream.Shaded(0.2), 2));
    svg.Line({10, 9}, {210, 9}, palette::kCream.Shaded(0.35), 2);
    return svg;
}

Svg SliderThumb()
{
    Svg svg(24, 30);
    svg.Path(RoundRectPath(3, 5, 19, 24, 7), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Shaded(RoundRectPath(2, 2, 19, 24, 7), palette::kTeal, 2.5, 1.5, 2.5);
    // Three grip lines across the thumb, in a darker teal.
    for (double x : {8.0, 11.5, 15.0})
        svg.Line({x, 9}, {x, 19}, palette::kTeal.Shaded(0.4), 1.5);
    return svg;
}

// The loading bar: its empty track, and the fill drawn over it.
Svg LoadingBar(bool top)
{
    Svg svg(480, 34);
    if (!top) {
        // The base is the empty track; the top is the fill laid over it.
        svg.Path(RoundRectPath(2, 4, 476, 29, 14), Paint::Fill(Colour{0, 0, 0}, 0.2));
        svg.Path(RoundRectPath(2, 2, 476, 28, 14), Paint{palette::kCream, palette::kPanelBorder, 3});
        return svg;
    }
    // Clips the fill to the inner rounded rectangle (6–474 by 6–26), so the stripes end inside its
    // rounded ends.
    const std::string clip = svg.DefineClip(RoundRectPath(6, 6, 468, 20, 10));
    svg.BeginGroup("", clip);
    svg.Path(RoundRectPath(6, 6, 468, 20, 10), Paint::Fill(palette::kTeal));
    // Slanted stripes every 28 columns. Each is 14 wide at the bottom and leans 12 to the right at
    // the top. Starting at x = -20 means the first stripe already covers the left end.
    for (double x = -20; x < 480; x += 28)
        svg.Path(PolygonPath({{x, 26}, {x + 14, 26}, {x + 26, 6}, {x + 12, 6}}), Paint::Fill(palette::kTeal.Lit(0.25)));
    svg.Line({10, 10}, {470, 10}, palette::kWhite, 2.5);
    // The group ends before the outline, so the outline's stroke is not clipped and sits over the
    // stripes' edges.
    svg.EndGroup();
    svg.Path(RoundRectPath(6, 6, 468, 20, 10), Paint::Stroke(palette::kTealEdge, 2));
    return svg;
}

// The name-entry panel: its title above, the name field at (35, 68) 224 x
// 30, and room at the right for its OK button.
Svg EnterName()
{
    Svg svg(380, 136);
    Panel(svg, 0, 0, 380, 136);
    // The field ends short of the ok button beside it, their bottoms level;
    // the rule of names goes under them.
    svg.Path(RoundRectPath(27, 58, 205, 44, 8), Paint{palette::kTealEdge, palette::kOutline, 2.5});
    return svg;
}

// The big panel of the level screens and the menus, bunting along its top.
Svg LargePanel(int width, int height)
{
    Svg svg(width, height);
    Panel(svg, 0, 0, width, height, 16);
    // The flag count is the integer width / 34: 22 for 760, 16 for 560 and 34 for 1160. The string
    // runs 30 in from each side with a sag of 14.
    PanelBunting(svg, {30, 16}, {width - 30.0, 16}, width / 34, 14, 14);
    return svg;
}

// A ribbon banner for a screen's title.
Svg Ribbon()
{
    Svg svg(600, 104);
    // side = -1 builds the left tail from x = 0 and side = 1 the right from x = 600. Each tail's
    // outer edge has a notch pointing inward, at x = 24 or 576.
    for (double side : {-1.0, 1.0}) {
        const double x = side < 0 ? 0 : 600;
        const double inner = side < 0 ? 70 : 530;
        svg.Path(PolygonPath({{x, 30}, {inner, 30}, {inner, 90}, {x, 90}, {x - side * 24, 60}}),
                 Paint::Outlined(palette::kRed.Shaded(0.25), 2.5));
        // A darker fold triangle at each tail's inner bottom corner. It reaches 30 toward the
        // middle, to x = 100 on the left and 500 on the right.
        svg.Path(PolygonPath({{inner, 90}, {inner + side * -30, 76}, {inner, 76}}), Paint::Outlined(palette::kRed.Shaded(0.45), 2));
    }
    // The front band (x 40–560) is drawn after both tails, so it covers their inner ends.
    svg.Shaded(RoundRectPath(40, 6, 520, 72, 6), palette::kRed, 4, 2, 3);
    svg.Line({56, 16}, {544, 16}, palette::kRed.Lit(0.4), 2.5);
    return svg;
}

// The rosette of a level finished within the expert time.
Svg ExpertBadge()
{
    Svg svg(132, 150);
    // Two ribbon tails meeting at (66, 84), below the rosette's centre, so only their ends show
    // under it.
    svg.Path(PolygonPath({{44, 70}, {22, 146}, {44, 132}, {58, 148}, {66, 84}}), Paint::Outlined(palette::kBlue, 2.5));
    svg.Path(PolygonPath({{88, 70}, {110, 146}, {88, 132}, {74, 148}, {66, 84}}), Paint::Outlined(palette::kRed, 2.5));
    std::vector<Point> petals;
    // 32 points alternating between radius 52 and 60 around (66, 64) make 16 petal tips.
    for (int i = 0; i < 32; ++i) {
        const double a = i * std::numbers::pi / 16;
        const double k = i % 2 ? 60.0 : 52.0;
        petals.push_back(Point{66, 64} + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Path(PolygonPath(petals), Paint::Outlined(palette::kGold, 2.5));
    svg.Shaded(CirclePath({66, 64}, 40), palette::kGold.Lit(0.2), 4, 2.5, 2.5);
    svg.Shaded(StarPath({66, 66}, 28, 12), palette::kWhite, 2, 0, 2.5);
    return svg;
}

// Pictures for a level's introduction, named by the level data's
// "intro-icon": a round badge with what the level is about.
Svg IntroBadge(const std::function<void(Svg&)>& subject, Colour ring)
{
    Svg svg(128, 128);
    svg.Path(CirclePath({64, 67}, 60), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Path(CirclePath({64, 63}, 59), Paint{ring, palette::kOutline, 3});
    svg.Path(CirclePath({64, 63}, 49), Paint{palette::kCream, palette::kOutline, 2.5});
    // The subject is drawn last, inside the cream disc of radius 49 centred at (64, 63).
    subject(svg);
    return svg;
}

// A sheet of confetti pieces falling and turning, and a firework bursting.
Svg Confetti()
{
    return DrawSheet({8, 1, 24, 24}, [](Svg& svg, int, int frame) {
        // Each frame turns the piece by a further 45 degrees, so frame 7 turns it 315.
        const double turn = frame * 45.0;
        const Colour colour = palette::kBunting[frame % 6];
        // Moves the origin to (12, 12) so the piece turns about it. The vertical scale 0.35 + 0.65
        // * |cos(0.8 * frame)| ranges from 0.35 to 1, so the piece seems to flip as it spins.
        svg.BeginGroup("translate(12,12) rotate(" + Num(turn) + ") scale(1," + Num(0.35 + 0.65 * std::abs(std::cos(frame * 0.8))) + ")");
        svg.Path(RoundRectPath(-7, -4, 14, 8, 1.5), Paint::Outlined(colour, 1.4));
        svg.EndGroup();
    });
}

Svg Firework()
{
    return DrawSheet({6, 1, 128, 128}, [](Svg& svg, int, int frame) {
        const Point c{64, 64};
        // The radius grows 9 per frame from 10: 10 at frame 0, 55 at frame 5. The dots at r + 4
        // with radius 3 then reach 62 from the centre, inside the 128 canvas.
        const double r = 10 + frame * 9;
        // Frames 0–3 are fully opaque, then opacity falls by 0.3 per frame: 0.7 at frame 4 and 0.4
        // at frame 5.
        const double fade = frame < 4 ? 1.0 : 1.0 - (frame - 3) * 0.3;
        svg.BeginGroup("", "", fade);
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * std::numbers::pi / 14;
            const Point dir{std::cos(a), std::sin(a)};
            const Colour colour = palette::kBunting[i % 6].Lit(0.2);
            // Each ray spans 0.55r to r: a dark 4.5-wide stroke with the 2.5-wide colour on top,
            // giving it an outline.
            svg.Line(c + dir * (r * 0.55), c + dir * r, palette::kOutline, 4.5);
            svg.Line(c + dir * (r * 0.55), c + dir * r, colour, 2.5);
            svg.Path(CirclePath(c + dir * (r + 4), 3), Paint::Fill(colour));
        }
        svg.EndGroup();
    });
}

Svg Balloons()
{
    Svg svg(110, 170);
    const Colour colours[] = {palette::kRed, palette::kYellow, palette::kTeal, palette::kViolet, palette::kOrange};
    const Point tops[] = {{30, 40}, {58, 28}, {84, 44}, {44, 66}, {72, 70}};
    // The strings are drawn in their own pass before any balloon, so every balloon covers the tops
    // of all strings. Each string starts 18 below its point in tops (the balloon's vertical
    // radius) and all meet at (56, 166).
    for (int i = 0; i < 5; ++i) {
        PathData string;
        string.MoveTo(tops[i] + Point{0, 18}).QuadTo({55 + i * 2.0, 120}, {56, 166});
        svg.Path(string, Paint::Stroke(palette::kOutline, 1.4));
    }
    for (int i = 0; i < 5; ++i) {
        svg.Shaded(EllipsePath(tops[i], 15, 18), colours[i], 3, 2);
        // A small knot triangle between 15 and 19 below the balloon's centre, then a translucent
        // white highlight at its upper left.
        svg.Path(PolygonPath({tops[i] + Point{-3, 19}, tops[i] + Point{3, 19}, tops[i] + Point{0, 15}}),
                 Paint::Outlined(colours[i], 1.2));
        svg.Path(EllipsePath(tops[i] + Point{-6, -7}, 3, 5), Paint::Fill(palette::kWhite, 0.7));
    }
    return svg;
}

Svg Burst(Colour colour)
{
    Svg svg(96, 96);
    std::vector<Point> rays;
    // 24 points alternating between radius 30 and 46 around (48, 48) make a 12-pointed burst.
    for (int i = 0; i < 24; ++i) {
        const double a = i * std::numbers::pi / 12;
        const double k = i % 2 ? 46.0 : 30.0;
        rays.push_back(Point{48, 48} + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Shaded(PolygonPath(rays), colour, 3, 2, 2.5);
    svg.Path(StarPath({48, 49}, 20, 9), Paint::Outlined(palette::kWhite, 2));
    return svg;
}

// The big warning clock that shakes when time is short.
Svg TimeWarning()
{
    Svg svg(104, 110);
    svg.Path(CirclePath({52, 60}, 46), Paint::Fill(Colour{0, 0, 0}, 0.2));
    // The two bells are drawn before the face, so the face (radius 44 at (52, 56)) covers their
    // lower parts.
    for (double x : {22.0, 82.0})
        svg.Path(CirclePath({x, 18}, 12), Paint::Outlined(palette::kRed, 2.5));
    svg.Path(CirclePath({52, 56}, 44), Paint{palette::kRed, palette::kOutline, 3});
    svg.Shaded(CirclePath({52, 56}, 35), palette::kWhite, 3, 0, 2.5);
    // Twelve hour ticks, each running from radius 29 to 33.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        svg.Line({52 + std::cos(a) * 29, 56 + std::sin(a) * 29}, {52 + std::cos(a) * 33, 56 + std::sin(a) * 33},
                 palette::kOutline, 2);
    }
    // One hand points straight up to row 30, the other down and right to (70, 64).
    svg.Line({52, 56}, {52, 30}, palette::kOutline, 4);
    svg.Line({52, 56}, {70, 64}, palette::kRed, 4);
    svg.Path(CirclePath({52, 56}, 4), Paint::Fill(palette::kOutline));
    return svg;
}

// The helper who explains the tutorial: a speech bubble with a pointer on
// its left, and an arrow that points down at what to click.
Svg TutorialPanel()
{
    Svg svg(480, 190);
    // As in HoverPanel: an outlined pointer, the white panel from x = 30 over its base, then a
    // white fill over the seam. That leaves the tip at (4, 150) sticking out on the left.
    svg.Path(PolygonPath({{4, 150}, {40, 118}, {58, 138}}), Paint{palette::kWhite, palette::kPanelBorder, 3});
    Panel(svg, 30, 0, 450, 180, 18, palette::kWhite);
    svg.Path(PolygonPath({{10, 146}, {42, 122}, {50, 136}}), Paint::Fill(palette::kWhite));
    return svg;
}

Svg TutorialArrow()
{
    Svg svg(52, 70);
    // The shadow is the same arrow shifted 2 right and 4 down.
    svg.Path(PolygonPath({{18, 6}, {34, 6}, {34, 38}, {47, 38}, {26, 66}, {5, 38}, {18, 38}}), Paint::Fill(Colour{0, 0, 0}, 0.2));
    svg.Shaded(PolygonPath({{16, 2}, {32, 2}, {32, 34}, {45, 34}, {24, 62}, {3, 34}, {16, 34}}), palette::kYellow, 3, 1.5, 2.5);
    return svg;
}

// The medals of the achievements screen: a disc with the statistic's own
// picture on a ribbon, in silver or gold, or only its outline while not won.
enum class MedalTier { Outline, Silver, Gold };

Svg Medal(const std::function<void(Svg&, Point, double)>& emblem, MedalTier tier)
{
    // No empty rows under the medal: a tip under it points at its rim.
    Svg svg(100, 116);
    // The medal's centre. Its widest part, the rim at radius 39, ends at row 111. The shadow,
    // offset 4 more, ends at row 115, just inside the canvas height of 116.
    const Point c{50, 72};
    // An unwon medal draws only grey rings and a V-shaped ribbon outline. Its emblem is at 35%
    // opacity, and the function returns before the metal is drawn.
    if (tier == MedalTier::Outline) {
        svg.Path(CirclePath(c, 38), Paint{palette::kCream.Shaded(0.12), palette::kStone, 3});
        svg.Path(CirclePath(c, 30), Paint::Stroke(palette::kStone.Lit(0.3), 2));
        svg.Path(PolygonPath({{36, 4}, {50, 30}, {64, 4}}), Paint{std::nullopt, palette::kStone, 2.5});
        svg.BeginGroup("", "", 0.35);
        emblem(svg, c, 44);
        svg.EndGroup();
        return svg;
    }
    const Colour metal = tier == MedalTier::Gold ? palette::kGold : palette::kSilver;
    // Two crossing ribbon strips, blue and red, meet above the disc, which then covers their lower
    // ends.
    svg.Path(PolygonPath({{30, 2}, {46, 2}, {58, 40}, {42, 40}}), Paint::Outlined(palette::kBlue));
    svg.Path(PolygonPath({{70, 2}, {54, 2}, {42, 40}, {58, 40}}), Paint::Outlined(palette::kRed));
    svg.Path(CirclePath(c + Point{2, 4}, 39), Paint::Fill(Colour{0, 0, 0}, 0.2));
    std::vector<Point> rim;
    // 36 points alternating between radius 36.5 and 39 give the rim 18 small notches.
    for (int i = 0; i < 36; ++i) {
        const double a = i * std::numbers::pi / 18;
        const double k = i % 2 ? 39.0 : 36.5;
        rim.push_back(c + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Shaded(PolygonPath(rim), metal, 3, 2, 2.5);
    svg.Path(CirclePath(c, 29), Paint{metal.Lit(0.35), metal.Shaded(0.35), 2.5});
    // The emblem is drawn at 44 in size over the inner disc, then a translucent white highlight at
    // the upper left goes on top.
    emblem(svg, c, 44);
    svg.Path(EllipsePath(c + Point{-16, -18}, 5, 9), Paint::Fill(palette::kWhite, 0.5));
    return svg;
}

Svg MedalGlow()
{
    // 32 points alternating between radius 46 and 60 around (62, 84) make 16 rays. The canvas is
    // exactly twice the centre's x.
    Svg svg(124, 148);
    std::vector<Point> rays;
    for (int i = 0; i < 32; ++i) {
        const double a = i * std::numbers::pi / 16;
        const double k = i % 2 ? 60.0 : 46.0;
        rays.push_back(Point{62, 84} + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Path(PolygonPath(rays), Paint::Fill(palette::kYellow.Lit(0.3), 0.85));
    return svg;
}

// One medal set. The statistic becomes the prefix of its three artwork names (_outline, _silver,
// _gold), and draw paints the emblem, given its centre and size.
struct MedalEmblem {
    std::string statistic;
    std::function<void(Svg&, Point, double)> draw;
};

std::function<void(Svg&, Point, double)> IconEmblem(Icon icon)
{
    // Offsets by half the size so the icon is centred on c.
    return [icon](Svg& svg, Point c, double size) { DrawIcon(svg, icon, c - Point{size / 2, size / 2}, size); };
}

// One medal per statistic the profile keeps: the level-end counts, the
// whole game, and each layout by its background's name, in its own grass.
std::vector<MedalEmblem> MedalEmblems()
{
    // Reads the look's lawn colour, water and evening flags once, and captures them by value. The
    // returned drawer then no longer needs the look.
    auto layout = [](const LayoutLook& look) {
        const Colour ground = look.Lawn();
        const bool water = look.HasWater();
        const bool evening = look.time == DayTime::Evening;
        return [ground, water, evening](Svg& svg, Point c, double size) {
            const double r = size * 0.5;
            // A flat diamond, r wide either side and r / 2 high, filled with the lawn, with a
            // path-coloured diamond at 0.45 of its size inside.
            svg.Path(PolygonPath({c + Point{-r, 0}, c + Point{0, -r * 0.5}, c + Point{r, 0}, c + Point{0, r * 0.5}}),
                     Paint::Outlined(ground, 2));
            svg.Path(PolygonPath({c + Point{-r * 0.45, 0}, c + Point{0, -r * 0.22}, c + Point{r * 0.45, 0},
                                  c + Point{0, r * 0.22}}),
                     Paint::Fill(palette::kPath));
            // A pond appears only for looks with water, and an extra yellow disc at the upper
            // right only for evening looks. A red pennant stands in the middle for every look.
            if (water)
                svg.Path(EllipsePath(c + Point{-r * 0.5, r * 0.15}, r * 0.25, r * 0.1),
                         Paint::Outlined(Colour::Hex("#5fb8e6"), 1.5));
            svg.Path(PolygonPath({c + Point{-4, -4}, c + Point{4, -4}, c + Point{0, -r * 0.7}}), Paint::Outlined(palette::kRed, 1.5));
            if (evening)
                svg.Path(CirclePath(c + Point{r * 0.55, -r * 0.5}, r * 0.16), Paint::Outlined(palette::kYellow.Lit(0.4), 1.5));
        };
    };
    std::vector<MedalEmblem> emblems = {
        {"judgings", IconEmblem(Icon::Judge)},
        {"cleanups", IconEmblem(Icon::Clean)},
        {"acres", IconEmblem(Icon::Build)},
        {"maxcustomers", IconEmblem(Icon::Population)},
        {"totalmoney", IconEmblem(Icon::Money)},
        {"teardowns", IconEmblem(Icon::Demolish)},
        {"miles", [](Svg& svg, Point c, double size) {
             // Scales the two dark ellipses from a 32-unit design to the requested size.
             const double s = size / 32;
             svg.Shaded(EllipsePath(c + Point{-5 * s, 2 * s}, 6 * s, 9 * s), palette::kWoodDark, 1.5, 1);
             svg.Shaded(EllipsePath(c + Point{6 * s, -3 * s}, 6 * s, 9 * s), palette::kWoodDark, 1.5, 1);
         }},
        {"wholegame", IconEmblem(Icon::Star)},
    };
    // After the fixed statistics comes one medal per layout look, named by that look's background.
    for (const LayoutLook& look : LayoutLooks())
        emblems.push_back({look.background, layout(look)});
    return emblems;
}

// The pictures of the stall kinds on the toolbar's build buttons: the
// kind's awning over its good.
Svg StallKindIcon(Colour colour, Colour alternate, Good good)
{
    Svg svg(32, 32);
    for (int i = 0; i < 4; ++i)
        svg.Path(PolygonPath({{3 + i * 6.5, 4}, {9.5 + i * 6.5, 4}, {9.5 + i * 6.5, 12}, {3 + i * 6.5, 12}}),
                 Paint::Fill(i % 2 ? alternate : colour));
    for (int i = 0; i < 4; ++i) {
        PathData scallop;
        scallop.MoveTo({3 + i * 6.5, 12}).LineTo({9.5 + i * 6.5, 12}).QuadTo({6.25 + i * 6.5, 18}, {3 + i * 6.5, 12});
        svg.Path(scallop.Close(), Paint::Outlined(i % 2 ? alternate : colour, 1.2));
    }
    svg.Path(RoundRectPath(3, 4, 26, 8, 1), Paint::Stroke(palette::kOutline, 1.6));
    DrawGood(svg, good, {16, 22}, 17);
    return svg;
}

} // namespace

std::vector<Artwork> UiArtworks()
{
    std::vector<Artwork> artworks = {
        PlainArtwork("tophud", TopHud),
        PlainArtwork("goal_complete", [] { return GoalMark(true); }),
        PlainArtwork("goal_incomplete", [] { return GoalMark(false); }),
        PlainArtwork("Money", [] { return IconPicture(Icon::Money, 24); }),
        PlainArtwork("Population", [] { return IconPicture(Icon::Population, 24); }),
        PlainArtwork("Clock", [] { return IconPicture(Icon::Clock, 24); }),
        PlainArtwork("TimerEmpty", [] { return TimerBar(palette::kWoodDark, true); }),
        PlainArtwork("TimerGreen", [] { return TimerBar(palette::kMoney, false); }),
        PlainArtwork("TimerRed", [] { return TimerBar(palette::kRed, false); }),
        PlainArtwork("TimerGray", [] { return TimerBar(palette::kStone, false); }),
        PlainArtwork("TimerExpertMark", ExpertMark),
        PlainArtwork("ToolbarPanel", ToolbarPanel),
        PlainArtwork("HoverPanel", [] { return HoverPanel(true); }),
        PlainArtwork("HoverPanelAbove", [] { return HoverPanel(false); }),
        PlainArtwork("MeterBase", [] { return Meter(false); }),
        PlainArtwork("MeterFront", [] { return Meter(true); }),
        PlainArtwork("locked", [] { return IconPicture(Icon::Lock, 28); }),
        // Nothing to see: the pointer's target over a locked build button,
        // which takes no pointer itself, so that its tip can show.
        PlainArtwork("ButtonTipArea", [] { return Svg(64, 64); }),
        PlainArtwork("NoticePanel", NoticePanel),
        PlainArtwork("CashBad", [] { return NoticeIcon(Icon::Money); }),
        PlainArtwork("WorkerBad", [] { return NoticeIcon(Icon::Worker); }),
        PlainArtwork("GeneralBad", GeneralBad),
        PlainArtwork("Checkbox", [] { return Checkbox(false, false); }),
        PlainArtwork("Checkbox_hover", [] { return Checkbox(false, true); }),
        PlainArtwork("Checkbox_checked", [] { return Checkbox(true, false); }),
        PlainArtwork("Checkbox_Checked_hover", [] { return Checkbox(true, true); }),
        PlainArtwork("Slider", SliderTrack),
        PlainArtwork("Slider_Thumb", SliderThumb),
        PlainArtwork("Loadingbar_base", [] { return LoadingBar(false); }),
        PlainArtwork("Loadingbar_Top", [] { return LoadingBar(true); }),
        PlainArtwork("EnterName", EnterName),
        PlainArtwork("PanelLarge", [] { return LargePanel(760, 540); }),
        PlainArtwork("PanelMedium", [] { return LargePanel(560, 380); }),
        PlainArtwork("PanelWide", [] { return LargePanel(1160, 540); }),
        PlainArtwork("Ribbon", Ribbon),
        PlainArtwork("ExpertBadge", ExpertBadge),
        PlainArtwork("SelectButtonEmpty", [] { return MapPin(palette::kStone, false); }),
        PlainArtwork("LevelSelectMarker", Marker),
        PlainArtwork("Confetti", Confetti),
        PlainArtwork("Firework", Firework),
        PlainArtwork("Balloons", Balloons),
        PlainArtwork("GoalBurst", [] { return Burst(palette::kGold); }),
        PlainArtwork("TimeWarning", TimeWarning),
        PlainArtwork("TutorialPanel", TutorialPanel),
        PlainArtwork("TutorialArrow", TutorialArrow),
        PlainArtwork("medal_glow", MedalGlow),
        // Pictures made into four button states by the build.
        PlainArtwork("ToolButton", [] { return PlainButton(64, 64, palette::kTeal, 12); }),
        // A tool button whose order cannot be undone, in the warning red.
        PlainArtwork("DangerToolButton", [] { return PlainButton(64, 64, palette::kRed, 12); }),
        PlainArtwork("WideButton", [] { return PlainButton(176, 48, palette::kTeal, 12); }),
        PlainArtwork("SmallButton", [] { return PlainButton(40, 40, palette::kOrange, 10); }),
        PlainArtwork("DisabledItemButton", [] { return PlainButton(64, 64, palette::kStone, 12); }),
        PlainArtwork("PlayGame", [] { return IconButton(220, 92, palette::kOrange, Icon::Play, 52, 26); }),
        PlainArtwork("EnterNameOk", [] { return IconButton(76, 52, palette::kTeal, Icon::Tick, 32, 12); }),
        PlainArtwork("ProfileButton", [] { return PlainButton(300, 40, palette::kWood, 10); }),
        PlainArtwork("ProfileButtonOk", [] { return PlainButton(100, 40, palette::kTeal, 10); }),
        PlainArtwork("SkipTutorial", [] { return PlainButton(160, 44, palette::kOrange, 12); }),
        PlainArtwork("CleanTrash", [] { return ItemBubble(Icon::Clean); }),
        PlainArtwork("DeliverDrinks", [] { return ItemBubble(Icon::Drinks); }),
        PlainArtwork("GetInput", [] { return ItemBubble(Icon::Crate); }),
        PlainArtwork("Judge", [] { return ItemBubble(Icon::Judge); }),
        PlainArtwork("CurrentButton", [] { return MapPin(palette::kOrange, false); }),
        PlainArtwork("SelectButton", [] { return MapPin(palette::kTeal, false); }),
        PlainArtwork("ExpertSelectButton", [] { return MapPin(palette::kTeal, true); }),
    };
    // Each plain toolbar icon becomes a 32-square picture named by the left column.
    const std::pair<const char*, Icon> icons[] = {
        {"icon_build", Icon::Build},       {"icon_demolish", Icon::Demolish}, {"icon_upgrade", Icon::Upgrade},
        {"icon_hire", Icon::Hire},         {"icon_clean", Icon::Clean},       {"icon_drinks", Icon::Drinks},
        {"icon_inputs", Icon::Inputs},     {"icon_judge", Icon::Judge},       {"icon_options", Icon::Options},
        {"icon_cancel", Icon::Cancel},     {"icon_trashcan", Icon::TrashCan}, {"icon_goals", Icon::Goals},
        {"icon_info", Icon::Info},         {"icon_money", Icon::Money},       {"icon_music", Icon::Music},
        {"icon_back", Icon::Back},
    };
    for (const auto& [name, icon] : icons)
        artworks.push_back(PlainArtwork(name, [icon = icon] { return IconPicture(icon, 32); }));
    struct Kind {
        const char* name;
        Colour colour, alternate;
        Good good;
    };
    // Each stall kind's icon is its two awning colours and its good; its name gets the icon_
    // prefix.
    const Kind kinds[] = {
        {"apples", palette::kRed, palette::kCream, Good::Apple},
        {"dairy", palette::kBlue, palette::kWhite, Good::Milk},
        {"popcorn", palette::kYellow, palette::kWoodDark, Good::Popcorn},
        {"bakery", palette::kOrange, palette::kCream, Good::Pie},
        {"icecream", palette::kTeal, palette::kCream, Good::IceCream},
        {"sweets", palette::kViolet, palette::kCream, Good::CandyApple},
        {"drinkstand", palette::kBlue, palette::kWhite, Good::Lemonade},
    };
    for (const Kind& kind : kinds)
        artworks.push_back(PlainArtwork(std::string("icon_") + kind.name,
                                [kind] { return StallKindIcon(kind.colour, kind.alternate, kind.good); }));
    // Draws the judge icon at 32 from the origin, the same result as IconPicture(Icon::Judge, 32).
    artworks.push_back(PlainArtwork("icon_judgingbooth", [] {
        Svg svg(32, 32);
        DrawIcon(svg, Icon::Judge, {0, 0}, 32);
        return svg;
    }));
    artworks.push_back(PlainArtwork("icon_bandstand", [] { return IconPicture(Icon::Music, 32); }));
    for (const MedalEmblem& medal : MedalEmblems()) {
        // Copies the drawer into each closure. The vector returned by MedalEmblems() is destroyed
        // once the loop ends, while the entries outlive it.
        const auto draw = medal.draw;
        artworks.push_back(PlainArtwork(medal.statistic + "_outline", [draw] { return Medal(draw, MedalTier::Outline); }));
        artworks.push_back(PlainArtwork(medal.statistic + "_silver", [draw] { return Medal(draw, MedalTier::Silver); }));
        artworks.push_back(PlainArtwork(medal.statistic + "_gold", [draw] { return Medal(draw, MedalTier::Gold); }));
    }
    const std::pair<const char*, std::function<void(Svg&)>> intros[] = {
        {"intro_welcome", [](Svg& svg) { DrawIcon(svg, Icon::Star, {30, 30}, 68); }},
        {"intro_stalls", [](Svg& svg) { DrawGood(svg, Good::Apple, {64, 64}, 70); }},
        {"intro_crafting", [](Svg& svg) { DrawGood(svg, Good::Pie, {64, 66}, 76); }},
        {"intro_workers", [](Svg& svg) { DrawIcon(svg, Icon::Hire, {30, 28}, 70); }},
        {"intro_trash", [](Svg& svg) { DrawIcon(svg, Icon::TrashCan, {30, 28}, 70); }},
        {"intro_drinks", [](Svg& svg) { DrawGood(svg, Good::Lemonade, {64, 66}, 74); }},
        {"intro_judging", [](Svg& svg) { DrawIcon(svg, Icon::Judge, {28, 26}, 74); }},
        {"intro_band", [](Svg& svg) { DrawIcon(svg, Icon::Music, {30, 28}, 70); }},
        {"intro_expert", [](Svg& svg) { DrawIcon(svg, Icon::Clock, {28, 26}, 74); }},
    };
    // Ring colours cycle through the six bunting colours in table order. The ninth badge,
    // intro_expert, gets index 8 % 6 = 2, the same as intro_crafting.
    int ring = 0;
    for (const auto& [name, subject] : intros) {
        const Colour colour = palette::kBunting[ring++ % 6];
        // Copies the subject into the closure so the entry owns its own drawer.
        const auto draw = subject;
        artworks.push_back(PlainArtwork(name, [draw, colour] { return IntroBadge(draw, colour); }));
    }
    return artworks;
}
