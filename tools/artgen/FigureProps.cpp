/*
 * Builds the things a posed figure holds or plays, each as a FigureProp: a depth, plus a lambda
 * that draws it through the FigureFrame it is given. Points are worked out in the figure's own
 * frame from the hands and elbows in FigureHands, or from fixed body points, and are captured by
 * the lambdas. Some props take their depth from FigureFrame::Depth of a point, so their order
 * against the body follows the heading; others use a fixed number. Several props draw their small
 * details as screen-space offsets from one projected point, so those details do not turn with the
 * figure. The cart and the crates are built with DrawTurnedBox, which does turn with the figure.
 */
#include "tools/artgen/FigureProps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const Colour kKraft = Colour::Hex("#d9b27c");
const Colour kBrass = Colour::Hex("#f2c230");
const Colour kSack = Colour::Hex("#7d8f6a");
const Colour kIron = Colour::Hex("#8d8f94");

BodyPoint Add(BodyPoint a, BodyPoint b)
{
    return {a.side + b.side, a.forward + b.forward, a.up + b.up};
}

BodyPoint Scale(BodyPoint a, double k)
{
    return {a.side * k, a.forward * k, a.up * k};
}

BodyPoint Sub(BodyPoint a, BodyPoint b)
{
    return {a.side - b.side, a.forward - b.forward, a.up - b.up};
}

BodyPoint Unit(BodyPoint a)
{
    const double length = std::sqrt(a.side * a.side + a.forward * a.forward + a.up * a.up);
    // A zero-length vector falls back to pointing straight down. So a tool whose hand and elbow
    // coincide hangs downward instead of dividing by zero.
    return length < 1e-6 ? BodyPoint{0, 0, -1} : Scale(a, 1 / length);
}

BodyPoint Middle(BodyPoint a, BodyPoint b)
{
    return Scale(Add(a, b), 0.5);
}

// A wheel standing upright beside the cart, facing sideways.
void Wheel(Svg& svg, const FigureFrame& frame, BodyPoint centre, double r)
{
    // The 24 rim points lie in the plane of forward and up at a fixed side offset, so the wheel
    // foreshortens as the heading turns. The hub dot is drawn over the rim.
    std::vector<Point> rim;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * std::numbers::pi * i / 24;
        rim.push_back(frame.Project({centre.side, centre.forward + r * std::cos(a), centre.up + r * std::sin(a)}));
    }
    svg.Path(PolygonPath(rim), Paint::Outlined(palette::kWoodDark, 1.6));
    svg.Path(CirclePath(frame.Project(centre), 1.2), Paint::Fill(palette::kOutline));
}

} // namespace

// c is the box's centre and h its half-size along side, forward and up. corner(s, f, u) with ±1
// picks a corner; for example, corner(1, -1, 1) is the right, rear, top one. Since every corner
// goes through Project, the box turns with the figure.
void DrawTurnedBox(Svg& svg, const FigureFrame& frame, BodyPoint c, BodyPoint h, Colour colour, Colour top)
{
    auto corner = [&](double s, double f, double u) {
        return frame.Project({c.side + s * h.side, c.forward + f * h.forward, c.up + u * h.up});
    };
    struct Face {
        double s, f;
    };
    // The four upright faces by their outward direction in the figure's frame.
    std::vector<Face> faces = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<std::pair<double, Face>> shown;
    for (const Face& face : faces) {
        // A face is drawn only when its outward ground direction has a screen y part above 0.01.
        // Opposite faces give opposite signs, so at most two faces pass, and faces seen edge-on
        // are skipped.
        const double towardViewer = face.s * frame.Right().y + face.f * frame.Forward().y;
        if (towardViewer > 0.01)
            shown.push_back({towardViewer, face});
    }
    for (const auto& [toward, face] : shown) {
        std::vector<Point> quad;
        if (face.s != 0)
            quad = {corner(face.s, -1, -1), corner(face.s, 1, -1), corner(face.s, 1, 1), corner(face.s, -1, 1)};
        else
            quad = {corner(-1, face.f, -1), corner(1, face.f, -1), corner(1, face.f, 1), corner(-1, face.f, 1)};
        // Faces whose outward direction points left on the screen keep the base colour; the others
        // are darkened by 0.3.
        const double leftward = -(face.s * frame.Right().x + face.f * frame.Forward().x);
        const Colour tone = leftward > 0 ? colour : colour.Shaded(0.3);
        svg.Path(PolygonPath(quad), Paint::Outlined(tone, 1.6));
    }
    // The top is drawn last and always, so it covers the upper edges of the side faces.
    svg.Path(PolygonPath({corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)}),
             Paint::Outlined(top, 1.6));
}

