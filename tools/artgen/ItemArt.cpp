/*
 * Draws the play field's item sprites as SVG pictures and returns them as a list of named
 * artworks. Still pictures build an Svg of fixed size and draw into it directly. Animated ones
 * pass DrawSheet a lambda that draws one frame or stage, chosen by its third argument. Most
 * pictures place ground points through an IsoView centred in the picture, and outline a line by
 * drawing it dark and wide first, then in colour and narrower on top. ItemArtworks wraps each
 * drawing function, or a lambda that fixes its arguments, as a PlainArtwork, then adds one ribbon
 * per ranking and one picture per good.
 */
#include "tools/artgen/ItemArt.h"

#include <cmath>
#include <numbers>

#include "tools/artgen/Goods.h"
#include "tools/artgen/Iso.h"
#include "tools/artgen/Sheet.h"

namespace {

const Colour kDirt = Colour::Hex("#d9b27c");
const Colour kStoneLight = Colour::Hex("#cfc8bb");
const Colour kBin = Colour::Hex("#2f8f83");
const Colour kTrash = Colour::Hex("#8f8a6a");
// Flat grey that fills the base pictures, which give only a plot's shape and no detail.
const Colour kMaskColour = Colour::Hex("#808080");

// The plot of a stall: three cells of bare earth, pegged out at the
// corners with pennants, and a little sign with a hammer: build here.
Svg BuildablePlot()
{
    // Same 224 by 160 size and view centre (112, 80) as PlotBase, so the plot and its base line up
    // when laid over each other.
    Svg svg(224, 160);
    const IsoView v({112, 80});
    // Three nested squares: the outlined earth at 1.42, a lighter patch at 1.18, and the chalk
    // line between them at 1.25, which the pegs below stand on.
    svg.Path(v.Ground(-1.42, 1.42, -1.42, 1.42), Paint::Outlined(kDirt.Lit(0.2), 2));
    svg.Path(v.Ground(-1.18, 1.18, -1.18, 1.18), Paint::Fill(kDirt.Lit(0.32)));
    // A chalk line round the stall's place.
    PathData chalk = v.Ground(-1.25, 1.25, -1.25, 1.25);
    svg.Path(chalk, Paint::Stroke(palette::kWhite, 1.6));
    const Point pebbles[] = {{-0.8, -0.3}, {0.5, -0.9}, {0.9, 0.6}, {-0.2, 0.9}, {0.1, 0.1}, {-1.0, 0.8}};
    for (Point p : pebbles)
        svg.Path(EllipsePath(v.At(p.x, p.y), 3, 1.8), Paint::Outlined(kStoneLight, 1.2));
    // Each peg is an 18-pixel post, outlined by a wide dark line under a narrow wood line, with a
    // pennant pointing right from its top.
    auto peg = [&](double x, double y) {
        const Point base = v.At(x, y);
        svg.Line(base, base + Point{0, -18}, palette::kOutline, 3.4);
        svg.Line(base, base + Point{0, -18}, palette::kWood, 1.6);
        svg.Path(PolygonPath({base + Point{0, -18}, base + Point{10, -15}, base + Point{0, -11}}),
                 Paint::Outlined(palette::kOrange, 1.3));
    };
    peg(-1.25, -1.25);
    peg(1.25, -1.25);
    peg(-1.25, 1.25);
    peg(1.25, 1.25);
    // The sign: a hammer on a cream board.
    const Point sign = v.At(0.55, 1.0, 0);
    svg.Line(sign, sign + Point{0, -24}, palette::kOutline, 4);
    svg.Line(sign, sign + Point{0, -24}, palette::kWood, 2);
    svg.Path(RoundRectPath(sign.x - 13, sign.y - 44, 26, 21, 4), Paint::Outlined(palette::kYellow));
    // The hammer's handle runs diagonally up the board, and the stone-coloured head is a
    // four-point polygon across its upper end.
    svg.Line(sign + Point{-6, -26}, sign + Point{4, -38}, palette::kOutline, 4);
    svg.Line(sign + Point{-6, -26}, sign + Point{4, -38}, palette::kWood.Lit(0.2), 2);
    svg.Path(PolygonPath({sign + Point{0, -42}, sign + Point{8, -35}, sign + Point{10, -37}, sign + Point{2, -44}}),
             Paint::Outlined(palette::kStone, 1.4));
    return svg;
}

Svg PlotBase()
{
    Svg svg(224, 160);
    const IsoView v({112, 80});
    // Covers 1.5 cells each way, a little past the drawn plot's 1.42, so the base reaches beyond
    // the earth's outline.
    svg.Path(v.Ground(-1.5, 1.5, -1.5, 1.5), Paint::Fill(kMaskColour));
    return svg;
}

// The place of a trash can: one cell of paving stones.
Svg SmallPlot()
{
    // Sized and centred to match SmallPlotBase: 80 by 56 around (40, 28).
    Svg svg(80, 56);
    const IsoView v({40, 28});
    svg.Path(v.Ground(-0.46, 0.46, -0.46, 0.46), Paint::Outlined(kStoneLight, 1.6));
    // Seam lines at -0.15 and 0.15 on each axis cut the paving into three by three stones.
    for (double a : {-0.15, 0.15}) {
        svg.Line(v.At(a, -0.46, 0), v.At(a, 0.46, 0), kStoneLight.Shaded(0.2), 1);
        svg.Line(v.At(-0.46, a, 0), v.At(0.46, a, 0), kStoneLight.Shaded(0.2), 1);
    }
    // The edge is stroked again after the seams, so the seams' ends at the border lie under the
    // outline.
    svg.Path(v.Ground(-0.46, 0.46, -0.46, 0.46), Paint::Stroke(palette::kOutline, 1.6));
    return svg;
}

Svg SmallPlotBase()
{
    Svg svg(80, 56);
    const IsoView v({40, 28});
    // Half a cell each way, slightly past the paving's 0.46.
    svg.Path(v.Ground(-0.5, 0.5, -0.5, 0.5), Paint::Fill(kMaskColour));
    return svg;
}

// A fly buzzing round the can.
void Fly(Svg& svg, Point at, double wing)
{
    // Two translucent wings whose height grows by wing (0 or 0.8 from TrashCan), so the wings
    // change between frames. The body is drawn last, over both wings.
    svg.Path(EllipsePath(at + Point{-2, -2}, 2.2, 1.4 + wing), Paint::Fill(palette::kWhite, 0.8));
    svg.Path(EllipsePath(at + Point{2, -2}, 2.2, 1.4 + wing), Paint::Fill(palette::kWhite, 0.8));
    svg.Path(CirclePath(at, 1.8), Paint::Fill(palette::kOutline));
}

// The trash can: frames 0 to 3 fill it up, 4 to 7 show it full with flies.
Svg TrashCan()
{
    // Every frame redraws the same can body; only its contents and the flies change.
    return DrawSheet({8, 1, 48, 80}, [](Svg& svg, int, int frame) {
        const Point ground{24, 46};
        svg.Path(EllipsePath(ground + Point{2, 1}, 14, 5), Paint::Fill(Colour{0, 0, 0}, 0.25));
        const double r = 11;
        const double h = 26;
        PathData body;
        // The body narrows by 1.5 pixels on each side towards the ground, where an arc 4 pixels
        // deep rounds its bottom edge.
        body.MoveTo(ground + Point{-r, -h})
            .LineTo(ground + Point{-r + 1.5, 0})
            .ArcTo(r - 1.5, 4, false, false, ground + Point{r - 1.5, 0})
            .LineTo(ground + Point{r, -h})
            .Close();
        svg.Shaded(body, kBin, 3, 1.5);
        // Two hoops round the body, 8 and 17 pixels above the ground.
        for (double y : {-8.0, -17.0})
            svg.Path(EllipsePath(ground + Point{0, y}, r - 0.5, 3.6), Paint::Stroke(kBin.Shaded(0.35), 1.4));
        const Point rim = ground + Point{0, -h};
        svg.Path(EllipsePath(rim, r + 1.5, 5), Paint::Outlined(kBin.Lit(0.3), 2));
        // Frames past 4 stay at level 4, so frames 4 to 7 share the full heap and peel and differ
        // only in the flies.
        const int level = std::min(frame, 4);
        if (level == 0) {
            // An empty can shows only a dark opening and stops here.
            svg.Path(EllipsePath(rim, r - 1, 3.6), Paint::Fill(Colour::Hex("#1d3b36")));
            return;
        }
        // The trash rising in the opening, and heaped over it when full.
        svg.Path(EllipsePath(rim, r - 1, 3.6), Paint::Fill(kTrash.Shaded(0.2)));
        // Heap height by level: 1 gives -1.5, 2 gives 1, 3 gives 3.5, and a full can gives 8. At
        // level 1 the trash only colours the opening and no heap is drawn.
        const double heap = level < 4 ? level * 2.5 - 4 : 8;
        PathData pile;
        pile.MoveTo(rim + Point{-r + 1, 0})
            .QuadTo(rim + Point{-4, -heap - 3}, rim + Point{1, -heap})
            .QuadTo(rim + Point{6, -heap - 2}, rim + Point{r - 1, 0})
            .QuadTo(rim + Point{0, 3.5}, rim + Point{-r + 1, 0})
            .Close();
        // A negative heap would bulge the pile below the rim, so it is skipped. The pile's bottom
        // curve dips 3.5 pixels below the rim to close the shape.
        if (heap > 0)
            svg.Shaded(pile, kTrash, 1.5, 1, 1.6);
        // From level 3 a white box and a red lump lie on the heap, placed by the heap's height so
        // they rise with it.
        if (level >= 3) {
            svg.Path(RoundRectPath(rim.x - 7, rim.y - heap - 4, 7, 6, 1.5), Paint::Outlined(palette::kWhite, 1.2));
            svg.Path(EllipsePath(rim + Point{5, -heap + 0.5}, 3.5, 2.2), Paint::Outlined(palette::kRed.Lit(0.2), 1.2));
        }
        if (level == 4) {
            // A peel curves over the right side of the rim and hangs 8 pixels below it, outlined
            // like the other lines.
            PathData peel;
            peel.MoveTo(rim + Point{r - 2, 0}).QuadTo(rim + Point{r + 6, -2}, rim + Point{r + 5, 8});
            svg.Path(peel, Paint::Stroke(palette::kOutline, 3.4));
            svg.Path(peel, Paint::Stroke(palette::kYellow, 1.8));
            // The swarm turns a quarter circle per frame, from 0 at frame 4 to three quarters at
            // frame 7, so the loop runs back into frame 4.
            const double turn = (frame - 4) * std::numbers::pi / 2;
            for (int i = 0; i < 3; ++i) {
                // The flies sit 2.1 radians apart on an ellipse 13 wide and 5 tall, centred 12
                // pixels above the rim, each one 2 pixels higher than the one before. Their wings
                // alternate by frame plus index.
                const double a = turn + i * 2.1;
                Fly(svg, rim + Point{std::cos(a) * 13, -12 + std::sin(a) * 5 - i * 2}, (frame + i) % 2 ? 0.8 : 0);
            }
        }
    });
}

// The A-board before a food stall: the game writes each good and its stock
// on it. Its feet are 18 pixels above its bottom edge.
Svg Signboard(int width)
{
    // The board's edges sit 5 pixels in from each side, so the same drawing serves both widths
    // used, 64 and 88.
    Svg svg(width, 80);
    const double left = 5;
    const double right = width - 5;
    svg.Path(EllipsePath({width / 2.0 + 3, 63}, width / 2.0 - 4, 4), Paint::Fill(Colour{0, 0, 0}, 0.25));
    // Each leg starts at y 50 and splays 3 pixels outward, the left leg to the left, down to the
    // feet at y 62.
    for (double x : {left + 6, right - 6})
        svg.Line({x, 50}, {x + (x < width / 2.0 ? -3 : 3), 62}, palette::kOutline, 4);
    // A wooden board from y 4 to 56, then a cream panel inset by 4 pixels and a pale strip across
    // the top of the panel.
    svg.Path(RoundRectPath(left, 4, right - left, 52, 6), Paint::Outlined(palette::kWood, 2));
    svg.Path(RoundRectPath(left + 4, 8, right - left - 8, 44, 4), Paint::Outlined(palette::kCream, 1.4));
    svg.Path(RoundRectPath(left + 4, 8, right - left - 8, 5, 2), Paint::Fill(palette::kWhite, 0.6));
    return svg;
}

Svg Highlight(int width, int height, double half)
{
    Svg svg(width, height);
    // The square is centred in the picture and its size comes from half alone. ItemArtworks uses
    // half 1.55 in a 224 by 120 picture and half 0.55 in an 80 by 48 one.
    const IsoView v({width / 2.0, height / 2.0});
    // A faint fill, then a wide dark stroke under a narrower light one, then a white dot at each
    // of the four corners.
    svg.Path(v.Ground(-half, half, -half, half), Paint::Fill(palette::kYellow, 0.25));
    svg.Path(v.Ground(-half, half, -half, half), Paint::Stroke(palette::kOutline, 5));
    svg.Path(v.Ground(-half, half, -half, half), Paint::Stroke(palette::kYellow.Lit(0.3), 3));
    for (double x : {-half, half})
        for (double y : {-half, half})
            svg.Path(CirclePath(v.At(x, y), 3.5), Paint::Outlined(palette::kWhite, 1.6));
    return svg;
}

// Building work on a plot, in four stages, and on a small plot in two.
Svg Construction()
{
    // Four stages of 224 by 300 around (112, 150). Each stage redraws the whole scene, one step
    // further on.
    return DrawSheet({4, 1, 224, 300}, [](Svg& svg, int, int stage) {
        const IsoView v({112, 150});
        svg.Path(v.Ground(-1.3, 1.3, -1.3, 1.3), Paint::Fill(Colour{0, 0, 0}, 0.12));
        // The posts rise 24 pixels per stage: 24, 48, 72 and 96.
        const double height = 24.0 + stage * 24;
        const double corners[][2] = {{-1.2, -1.2}, {1.2, -1.2}, {-1.2, 1.2}, {1.2, 1.2}};
        for (int i = 0; i < 4; ++i) {
            // Stage 0 has only the two posts at y -1.2.
            if (stage == 0 && i > 1)
                continue;
            v.Box(svg, corners[i][0] - 0.05, corners[i][0] + 0.05, corners[i][1] - 0.05, corners[i][1] + 0.05, 0,
                  height, palette::kWood.Lit(0.15), 1.5);
            // Beams are drawn just after the second post, so they lie over the first two posts and
            // under the last two. They repeat every 22 pixels below the post tops, at 22 and 44 in
            // stage 1, with one beam along y -1.2 and one along x 1.2.
            if (i == 1 && stage >= 1) {
                for (double h = 22; h < height; h += 22) {
                    v.Box(svg, -1.2, 1.2, -1.25, -1.15, h, h + 4, palette::kWood, 1.4);
                    v.Box(svg, 1.15, 1.25, -1.2, 1.2, h, h + 4, palette::kWood, 1.4);
                }
            }
        }
        // From stage 2 a third side of beams, along y 1.2, is drawn after all four posts.
        if (stage >= 2)
            for (double h = 22; h < height; h += 22)
                v.Box(svg, -1.2, 1.2, 1.15, 1.25, h, h + 4, palette::kWood, 1.4);
        // The last stage adds two outlined rafters from opposite corners to a peak 12 pixels above
        // the post tops, over the centre.
        if (stage == 3) {
            svg.Line(v.At(-1.2, -1.2, height), v.At(0, 0, height + 12), palette::kOutline, 4);
            svg.Line(v.At(1.2, 1.2, height), v.At(0, 0, height + 12), palette::kOutline, 4);
            svg.Line(v.At(-1.2, -1.2, height), v.At(0, 0, height + 12), palette::kWood, 2);
            svg.Line(v.At(1.2, 1.2, height), v.At(0, 0, height + 12), palette::kWood, 2);
        }
        // A stack of planks and a bucket on the ground.
        for (int i = 0; i < 3; ++i)
            v.Box(svg, -0.9, 0.3, 0.5 + i * 0.01, 0.8, i * 4.0, i * 4.0 + 4, palette::kWood.Lit(0.2), 1.3);
        // The bucket stands at grid (0.8, 0.7), beside the planks. Its rim is an ellipse on top of
        // a 12-pixel body.
        const Point bucket = v.At(0.8, 0.7);
        svg.Shaded(RoundRectPath(bucket.x - 6, bucket.y - 12, 12, 12, 2), palette::kStone, 1.5, 1, 1.6);
        svg.Path(EllipsePath(bucket + Point{0, -12}, 6, 2), Paint::Outlined(palette::kStone.Shaded(0.3), 1.4));
    });
}

Svg SmallConstruction()
{
    return DrawSheet({2, 1, 80, 80}, [](Svg& svg, int, int stage) {
        const IsoView v({40, 40});
        svg.Path(v.Ground(-0.45, 0.45, -0.45, 0.45), Paint::Fill(Colour{0, 0, 0}, 0.12));
        // Stage 0 draws one crate and stage 1 two. The second crate is shifted 0.1 cell along x
        // and sits 8 pixels up, on the first.
        for (int i = 0; i <= stage; ++i)
            v.Box(svg, -0.3 + i * 0.1, 0.2 + i * 0.1, -0.3, 0.2, i * 8.0, i * 8.0 + 8, palette::kRed.Shaded(0.15), 1.4);
        // A cone at grid (0.3, 0.3), 15 pixels tall, with a white band 5 pixels up.
        const Point cone = v.At(0.3, 0.3);
        svg.Path(PolygonPath({cone + Point{-5, 0}, cone + Point{5, 0}, cone + Point{0, -15}}),
                 Paint::Outlined(palette::kOrange, 1.5));
        svg.Line(cone + Point{-3, -5}, cone + Point{3, -5}, palette::kWhite, 2);
    });
}

// A puff of dust that swells and fades, for a stall torn down.
Svg Dust()
{
    return DrawSheet({6, 1, 120, 96}, [](Svg& svg, int, int frame) {
        // Over the six frames the cloud grows from half size to 1.3 times, and its opacity falls
        // from 1 to 0.3, both in equal steps.
        const double grow = 0.5 + frame * 0.16;
        const double fade = 1.0 - frame * 0.14;
        const Point c{60, 56};
        const Point puffs[] = {{-28, -4}, {-12, -16}, {8, -20}, {26, -8}, {0, 0}, {-20, 6}, {20, 6}};
        // One cloud: every puff's outline first, then their fills over the
        // outlines inside.
        svg.BeginGroup("", "", fade);
        // A puff's radius grows with its sideways offset: 11 plus a tenth of |x|. The outer puffs
        // at x ±28 get 13.8 before scaling.
        for (Point p : puffs)
            svg.Path(CirclePath(c + p * grow, (11 + std::abs(p.x) * 0.1) * grow),
                     Paint::Stroke(palette::kOutline, 3.2));
        for (Point p : puffs)
            svg.Shaded(CirclePath(c + p * grow, (11 + std::abs(p.x) * 0.1) * grow), Colour::Hex("#d8cbb2"), 2, 1.5, 0);
        svg.EndGroup();
    });
}

// The mark over an item where workers are busy: a hard hat on a badge.
Svg WorkerMark()
{
    // A 32 by 32 badge: a teal disc with a white ring, and a hat made of two curves closed along
    // its bottom, with a brim bar across it and a ridge line down its middle.
    Svg svg(32, 32);
    svg.Path(CirclePath({16, 16}, 14), Paint::Outlined(palette::kTeal, 2));
    svg.Path(CirclePath({16, 16}, 11), Paint::Stroke(palette::kWhite, 1.5));
    PathData hat;
    hat.MoveTo({8, 19}).QuadTo({8, 9}, {16, 9}).QuadTo({24, 9}, {24, 19}).Close();
    svg.Shaded(hat, palette::kYellow, 1.5, 1, 1.6);
    svg.Path(RoundRectPath(6, 18, 20, 4, 2), Paint::Outlined(palette::kYellow.Shaded(0.15), 1.5));
    svg.Line({16, 9}, {16, 18}, palette::kYellow.Shaded(0.3), 1.5);
    return svg;
}

// Status icons over a stall, pulsing over four frames: inputs missing (an
// empty crate with a warning) and thirsty (a drop over an empty glass).
Svg StatusIcon(bool thirsty)
{
    return DrawSheet({4, 1, 36, 36}, [thirsty](Svg& svg, int, int frame) {
        // Scale over frames 0 to 3 is 1, 1.08, 1 and 0.92, one full swing per loop.
        const double pulse = 1.0 + 0.08 * std::sin(frame * std::numbers::pi / 2);
        // The icon is scaled about its centre (18, 18) by moving that point to the origin,
        // scaling, and moving it back.
        svg.BeginGroup("translate(18,18) scale(" + Num(pulse) + ") translate(-18,-18)");
        svg.Path(CirclePath({18, 18}, 15), Paint::Outlined(palette::kWhite, 2));
        if (thirsty) {
            // The empty glass is a shape that narrows towards its bottom. The drop sits above it,
            // with its point at the top.
            svg.Path(PolygonPath({{11, 15}, {23, 15}, {21, 29}, {13, 29}}), Paint::Outlined(Colour::Hex("#d7f1fb"), 1.6));
            PathData drop;
            drop.MoveTo({18, 3}).QuadTo({24, 10}, {22, 13}).QuadTo({18, 16}, {14, 13}).QuadTo({12, 10}, {18, 3});
            svg.Path(drop.Close(), Paint::Outlined(palette::kBlue, 1.6));
        } else {
            // A small crate left of centre, with a red circle at its upper right holding a white
            // bar and dot.
            const IsoView v({16, 23});
            v.Box(svg, -0.2, 0.2, -0.2, 0.2, 0, 8, palette::kWood, 1.4);
            svg.Path(CirclePath({25, 11}, 6.5), Paint::Outlined(palette::kRed, 1.6));
            svg.Path(RoundRectPath(24, 6, 2, 5.5, 1), Paint::Fill(palette::kWhite));
            svg.Path(CirclePath({25, 14}, 1.1), Paint::Fill(palette::kWhite));
        }
        svg.EndGroup();
    });
}

// The ribbon a judged stall wins: the booth's level, from a bronze one star
// to a gold three stars.
Svg JudgeRibbon(int ranking)
{
    // ranking picks both the colour and the star count, so it must be 0, 1 or 2; ItemArtworks
    // passes only those values.
    const Colour colours[] = {palette::kBronze, palette::kSilver, palette::kGold};
    Svg svg(36, 52);
    const Point c{18, 17};
    // Two ribbon tails, blue and red, start under the rosette and cross each other below it.
    svg.Path(PolygonPath({c + Point{-6, 2}, c + Point{-11, 32}, c + Point{-5, 28}, c + Point{-1, 33}, c + Point{1, 6}}),
             Paint::Outlined(palette::kBlue, 1.5));
    svg.Path(PolygonPath({c + Point{6, 2}, c + Point{11, 32}, c + Point{5, 28}, c + Point{1, 33}, c + Point{-1, 6}}),
             Paint::Outlined(palette::kRed, 1.5));
    std::vector<Point> petals;
    // 28 points, a fourteenth of pi apart, go once round the centre, alternating radius 12.5 and
    // 15. This gives the rosette 14 outer points.
    for (int i = 0; i < 28; ++i) {
        const double a = i * std::numbers::pi / 14;
        const double k = i % 2 ? 15.0 : 12.5;
        petals.push_back(c + Point{std::cos(a) * k, std::sin(a) * k});
    }
    svg.Path(PolygonPath(petals), Paint::Outlined(colours[ranking], 1.6));
    svg.Shaded(CirclePath(c, 9), colours[ranking].Lit(0.2), 1.5, 1, 1.6);
    // Draws ranking + 1 stars, 6 pixels apart and centred on the rosette. Ranking 2 puts them at
    // -6, 0 and 6, and ranking 1 at -3 and 3.
    for (int i = 0; i <= ranking; ++i) {
        const Point s = c + Point{(i - ranking / 2.0) * 6.0, 0};
        std::vector<Point> star;
        // Ten points starting straight up, alternating radius 3.4 and 1.4, make a five-pointed
        // star.
        for (int k = 0; k < 10; ++k) {
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const double r = k % 2 ? 1.4 : 3.4;
            star.push_back(s + Point{std::cos(a) * r, std::sin(a) * r});
        }
        svg.Path(PolygonPath(star), Paint::Outlined(palette::kWhite, 0.9));
    }
    return svg;
}

Svg GoodPicture(Good good, int size)
{
    Svg svg(size, size);
    // Everything is placed by fractions of size. At size 48 the shadow lies at (25, 43.2) with
    // radii 14.4 by 2.9, and the good is drawn at (24, 23.0) at size 41.3.
    svg.Path(EllipsePath({size * 0.5 + 1, size * 0.9}, size * 0.3, size * 0.06), Paint::Fill(Colour{0, 0, 0}, 0.2));
    DrawGood(svg, good, {size * 0.5, size * 0.48}, size * 0.86);
    return svg;
}

// A coin that rises over a stall when it sells.
Svg Coin()
{
    Svg svg(26, 26);
    // A gold disc 22 pixels across, with an inner ring and an upright bar at its middle.
    svg.Shaded(CirclePath({13, 13}, 11), palette::kGold, 2, 1.5, 2);
    svg.Path(CirclePath({13, 13}, 7), Paint::Stroke(palette::kGold.Shaded(0.3), 1.5));
    svg.Path(RoundRectPath(11.5, 8.5, 3, 9, 1), Paint::Fill(palette::kGold.Shaded(0.35)));
    return svg;
}

} // namespace

