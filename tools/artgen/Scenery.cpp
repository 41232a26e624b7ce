/*
 * Draws the small props of a landscape into an Svg. Each prop is placed by the ground point its
 * foot rests on, and upward parts use negative y offsets. Within each function, later paths paint
 * over earlier ones. GroundShadow goes under most props, and Crown builds the leafy blobs used by
 * trees and bushes. Tree, Bush and FlowerPatch draw from a shared SceneRandom, so the order of
 * those calls decides which numbers each one gets. Reordering them, or changing how many draws one
 * makes, changes every later prop.
 */
#include "tools/artgen/Scenery.h"

#include <cmath>
#include <numbers>

namespace {

const Colour kTrunk = Colour::Hex("#7a4a28");
const Colour kLeaves = Colour::Hex("#4f9a3e");
const Colour kPineLeaves = Colour::Hex("#2f6f45");
const Colour kBirchLeaves = Colour::Hex("#8cc95a");
const Colour kBlossom = Colour::Hex("#f6b6cf");
const Colour kAutumnLeaves = Colour::Hex("#e08a3a");
// Bush and FlowerPatch pick from this table with Below(5), so the table must keep at least five
// entries.
const Colour kFlowerColours[] = {Colour::Hex("#ffffff"), Colour::Hex("#f7c948"), Colour::Hex("#e5484d"),
                                 Colour::Hex("#9b6bd3"), Colour::Hex("#f59ab5")};

// A flat ellipse shifted right by a quarter of rx and down by 1, with a height of 0.38 of its
// width. For rx 10 it is centred at (+2.5, +1) with radii 10 by 3.8. It is drawn first, so the
// prop covers its upper part.
void GroundShadow(Svg& svg, Point ground, double rx)
{
    svg.Path(EllipsePath(ground + Point{rx * 0.25, 1}, rx, rx * 0.38), Paint::Fill(Colour{0, 0, 0}, 0.22));
}

// A round crown of leaves made of a few lobes, one outline round them all.
void Crown(Svg& svg, Point centre, double r, Colour colour, SceneRandom& random, int lobes)
{
    // The lobes are spaced evenly round the circle with up to 0.3 radians of jitter. Each sits
    // 0.42 to 0.55 r out, is squashed to 0.85 vertically and has a radius of 0.5 to 0.62 r. Each
    // lobe takes three random numbers, so a crown uses 3 × lobes draws.
    std::vector<std::pair<Point, double>> parts;
    for (int i = 0; i < lobes; ++i) {
        const double a = 2 * std::numbers::pi * i / lobes + random.Range(-0.3, 0.3);
        const double d = r * random.Range(0.42, 0.55);
        parts.push_back({centre + Point{std::cos(a) * d, std::sin(a) * d * 0.85}, r * random.Range(0.5, 0.62)});
    }
    // The central disc fills the gap the lobes leave in the middle.
    parts.push_back({centre, r * 0.7});
    // Every outline goes down before any fill. The fills then cover the strokes' inner halves
    // wherever lobes overlap, leaving one outline round the whole union.
    for (const auto& [c, rr] : parts)
        svg.Path(CirclePath(c, rr), Paint::Stroke(palette::kOutline, 4));
    for (const auto& [c, rr] : parts)
        svg.Shaded(CirclePath(c, rr), colour, rr * 0.28, rr * 0.15, 0);
}

} // namespace