FigureProp ShoppingBag(const FigureHands& hands, Colour stripe)
{
    // The bag hangs from hand[0]. Its top is 1.5 pixels below the projected hand, and it is a 9 by
    // 10 pixel shape centred on the hand in screen space.
    const BodyPoint hand = hands.hand[0];
    return {0, [hand, stripe](Svg& svg, const FigureFrame& frame) {
                const Point top = frame.Project(hand) + Point{0, 1.5};
                svg.Path(RoundRectPath(top.x - 4.5, top.y, 9, 10, 1.2), Paint::Outlined(kKraft, 1.6));
                svg.Path(RoundRectPath(top.x - 4.5, top.y + 4, 9, 2.5, 0), Paint::Fill(stripe));
                // The outline is stroked again after the stripe, so the stripe does not cover the
                // bag's border.
                svg.Path(RoundRectPath(top.x - 4.5, top.y, 9, 10, 1.2), Paint::Stroke(palette::kOutline, 1.6));
            }};
}

std::vector<FigureProp> HandCart(const FigureFrame& frame, const FigureHands& hands, int crates)
{
    // The bed spans forward 11 to 23 and up 7.5 to 13.5. The wheel hubs at up 4.5 with radius 4.5
    // therefore touch the ground at up 0.
    const BodyPoint bed{0, 17, 10.5};
    const BodyPoint half{7, 6, 3};
    std::vector<FigureProp> props;
    const double cartDepth = frame.Depth(bed);
    // Sitting 0.1 below the bed's own depth puts the cart just before anything at that depth. The
    // lambda keeps a copy of frame for its depth tests and draws through f.
    props.push_back({cartDepth - 0.1, [=](Svg& svg, const FigureFrame& f) {
                         for (double side : {-1.0, 1.0}) {
                             const BodyPoint hub{side * 8.2, 17, 4.5};
                             // Hubs farther from the viewer than the bed are drawn before the box,
                             // and nearer hubs after it, so each wheel is covered correctly.
                             if (frame.Depth(hub) < cartDepth)
                                 Wheel(svg, f, hub, 4.5);
                         }
                         DrawTurnedBox(svg, f, bed, half, palette::kWood, palette::kWood.Lit(0.25));
                         // Goods in crates: each crate a box with a coloured top.
                         static const Colour kGoods[] = {palette::kRed, palette::kYellow, palette::kOrange};
                         static const BodyPoint kPlaces[] = {{-3, 17, 16.5}, {3.2, 17, 16.5}, {0, 17, 22.5}};
                         // Only the first `crates` places are drawn. Each crate's half height of 3
                         // puts the lower two with their bottoms at 13.5, on the bed's top. The
                         // third sits at 19.5, on top of them.
                         for (int i = 0; i < crates; ++i)
                             DrawTurnedBox(svg, f, kPlaces[i], {3, 3.6, 3}, palette::kWood.Lit(0.15), kGoods[i]);
                         for (double side : {-1.0, 1.0}) {
                             const BodyPoint hub{side * 8.2, 17, 4.5};
                             if (frame.Depth(hub) >= cartDepth)
                                 Wheel(svg, f, hub, 4.5);
                         }
                     }});
    for (int side = 0; side < 2; ++side) {
        const BodyPoint grip = hands.hand[side];
        // Each handle runs from the grip to the cart's rear top edge (forward 11, up 13.5), at 0.9
        // of the grip's side offset so the handles splay slightly.
        const BodyPoint end{grip.side * 0.9, bed.forward - half.forward, bed.up + half.up};
        // Sitting 0.05 below the grip's depth draws the handle just before anything at the grip's
        // own depth.
        props.push_back({frame.Depth(grip) - 0.05, [=](Svg& svg, const FigureFrame& f) {
                             // A wide dark line under a narrower wood line gives an outlined
                             // stick. The same pair is used for other handles and sticks in this
                             // file.
                             svg.Line(f.Project(grip), f.Project(end), palette::kOutline, 3.4);
                             svg.Line(f.Project(grip), f.Project(end), palette::kWoodDark, 1.6);
                         }});
    }
    return props;
}