std::vector<Artwork> ItemArtworks()
{
    // Each string is the name the picture is listed under; the list keeps this order.
    std::vector<Artwork> artworks = {
        PlainArtwork("buildable_plot", BuildablePlot),
        PlainArtwork("plot_base", PlotBase),
        PlainArtwork("smallplot", SmallPlot),
        PlainArtwork("smallplot_base", SmallPlotBase),
        PlainArtwork("trashcan", TrashCan),
        PlainArtwork("signboard", [] { return Signboard(64); }),
        PlainArtwork("signboard_wide", [] { return Signboard(88); }),
        PlainArtwork("highlight_plot", [] { return Highlight(224, 120, 1.55); }),
        PlainArtwork("highlight_small", [] { return Highlight(80, 48, 0.55); }),
        PlainArtwork("construction", Construction),
        PlainArtwork("construction_small", SmallConstruction),
        PlainArtwork("dust", Dust),
        PlainArtwork("WorkerMark", WorkerMark),
        PlainArtwork("missing_inputs", [] { return StatusIcon(false); }),
        PlainArtwork("thirsty", [] { return StatusIcon(true); }),
        PlainArtwork("cash_coin", Coin),
    };
    // Three ribbons, named judgeranking0 to judgeranking2. ranking is captured by value, so each
    // lambda keeps its own.
    for (int ranking = 0; ranking < 3; ++ranking)
        artworks.push_back(PlainArtwork("judgeranking" + std::to_string(ranking), [ranking] { return JudgeRibbon(ranking); }));
    // One 48-pixel picture per entry of AllGoods, named by the entry's name. The lambda holds its
    // own copy of the entry.
    for (const GoodName& good : AllGoods())
        artworks.push_back(PlainArtwork(good.name, [good] { return GoodPicture(good.good, 48); }));
    return artworks;
}