uint64_t SceneRandom::SeedOf(const std::string& text)
{
    // Each byte is XORed into the hash and then multiplied in. This makes every byte, and the
    // order of the bytes, change the seed.
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

double SceneRandom::Next()
{
    // Three shift-and-XOR steps stir the 64-bit state. The state is kept between calls, so each
    // call continues the same sequence.
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    // The remainder is at most 1000002, so the result lies in [0, 1) and never reaches 1.
    return double(mState % 1000003) / 1000003.0;
}

void Tree(Svg& svg, Point ground, double size, TreeKind kind, SceneRandom& random)
{
    GroundShadow(svg, ground, size * 0.45);
    // For size 100, a pine's trunk is 25 tall and every other kind's is 45.
    const double trunkHeight = kind == TreeKind::Pine ? size * 0.25 : size * 0.45;
    const Colour bark = kind == TreeKind::Birch ? Colour::Hex("#efe9dc") : kTrunk;
    // The rectangle starts 2 above the trunk's height but still ends at ground.y. Its top
    // therefore tucks under the crown.
    svg.Path(RoundRectPath(ground.x - size * 0.06, ground.y - trunkHeight - 2, size * 0.12, trunkHeight + 2, 2),
             Paint::Outlined(bark, 2));
    // Birch marks sit at one third and two thirds of the trunk's height.
    if (kind == TreeKind::Birch)
        for (int i = 1; i < 3; ++i)
            svg.Line(ground + Point{-size * 0.04, -trunkHeight * i / 3}, ground + Point{size * 0.02, -trunkHeight * i / 3},
                     palette::kOutline, 1.5);
    switch (kind) {
    // The pine uses no random numbers, unlike every other kind.
    case TreeKind::Pine: {
        // Three tiers are drawn bottom first, so each higher tier overlaps the one below. At size
        // 100 their bases sit 25, 47 and 69 above the ground, with half-widths 42, 32 and 22. Each
        // tip is 36 above its base, and each base sags 8 in a curve.
        for (int layer = 0; layer < 3; ++layer) {
            const double base = ground.y - trunkHeight - layer * size * 0.22;
            const double half = size * (0.42 - layer * 0.1);
            PathData tier;
            tier.MoveTo({ground.x - half, base})
                .QuadTo({ground.x, base + size * 0.08}, {ground.x + half, base})
                .LineTo({ground.x, base - size * 0.36})
                .Close();
            svg.Shaded(tier, kPineLeaves, size * 0.05, size * 0.02, 2);
        }
        break;
    }
    case TreeKind::Willow: {
        const Point centre = ground + Point{0, -trunkHeight - size * 0.22};
        Crown(svg, centre, size * 0.42, kBirchLeaves.Shaded(0.1), random, 6);
        // Seven strands, spaced 0.1 size apart, hang 0.38 size below the crown's centre row. Their
        // ends drift outward by 3 px per step from the middle. They are drawn after the crown, so
        // they lie over it.
        for (int i = -3; i <= 3; ++i) {
            PathData strand;
            const Point top = centre + Point{i * size * 0.1, size * 0.1};
            strand.MoveTo(top).QuadTo(top + Point{i * 2.0, size * 0.2}, top + Point{i * 3.0, size * 0.38});
            svg.Path(strand, Paint::Stroke(kLeaves.Shaded(0.1), 2));
        }
        break;
    }
    default: {
        // Oak and AppleTree both fall through to kLeaves.
        const Colour leaves = kind == TreeKind::Birch     ? kBirchLeaves
                              : kind == TreeKind::Blossom ? kBlossom
                              : kind == TreeKind::Autumn  ? kAutumnLeaves
                                                          : kLeaves;
        const Point centre = ground + Point{0, -trunkHeight - size * 0.26};
        Crown(svg, centre, size * 0.4, leaves, random, kind == TreeKind::Birch ? 4 : 5);
        // Six apples, placed after the crown's draws, each take two more random numbers.
        if (kind == TreeKind::AppleTree)
            for (int i = 0; i < 6; ++i)
                svg.Path(CirclePath(centre + Point{random.Range(-0.3, 0.3) * size, random.Range(-0.22, 0.25) * size},
                                    size * 0.045),
                         Paint::Outlined(palette::kRed, 1.2));
        break;
    }
    }
}

void Bush(Svg& svg, Point ground, double size, SceneRandom& random, bool flowering)
{
    GroundShadow(svg, ground, size * 0.55);
    // The crown is centred 0.38 size above the ground with radius 0.5 size. Its colour is pulled
    // 30% toward the dark grass.
    Crown(svg, ground + Point{0, -size * 0.38}, size * 0.5, kLeaves.Mix(palette::kGrassDark, 0.3), random, 4);
    // A flowering bush takes 15 more random numbers than a bare one, which shifts everything drawn
    // after it.
    if (flowering)
        for (int i = 0; i < 5; ++i)
            svg.Path(CirclePath(ground + Point{random.Range(-0.35, 0.35) * size, -size * random.Range(0.2, 0.62)}, 2),
                     Paint::Outlined(kFlowerColours[random.Below(5)], 1));
}

void FlowerPatch(Svg& svg, Point centre, double radius, SceneRandom& random)
{
    // Radius 10 gives int(6) + 3 = 9 flowers. Any radius under 1.67 gives the minimum of 3.
    const int count = int(radius * 0.6) + 3;
    for (int i = 0; i < count; ++i) {
        // Vertical spread is halved so the patch lies flat on the ground.
        const Point p = centre + Point{random.Range(-radius, radius), random.Range(-radius, radius) * 0.5};
        svg.Line(p, p + Point{0, 3}, palette::kGrassDark, 1.2);
        svg.Path(CirclePath(p, 1.9), Paint::Fill(kFlowerColours[random.Below(5)]));
        svg.Path(CirclePath(p, 0.7), Paint::Fill(palette::kYellow.Shaded(0.2)));
    }
}

void GrassTuft(Svg& svg, Point ground, Colour colour)
{
    PathData tuft;
    // The second MoveTo starts a separate subpath, so the right blade does not join onto the tall
    // middle one.
    tuft.MoveTo(ground + Point{-3, -4}).LineTo(ground).LineTo(ground + Point{0, -6}).MoveTo(ground).LineTo(
        ground + Point{3, -4});
    svg.Path(tuft, Paint::Stroke(colour, 1.3));
}

void Rock(Svg& svg, Point ground, double size)
{
    GroundShadow(svg, ground, size * 0.6);
    // The last point reaches 0.1 size below the ground, so the rock's front sits a little into the
    // grass.
    svg.Shaded(SmoothClosedPath({ground + Point{-size * 0.6, 0}, ground + Point{-size * 0.4, -size * 0.55},
                                 ground + Point{size * 0.2, -size * 0.7}, ground + Point{size * 0.6, -size * 0.2},
                                 ground + Point{size * 0.45, size * 0.1}}),
               palette::kStone, size * 0.15, size * 0.08, 2);
}

void LampPost(Svg& svg, Point ground)
{
    GroundShadow(svg, ground, 6);
    svg.Path(RoundRectPath(ground.x - 4, ground.y - 5, 8, 5, 1.5), Paint::Outlined(Colour::Hex("#3f4a52"), 1.6));
    // A thick dark line under a thinner grey one gives the pole an outline. FenceRail and FlagPole
    // use the same pair of lines.
    svg.Line(ground + Point{0, -4}, ground + Point{0, -58}, palette::kOutline, 5);
    svg.Line(ground + Point{0, -4}, ground + Point{0, -58}, Colour::Hex("#4d5a63"), 2.5);
    // The lamp's glass spans 60 to 70 above the ground, and the cap rises to 76.
    svg.Path(PolygonPath({ground + Point{-7, -60}, ground + Point{7, -60}, ground + Point{4, -70}, ground + Point{-4, -70}}),
             Paint::Outlined(palette::kYellow.Lit(0.4), 1.6));
    svg.Path(PolygonPath({ground + Point{-8, -70}, ground + Point{8, -70}, ground + Point{0, -76}}),
             Paint::Outlined(Colour::Hex("#4d5a63"), 1.6));
}

void HayBale(Svg& svg, Point ground)
{
    GroundShadow(svg, ground, 14);
    const Colour hay = Colour::Hex("#e8c46a");
    svg.Shaded(RoundRectPath(ground.x - 14, ground.y - 16, 28, 16, 5), hay, 2.5, 1.5);
    // Two bands, 6 either side of centre, cross the 28 by 16 bale.
    for (double x : {-6.0, 6.0})
        svg.Line(ground + Point{x, -16}, ground + Point{x, 0}, hay.Shaded(0.35), 1.4);
}

void Bench(Svg& svg, Point ground)
{
    GroundShadow(svg, ground, 14);
    for (double x : {-10.0, 10.0})
        svg.Line(ground + Point{x, 0}, ground + Point{x, -9}, palette::kOutline, 2.5);
    // The seat spans 8 to 12 above the ground, and the back spans 16 to 21.
    svg.Path(RoundRectPath(ground.x - 14, ground.y - 12, 28, 4, 1.5), Paint::Outlined(palette::kWood, 1.5));
    svg.Path(RoundRectPath(ground.x - 14, ground.y - 21, 28, 5, 1.5), Paint::Outlined(palette::kWood.Lit(0.15), 1.5));
}

void FencePost(Svg& svg, Point ground)
{
    // The post runs from 14 above the ground to 1 below it.
    svg.Path(RoundRectPath(ground.x - 2, ground.y - 14, 4, 15, 1), Paint::Outlined(palette::kCream, 1.4));
}

void FenceRail(Svg& svg, Point a, Point b)
{
    // Rails sit 11 and 6 above the two points, below a post's top at 14.
    for (double h : {-11.0, -6.0}) {
        svg.Line(a + Point{0, h}, b + Point{0, h}, palette::kOutline, 3.4);
        svg.Line(a + Point{0, h}, b + Point{0, h}, palette::kCream, 1.6);
    }
}

void FlagPole(Svg& svg, Point ground, Colour colour)
{
    GroundShadow(svg, ground, 4);
    svg.Line(ground, ground + Point{0, -70}, palette::kOutline, 4);
    svg.Line(ground, ground + Point{0, -70}, palette::kWhite.Shaded(0.1), 2);
    PathData flag;
    const Point top = ground + Point{1, -69};
    // The flag hangs from just under the pole's top. It is 24 wide, bulges in two curves and
    // closes back at the pole 14 lower.
    flag.MoveTo(top).QuadTo(top + Point{12, -3}, top + Point{24, 3}).QuadTo(top + Point{12, 8}, top + Point{0, 14});
    svg.Path(flag.Close(), Paint::Outlined(colour, 1.6));
    svg.Path(CirclePath(ground + Point{0, -72}, 2.5), Paint::Outlined(palette::kYellow, 1.2));
}

void DistantTent(Svg& svg, Point ground, double size, Colour colour)
{
    const double half = size * 0.5;
    const Point top = ground + Point{0, -size * 0.95};
    svg.Path(PolygonPath({ground + Point{-half, 0}, ground + Point{half, 0}, ground + Point{half, -size * 0.45},
                          top, ground + Point{-half, -size * 0.45}}),
             Paint::Outlined(palette::kWhite, 2));
    // Four strips, each a quarter of the size wide. Only strips 0 and 2 are filled, so the white
    // wall shows between them.
    for (int i = 0; i < 4; ++i) {
        const double x0 = -half + i * size / 4;
        if (i % 2 == 0)
            svg.Path(PolygonPath({ground + Point{x0, 0}, ground + Point{x0 + size / 4, 0},
                                  ground + Point{x0 + size / 4, -size * 0.45}, ground + Point{x0, -size * 0.45}}),
                     Paint::Fill(colour));
    }
    // The roof overhangs the walls by 3 on each side and peaks at 0.95 size.
    svg.Path(PolygonPath({ground + Point{-half - 3, -size * 0.45}, ground + Point{half + 3, -size * 0.45}, top}),
             Paint::Outlined(colour, 2));
    svg.Line(top, top + Point{0, -size * 0.3}, palette::kOutline, 2);
    svg.Path(PolygonPath({top + Point{0, -size * 0.3}, top + Point{size * 0.22, -size * 0.25}, top + Point{0, -size * 0.2}}),
             Paint::Outlined(palette::kYellow, 1.4));
    // The wall outline is stroked again because the stripe fills covered its first outline.
    svg.Path(PolygonPath({ground + Point{-half, 0}, ground + Point{half, 0}, ground + Point{half, -size * 0.45},
                          top, ground + Point{-half, -size * 0.45}}),
             Paint::Stroke(palette::kOutline, 2));
}

void Barn(Svg& svg, Point ground, double size)
{
    GroundShadow(svg, ground, size * 0.6);
    const double w = size * 0.5;
    const Colour red = palette::kRed.Shaded(0.12);
    svg.Path(PolygonPath({ground + Point{-w, 0}, ground + Point{w, 0}, ground + Point{w, -size * 0.5},
                          ground + Point{0, -size * 0.85}, ground + Point{-w, -size * 0.5}}),
             Paint::Outlined(red, 2));
    // A white chevron over the gable: its outer edge runs 0.48 to 0.88 size, its inner point sits
    // at 0.78.
    svg.Path(PolygonPath({ground + Point{-w - 4, -size * 0.48}, ground + Point{0, -size * 0.88},
                          ground + Point{w + 4, -size * 0.48}, ground + Point{0, -size * 0.78}}),
             Paint::Outlined(palette::kWhite, 2));
    svg.Path(RoundRectPath(ground.x - size * 0.16, ground.y - size * 0.36, size * 0.32, size * 0.36, 1),
             Paint::Outlined(palette::kWhite, 2));
    // Two lines from corner to corner cross the door, which is 0.32 size wide and 0.36 size tall.
    svg.Line(ground + Point{-size * 0.16, -size * 0.36}, ground + Point{size * 0.16, 0}, palette::kOutline, 1.6);
    svg.Line(ground + Point{size * 0.16, -size * 0.36}, ground + Point{-size * 0.16, 0}, palette::kOutline, 1.6);
}

void Windmill(Svg& svg, Point ground, double size)
{
    GroundShadow(svg, ground, size * 0.3);
    // The tower narrows from 0.4 size wide at the ground to 0.24 size at 0.7 size up. The red cap
    // rises to 0.86 size.
    svg.Path(PolygonPath({ground + Point{-size * 0.2, 0}, ground + Point{size * 0.2, 0},
                          ground + Point{size * 0.12, -size * 0.7}, ground + Point{-size * 0.12, -size * 0.7}}),
             Paint::Outlined(palette::kCream, 2));
    svg.Path(PolygonPath({ground + Point{-size * 0.15, -size * 0.7}, ground + Point{size * 0.15, -size * 0.7},
                          ground + Point{0, -size * 0.86}}),
             Paint::Outlined(palette::kRed.Shaded(0.1), 2));
    const Point hub = ground + Point{0, -size * 0.68};
    for (int i = 0; i < 4; ++i) {
        // The angles π/4 + i·π/2 set the four sails in an X. Each sail is widened along the
        // perpendicular side vector: 0.3 of it near the hub and its full width at the tip.
        const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
        const Point tip = hub + Point{std::cos(a), std::sin(a)} * (size * 0.55);
        const Point side = Point{-std::sin(a), std::cos(a)} * (size * 0.08);
        svg.Path(PolygonPath({hub + side * 0.3, tip + side, tip, hub}), Paint::Outlined(palette::kWhite, 1.6));
    }
    // The hub is drawn last so it covers the sails' roots.
    svg.Path(CirclePath(hub, 3), Paint::Outlined(palette::kWoodDark, 1.4));
}