std::vector<FigureProp> JanitorKit(const FigureFrame& frame, const FigureHands& hands, bool fullSack)
{
    std::vector<FigureProp> props;
    const BodyPoint hand = hands.hand[0];
    // The broom shaft runs from 7 pixels above hand[0] down to 15 pixels below it, with the foot 4
    // pixels farther forward than the hand. The top is 2.5 pixels behind it.
    const BodyPoint top = Add(hand, {1.0, -2.5, 7});
    const BodyPoint foot = Add(hand, {1.5, 4, -15});
    props.push_back({frame.Depth(hand) + 0.05, [=](Svg& svg, const FigureFrame& f) {
                         svg.Line(f.Project(top), f.Project(foot), palette::kOutline, 3.4);
                         svg.Line(f.Project(top), f.Project(foot), palette::kWood, 1.6);
                         const Point b = f.Project(foot);
                         PathData bristles;
                         // The bristles form a screen-space trapezoid at the broom's foot, 8
                         // pixels wide at the top and 10 at the bottom.
                         bristles.MoveTo(b + Point{-4, -1}).LineTo(b + Point{4, -1}).LineTo(b + Point{5, 4}).LineTo(
                             b + Point{-5, 4});
                         svg.Path(bristles.Close(), Paint::Outlined(palette::kYellow.Shaded(0.15), 1.5));
                     }});
    if (fullSack) {
        // The full sack sits at a fixed point behind the body (forward -6.5) at shoulder height,
        // so its depth sorts it against the back.
        const BodyPoint sack{0, -6.5, 34};
        props.push_back({frame.Depth(sack), [=](Svg& svg, const FigureFrame& f) {
                             const Point c = f.Project(sack);
                             svg.Shaded(SmoothClosedPath({c + Point{-8, -4}, c + Point{-3, -11}, c + Point{0, -12},
                                                          c + Point{4, -10}, c + Point{9, -3}, c + Point{8, 7},
                                                          c + Point{0, 9}, c + Point{-8, 6}}),
                                        kSack, 2.5, 1.5);
                             svg.Path(CirclePath(c + Point{0, -11}, 1.8), Paint::Outlined(kSack.Shaded(0.2), 1.4));
                         }});
    } else {
        // Without the full sack, a small bag hangs 3 pixels below hand[1].
        const BodyPoint other = hands.hand[1];
        props.push_back({frame.Depth(other) + 0.05, [=](Svg& svg, const FigureFrame& f) {
                             const Point c = f.Project(other) + Point{0, 3};
                             svg.Shaded(SmoothClosedPath({c + Point{-3, -3}, c + Point{3, -3}, c + Point{4, 5},
                                                          c + Point{-4, 5}}),
                                        kSack, 1.2, 0.8, 1.6);
                         }});
    }
    return props;
}

FigureProp Mallet(const FigureHands& hands)
{
    // The grip is the midpoint of both hands. The handle's direction runs from the midpoint of the
    // elbows through the grip, and the head sits 11 pixels beyond the grip.
    const BodyPoint grip = Middle(hands.hand[0], hands.hand[1]);
    const BodyPoint along = Unit(Sub(grip, Middle(hands.elbow[0], hands.elbow[1])));
    const BodyPoint head = Add(grip, Scale(along, 11));
    // The mallet uses a fixed depth of 0.7 rather than one taken from the frame.
    return {0.7, [=](Svg& svg, const FigureFrame& f) {
                const Point a = f.Project(Add(grip, Scale(along, -2)));
                const Point b = f.Project(head);
                svg.Line(a, b, palette::kOutline, 3.6);
                svg.Line(a, b, palette::kWood, 1.8);
                const Point d = b - a;
                // across is the projected handle direction turned a quarter turn and scaled to 5.5
                // pixels. For example, d = (0, -10) gives (5.5, 0), so the head is a capsule 11
                // pixels long across the handle. The 0.01 floor avoids dividing by zero when the
                // handle projects to a point.
                const double length = std::max(0.01, d.Length());
                const Point across = Point{-d.y, d.x} * (5.5 / length);
                svg.Path(CapsulePath(b - across, b + across, 3.4), Paint::Outlined(palette::kWoodDark, 1.6));
            }};
}

std::vector<FigureProp> HammerAndBoard(const FigureHands& hands)
{
    const BodyPoint grip = hands.hand[0];
    // The hammer extends 7 pixels beyond hand[0] along the line from its elbow to the hand.
    const BodyPoint along = Unit(Sub(grip, hands.elbow[0]));
    const BodyPoint head = Add(grip, Scale(along, 7));
    const BodyPoint hold = hands.hand[1];
    // The board at 0.65 comes before the hammer at 0.7, so the hammer draws over the board.
    return {
        {0.65, [=](Svg& svg, const FigureFrame& f) {
             const Point c = f.Project(hold);
             svg.Path(PolygonPath({c + Point{-10, -1}, c + Point{8, -4}, c + Point{9, 0}, c + Point{-9, 3}}),
                      Paint::Outlined(palette::kWood.Lit(0.2), 1.5));
         }},
        {0.7, [=](Svg& svg, const FigureFrame& f) {
             const Point a = f.Project(grip);
             const Point b = f.Project(head);
             svg.Line(a, b, palette::kOutline, 3.2);
             svg.Line(a, b, palette::kWood, 1.5);
             const Point d = b - a;
             const double length = std::max(0.01, d.Length());
             // The same quarter-turn method as the mallet, with a 3-pixel half-length for the iron
             // head.
             const Point across = Point{-d.y, d.x} * (3.0 / length);
             svg.Path(CapsulePath(b - across, b + across, 1.8), Paint::Outlined(kIron, 1.4));
         }},
    };
}

FigureProp Treat(const FigureHands& hands, Colour colour)
{
    const BodyPoint hand = hands.hand[0];
    // A cone pointing down sits at hand[0], with a scoop of the given colour 5 pixels above the
    // hand.
    return {0.75, [=](Svg& svg, const FigureFrame& f) {
                const Point c = f.Project(hand);
                svg.Path(PolygonPath({c + Point{-3, -3}, c + Point{3, -3}, c + Point{0, 4}}),
                         Paint::Outlined(kKraft, 1.4));
                svg.Path(CirclePath(c + Point{0, -5}, 3.4), Paint::Outlined(colour, 1.4));
            }};
}

FigureProp Jug(const FigureHands& hands)
{
    // The jug is centred between both hands.
    const BodyPoint at = Middle(hands.hand[0], hands.hand[1]);
    return {0.75, [=](Svg& svg, const FigureFrame& f) {
                const Point c = f.Project(at);
                svg.Shaded(RoundRectPath(c.x - 5, c.y - 8, 10, 12, 3), palette::kBlue.Lit(0.35), 1.5, 1.0, 1.6);
                svg.Path(RoundRectPath(c.x - 4, c.y - 4, 8, 6, 2), Paint::Fill(palette::kYellow));
                // The outline is stroked last, so the yellow panel does not cover the body's
                // border.
                svg.Path(RoundRectPath(c.x - 5, c.y - 8, 10, 12, 3), Paint::Stroke(palette::kOutline, 1.6));
            }};
}

std::vector<FigureProp> Clipboard(const FigureHands& hands)
{
    // The board is held in hand[1] and the pencil in hand[0]. The pencil at 0.72 draws just after
    // the board at 0.7.
    const BodyPoint board = hands.hand[1];
    const BodyPoint pencil = hands.hand[0];
    return {
        {0.7, [=](Svg& svg, const FigureFrame& f) {
             const Point c = f.Project(board);
             svg.Path(RoundRectPath(c.x - 5, c.y - 8, 10, 12, 1.5), Paint::Outlined(palette::kWood, 1.5));
             svg.Path(RoundRectPath(c.x - 3.5, c.y - 6, 7, 9, 0.5), Paint::Fill(palette::kWhite));
             svg.Line(c + Point{-2, -3}, c + Point{2, -3}, palette::kStone, 1);
             svg.Line(c + Point{-2, 0}, c + Point{2, 0}, palette::kStone, 1);
         }},
        {0.72, [=](Svg& svg, const FigureFrame& f) {
             const Point c = f.Project(pencil);
             svg.Line(c + Point{-1, 2}, c + Point{2, -4}, palette::kOutline, 2.6);
             svg.Line(c + Point{-1, 2}, c + Point{2, -4}, palette::kYellow, 1.2);
         }},
    };
}

std::vector<FigureProp> Drum(const FigureFrame& frame, const FigureHands& hands)
{
    // The drum sits at a fixed body point in front of the chest (forward 9, up 22), whatever the
    // hands do.
    const BodyPoint centre{0, 9, 22};
    std::vector<FigureProp> props;
    props.push_back({frame.Depth(centre), [=](Svg& svg, const FigureFrame& f) {
                         const Point c = f.Project(centre);
                         svg.Shaded(RoundRectPath(c.x - 10, c.y - 8, 20, 16, 4), palette::kRed, 2, 1);
                         svg.Path(RoundRectPath(c.x - 10, c.y - 8, 20, 3, 1.5), Paint::Outlined(palette::kCream, 1.2));
                         svg.Path(RoundRectPath(c.x - 10, c.y + 5, 20, 3, 1.5), Paint::Outlined(palette::kCream, 1.2));
                         svg.Path(EllipsePath(c + Point{0, -8}, 10, 3), Paint::Outlined(palette::kCream.Lit(0.4), 1.4));
                     }});
    for (int side = 0; side < 2; ++side) {
        const BodyPoint grip = hands.hand[side];
        // Each stick extends 8 pixels beyond its hand along the line from its elbow.
        const BodyPoint tip = Add(grip, Scale(Unit(Sub(grip, hands.elbow[side])), 8));
        // The sticks sit 0.1 above the drum's depth, so they draw over it.
        props.push_back({frame.Depth(centre) + 0.1, [=](Svg& svg, const FigureFrame& f) {
                             svg.Line(f.Project(grip), f.Project(tip), palette::kOutline, 2.6);
                             svg.Line(f.Project(grip), f.Project(tip), palette::kWood.Lit(0.3), 1.2);
                         }});
    }
    return props;
}

FigureProp Trumpet(const FigureFrame& frame)
{
    // The trumpet is a straight tube from near the mouth (forward 8, up 43) to a bell 11 pixels
    // farther forward.
    const BodyPoint mouth{0, 8, 43};
    const BodyPoint bell{0, 19, 42};
    // Adding 1 to the bell's depth draws the trumpet after most of what lies near that depth.
    return {frame.Depth(bell) + 1, [=](Svg& svg, const FigureFrame& f) {
                const Point a = f.Project(mouth);
                const Point b = f.Project(bell);
                svg.Line(a, b, palette::kOutline, 3.4);
                svg.Line(a, b, kBrass, 1.8);
                svg.Path(CirclePath(b, 3.6), Paint::Outlined(kBrass.Lit(0.2), 1.6));
            }};
}

FigureProp Tuba(const FigureFrame& frame)
{
    // The tuba's coil is fixed in front of the chest. It sits 0.8 above the coil's depth.
    const BodyPoint coil{0, 7, 26};
    return {frame.Depth(coil) + 0.8, [=](Svg& svg, const FigureFrame& f) {
                const Point c = f.Project(coil);
                svg.Path(CirclePath(c, 7.5), Paint::Outlined(kBrass, 2));
                svg.Path(CirclePath(c, 3.5), Paint::Outlined(kBrass.Shaded(0.25), 1.6));
                // The bell is a screen-space offset of 7 left and 17 up from the coil, so it does
                // not turn with the heading.
                const Point bell = c + Point{-7, -17};
                svg.Line(c + Point{-4, -5}, bell + Point{2, 4}, palette::kOutline, 5);
                svg.Line(c + Point{-4, -5}, bell + Point{2, 4}, kBrass, 3);
                svg.Path(EllipsePath(bell, 6.5, 4.5), Paint::Outlined(kBrass.Lit(0.25), 1.8));
                svg.Path(EllipsePath(bell, 3.5, 2.2), Paint::Fill(kBrass.Shaded(0.4)));
            }};
}
