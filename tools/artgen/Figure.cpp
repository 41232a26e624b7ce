/*
 * Draws a cartoon person into an SVG from its looks and a pose by projecting body-space points
 * (side, forward, up) onto the screen. FigureFrame turns a heading into forward and right
 * directions and flattens the ground plane to half height. Its Depth, the screen-down part of a
 * point, orders the drawing: parts sorted by rising depth paint from back to front. DrawFigure
 * builds a FigureDrawing, passes its frame and hand positions to the caller's prop callback, then
 * draws the shadow, far props and legs, followed by torso, head, back hair, arms and near props
 * interleaved by depth. FigureDrawing keeps references to the looks and the pose, so both must
 * outlive it.
 */
#include "tools/artgen/Figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Shapes.h"

namespace {

// Proportions, in pixels: about 56 tall, the head a quarter of it.
constexpr double kFootHeight = 2.0;
constexpr double kThigh = 9.5;
constexpr double kShin = 9.0;
// 20.5: the hip sits this high when both legs hang straight, and BodyUp lowers the body from there
// when the legs bend.
constexpr double kHipHeight = kFootHeight + kThigh + kShin;
constexpr double kHipSpacing = 3.8;
constexpr double kTorso = 14.0;
constexpr double kShoulderWidth = 8.0;
constexpr double kUpperArm = 9.0;
constexpr double kForearm = 8.0;
constexpr double kHeadRadius = 9.2;
constexpr double kHeadAboveShoulders = 10.5;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Heading 0 points right on the screen and 90 points down the screen, toward the viewer, because
// screen y grows downward.
Point Direction(double headingDegrees)
{
    return {std::cos(Radians(headingDegrees)), std::sin(Radians(headingDegrees))};
}

// Half the screen width of a body section that is `across` wide sideways
// and `deep` front to back, seen from the figure's heading.
double SectionHalfWidth(const FigureFrame& frame, double across, double deep)
{
    // Facing the viewer, Right().x is ±1 and Forward().x is 0, so the result is `across`; in
    // profile it is `deep`, and in between the two blend like the width of an ellipse.
    return std::hypot(across * frame.Right().x, deep * frame.Forward().x);
}

// One drawing step and the depth it is sorted by; a larger depth is nearer the viewer and paints
// later.
struct Part {
    double depth;
    std::function<void(Svg&)> draw;
};

// A limb: a capsule in its colour, shaded on its lower right, outlined.
void Limb(Svg& svg, Point a, Point b, double r, Colour colour)
{
    svg.Path(CapsulePath(a, b, r), Paint::Outlined(colour.Shaded(0.28)));
    const Point inset{-0.55, -0.55};
    // The inner capsule is shifted up-left and made 0.95 thinner, so it covers all but a
    // lower-right rim of the darker outlined capsule, matching light from the top left.
    svg.Path(CapsulePath(a + inset, b + inset, r - 0.95), Paint::Fill(colour));
}

class FigureDrawing {
public:
    FigureDrawing(const FigureLooks& looks, const FigurePose& pose, Point ground)
        : mLooks(looks), mPose(pose), mFrame(ground, pose.heading, BodyUp(pose)),
          mHeadFrame(ground, pose.heading + pose.headTurn, BodyUp(pose))
    {
    }

    // Lowers the body so the foot of the lower-reaching leg rests on the ground. With straight
    // legs the drop is 18.5 and the result is just bob; with thigh 30 and knee 30 the drop is
    // about 17.23 and the result about -1.27.
    static double BodyUp(const FigurePose& pose)
    {
        double drop = 0;
        for (int side = 0; side < 2; ++side)
            drop = std::max(drop, kThigh * std::cos(Radians(pose.thigh[side])) +
                                      kShin * std::cos(Radians(pose.thigh[side] - pose.knee[side])));
        return drop + kFootHeight - kHipHeight + pose.bob;
    }

    const FigureFrame& Frame() const { return mFrame; }

    FigureHands Hands() const
    {
        FigureHands hands;
        for (int side = 0; side < 2; ++side) {
            hands.hand[side] = ArmJoints(side).hand;
            hands.elbow[side] = ArmJoints(side).elbow;
        }
        return hands;
    }

    void Draw(Svg& svg, std::vector<FigureProp> props)
    {
        const Point ground = mFrame.Project({0, 0, 0});
        svg.Path(EllipsePath(ground, 12.5, 4.6), Paint::Fill(Colour{0, 0, 0}, 0.25));

        // What is held well behind the figure goes under its legs too.
        std::vector<FigureProp> behind;
        // Props deeper than -3 are moved into `behind` before being erased, so they are drawn only
        // here, under the legs, and not again among the parts.
        std::erase_if(props, [&behind](FigureProp& prop) {
            if (prop.depth >= -3)
                return false;
            behind.push_back(std::move(prop));
            return true;
        });
        std::stable_sort(behind.begin(), behind.end(),
                         [](const FigureProp& a, const FigureProp& b) { return a.depth < b.depth; });
        for (const FigureProp& prop : behind)
            prop.draw(svg, mFrame);

        // The legs are ordered only against each other, by hip depth, and always paint under the
        // torso, head, arms and nearer props.
        std::vector<Part> legs;
        for (int side = 0; side < 2; ++side)
            legs.push_back({mFrame.Depth({SideSign(side) * kHipSpacing, 0, 0}), [this, side](Svg& s) { Leg(s, side); }});
        std::stable_sort(legs.begin(), legs.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
        for (const Part& leg : legs)
            leg.draw(svg);

        std::vector<Part> parts;
        // The torso's 0 and the head's 0.5 are fixed depths; stable_sort keeps insertion order
        // among equal depths, so a part added later paints over an earlier part of the same depth.
        parts.push_back({0.0, [this](Svg& s) { Torso(s); }});
        parts.push_back({0.5, [this](Svg& s) { Head(s); }});
        if (HasBackHair())
            parts.push_back({mHeadFrame.Depth({0, -5, 0}) - 0.2, [this](Svg& s) { BackHair(s); }});
        for (int side = 0; side < 2; ++side) {
            const ArmPoints arm = ArmJoints(side);
            double depth = mFrame.Depth(arm.elbow);
            // An arm in front of the chest is drawn over it however the
            // figure turns.
            if (arm.hand.forward > 3 && mFrame.Forward().y > -0.2)
                depth = std::max(depth, 0.6);
            parts.push_back({depth, [this, side](Svg& s) { Arm(s, side); }});
        }
        for (FigureProp& prop : props)
            parts.push_back({prop.depth, [this, draw = prop.draw](Svg& s) { draw(s, mFrame); }});
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
        for (const Part& part : parts)
            part.draw(svg);
    }

private:
    struct ArmPoints {
        BodyPoint shoulder, elbow, hand;
    };

    // Side 0 lies along Right(), side 1 is mirrored to the opposite side.
    static double SideSign(int side) { return side == 0 ? 1.0 : -1.0; }

    // HipUp is 20.5 plus BodyUp, which is where the hips are after the legs bend and the body
    // bobs; ShoulderUp adds the torso length of 14.
    double HipUp() const { return kHipHeight + mFrame.BodyUp(); }
    double ShoulderUp() const { return HipUp() + kTorso; }

    // Angles are in degrees: upperArm 0 hangs straight down and positive swings it forward, elbow
    // adds to that for the forearm, and spread tilts the arm outward. upperArm 90 with elbow and
    // spread 0 puts the elbow 9 forward at shoulder height.
    ArmPoints ArmJoints(int side) const
    {
        const double sign = SideSign(side);
        const double spread = Radians(mPose.spread[side]);
        const double upper = Radians(mPose.upperArm[side]);
        const double lower = Radians(mPose.upperArm[side] + mPose.elbow[side]);
        ArmPoints arm;
        arm.shoulder = {sign * kShoulderWidth, mPose.lean, ShoulderUp() - 1.8};
        arm.elbow = {arm.shoulder.side + sign * kUpperArm * std::sin(spread),
                     arm.shoulder.forward + kUpperArm * std::sin(upper) * std::cos(spread),
                     arm.shoulder.up - kUpperArm * std::cos(upper) * std::cos(spread)};
        // The forearm moves outward only half as far as spread alone would take it.
        arm.hand = {arm.elbow.side + sign * kForearm * std::sin(spread) * 0.5,
                    arm.elbow.forward + kForearm * std::sin(lower) * std::cos(spread),
                    arm.elbow.up - kForearm * std::cos(lower) * std::cos(spread)};
        return arm;
    }

    void Leg(Svg& svg, int side) const
    {
        const double sign = SideSign(side);
        const double thigh = Radians(mPose.thigh[side]);
        // The knee angle is subtracted, so a positive knee bends the shin back; thigh 30 with knee
        // 30 leaves the shin vertical.
        const double shin = Radians(mPose.thigh[side] - mPose.knee[side]);
        const BodyPoint hip{sign * kHipSpacing, 0, HipUp()};
        const BodyPoint knee{hip.side, hip.forward + kThigh * std::sin(thigh), hip.up - kThigh * std::cos(thigh)};
        const BodyPoint ankle{hip.side, knee.forward + kShin * std::sin(shin), knee.up - kShin * std::cos(shin)};
        // Shorts or a skirt bare the shin; a skirt also bares the thigh, which the next line
        // colours.
        const Colour lower = mLooks.skirt || mLooks.shorts ? mLooks.skin : mLooks.legs;
        Limb(svg, mFrame.Project(hip), mFrame.Project(knee), 3.3, mLooks.skirt ? mLooks.skin : mLooks.legs);
        Limb(svg, mFrame.Project(knee), mFrame.Project(ankle), 3.0, lower);
        // The heel is kept at least 1.6 up and the toe at least 1.4, so a planted foot stays above
        // the ground line.
        const double footUp = std::max(ankle.up - 0.6, 1.6);
        const BodyPoint heel{ankle.side, ankle.forward - 0.8, footUp};
        const BodyPoint toe{ankle.side, ankle.forward + 3.6, std::max(footUp - 0.3, 1.4)};
        svg.Path(CapsulePath(mFrame.Project(heel), mFrame.Project(toe), 2.3), Paint::Outlined(mLooks.shoes));
    }

    void Torso(Svg& svg) const
    {
        // Half-widths at the hip and at the shoulders, so the torso narrows when seen in profile.
        const double bottomHalf = SectionHalfWidth(mFrame, 6.8, 4.6);
        const double topHalf = SectionHalfWidth(mFrame, kShoulderWidth + 1.0, 4.8);
        // The skirt is drawn before the body so the shirt covers its waist; its hem stays 11.5 up
        // however the legs bend.
        if (mLooks.skirt) {
            const double hemHalf = SectionHalfWidth(mFrame, 9.0, 7.0);
            const Point waist = mFrame.Project({0, 0, HipUp() + 1.5});
            const Point hem = mFrame.Project({0, 0.5, 11.5});
            PathData skirt;
            skirt.MoveTo({waist.x - bottomHalf, waist.y})
                .LineTo({waist.x + bottomHalf, waist.y})
                .LineTo({hem.x + hemHalf, hem.y})
                .QuadTo({hem.x, hem.y + 2.5}, {hem.x - hemHalf, hem.y})
                .Close();
            svg.Shaded(skirt, mLooks.legs, 2, 1);
        }
        const Point bottom = mFrame.Project({0, 0, HipUp() - 0.5});
        const Point top = mFrame.Project({0, mPose.lean, ShoulderUp()});
        PathData body;
        body.MoveTo({bottom.x - bottomHalf, bottom.y})
            .QuadTo({bottom.x, bottom.y + 1.2}, {bottom.x + bottomHalf, bottom.y})
            .LineTo({top.x + topHalf, top.y + 2.5})
            .QuadTo({top.x + topHalf, top.y - 0.8}, {top.x, top.y - 0.8})
            .QuadTo({top.x - topHalf, top.y - 0.8}, {top.x - topHalf, top.y + 2.5})
            .Close();
        svg.Shaded(body, mLooks.shirt, 2.5, 1.5);
        // The apron is skipped when the figure faces mostly away.
        if (mLooks.apron && mFrame.Forward().y > -0.3)
            Apron(svg);
        const Point neck = mFrame.Project({0, mPose.lean, ShoulderUp()});
        svg.Path(CapsulePath(neck + Point{0, 1.5}, neck - Point{0, 2}, 2.4), Paint::Fill(mLooks.skin.Shaded(0.2)));
    }

    void Apron(Svg& svg) const
    {
        const double front = 4.4;
        const std::vector<BodyPoint> corners = {
            {-4.4, front + 0.3, HipUp() - 8}, {4.4, front + 0.3, HipUp() - 8},
            {3.6, front, HipUp() + 9}, {-3.6, front, HipUp() + 9}};
        std::vector<Point> points;
        for (const BodyPoint& corner : corners)
            points.push_back(mFrame.Project({corner.side, corner.forward + mPose.lean * (corner.up - HipUp()) / kTorso,
                                             corner.up}));
        svg.Path(PolygonPath(points), Paint::Outlined(mLooks.apronColour, 1.5));
    }

    void Arm(Svg& svg, int side) const
    {
        const ArmPoints arm = ArmJoints(side);
        const Point shoulder = mFrame.Project(arm.shoulder);
        const Point elbow = mFrame.Project(arm.elbow);
        const Point hand = mFrame.Project(arm.hand);
        Limb(svg, shoulder, elbow, 2.8, mLooks.shirt);
        Limb(svg, elbow, hand, 2.5, mLooks.longSleeves ? mLooks.shirt : mLooks.skin);
        svg.Path(CirclePath(hand, 2.6), Paint::Outlined(mLooks.skin, 1.6));
    }

    Point HeadCentre() const
    {
        // The head is carried 1.25 times as far forward as the shoulders' lean, plus any tilt.
        return mFrame.Project({0, mPose.lean * 1.25 + mPose.headTilt, ShoulderUp() + kHeadAboveShoulders});
    }

    // How much of the face the viewer sees: 1 from the front, 0 from behind.
    double FaceShown() const { return (mHeadFrame.Forward().y + 1) / 2; }

    Point FaceCentre() const
    {
        const Point forward = mHeadFrame.Forward();
        // The face slides up to 5 sideways as the head turns, and sits 0.6 to 3.4 below the head
        // centre, lowest when the head faces the viewer.
        return HeadCentre() + Point{forward.x * 5.0, 2.0 + 1.4 * forward.y};
    }

    Point OnHead(double side, double forward, double up) const
    {
        const Point right = mHeadFrame.Right();
        const Point ahead = mHeadFrame.Forward();
        // The same half-height flattening as FigureFrame::Project, but taken about the head centre
        // in the turned head frame.
        return HeadCentre() + Point{side * right.x + forward * ahead.x, 0.5 * (side * right.y + forward * ahead.y) - up};
    }

    double DepthOnHead(double side, double forward) const
    {
        return side * mHeadFrame.Right().y + forward * mHeadFrame.Forward().y;
    }

    void Head(Svg& svg) const
    {
        const Point centre = HeadCentre();
        // A brim behind the head is drawn first so the head covers it; otherwise HatOnTop draws it
        // last.
        if (BrimBehindHead())
            Brim(svg);
        svg.Shaded(CirclePath(centre, kHeadRadius), mLooks.skin, 2.0, 1.2);
        Face(svg);
        Hair(svg);
        HatOnTop(svg);
    }

    void Face(Svg& svg) const
    {
        for (double sign : {1.0, -1.0}) {
            // How far this eye's side of the face points toward the viewer, taking the eye as 0.37
            // sideways and 0.93 forward. Below -0.05 that eye and its cheek are turned away and
            // are skipped.
            const double facing = sign * 0.37 * mHeadFrame.Right().y + 0.93 * mHeadFrame.Forward().y;
            if (facing < -0.05)
                continue;
            const Point cheek = OnHead(sign * 5.2, 6.8, -2.2);
            svg.Path(EllipsePath(cheek, 1.5, 1.0), Paint::Fill(mLooks.skin.Mix(palette::kRed, 0.45), 0.55));
            svg.Path(EllipsePath(OnHead(sign * 3.0, 8.0, 0.4), 1.15, 1.55), Paint::Fill(palette::kOutline));
        }
        // The smile shows only when the head faces the viewer by more than 0.35.
        if (mHeadFrame.Forward().y > 0.35) {
            const Point mouth = OnHead(0, 8.4, -2.4);
            PathData smile;
            smile.MoveTo(mouth + Point{-1.5, -0.3}).QuadTo(mouth + Point{0, 1.3}, mouth + Point{1.5, -0.3});
            svg.Path(smile, Paint::Stroke(palette::kOutline, 1.0));
        }
    }

    // The hair around the face: a cap of hair a little larger than the
    // head, with the face cut out of it where the viewer sees the face.
    void Hair(Svg& svg) const
    {
        // These hats cover the crown, so only a fringe is drawn.
        if (mLooks.hat == Hat::ChefHat || mLooks.hat == Hat::BandHat)
            return HairUnderHat(svg);
        const Point centre = HeadCentre();
        const Point forward = mHeadFrame.Forward();
        double rx = 9.9;
        double ry = 9.9;
        Point volume = centre + Point{-forward.x * 0.6, -1.3};
        if (mLooks.hairStyle == HairStyle::Bob) {
            rx = 10.5;
            ry = 10.6;
            volume = volume + Point{0, 1.0};
        } else if (mLooks.hairStyle == HairStyle::Curly) {
            rx = 10.6;
            ry = 10.4;
            // Seven curls, 23 degrees apart from 200 to 338, ring the top of the head; they paint
            // before the hair cap, which covers their inner parts.
            for (int i = 0; i < 7; ++i) {
                const double angle = Radians(200 + i * 23.0);
                svg.Path(CirclePath(volume + Point{std::cos(angle) * 9.6, std::sin(angle) * 9.4}, 3.2),
                         Paint::Outlined(mLooks.hair, 1.6));
            }
        }
        const double shown = FaceShown();
        // The face hole shrinks as the head turns away. From the front it is 7 by 7.8. In profile
        // `shown` is 0.5, giving about 4.95 wide but still 7.8 tall. From behind both sizes are 0
        // and the cap is whole.
        const double faceRx = 7.0 * std::sqrt(shown);
        const double faceRy = 7.8 * std::sqrt(std::min(1.0, shown * 2));
        // A bob cuts a face hole only 0.85 as wide, so the hair covers more of the sides.
        const double cutLower = mLooks.hairStyle == HairStyle::Bob ? 0.85 : 1.0;
        const std::vector<Point> hair =
            EllipseMinusEllipse(volume, rx, ry, FaceCentre(), faceRx * cutLower, faceRy);
        // An empty outline, where the face cut leaves no hair, draws nothing.
        if (!hair.empty())
            svg.Shaded(PolygonPath(hair), mLooks.hair, 2.0, 1.2, 1.8);
        if (mLooks.hairStyle == HairStyle::Ponytail || mLooks.hairStyle == HairStyle::Bun)
            return;
    }

    void HairUnderHat(Svg& svg) const
    {
        // Only a fringe shows below a tall hat.
        const Point centre = HeadCentre();
        // A smaller ellipse raised 2.5 with the face cut lowered 1.5 leaves only a strip of hair
        // across the brow and sides.
        std::vector<Point> band = EllipseMinusEllipse(centre + Point{0, -2.5}, 8.8, 6.8, FaceCentre() + Point{0, 1.5},
                                                      6.3 * std::sqrt(FaceShown()), 7.0);
        if (!band.empty())
            svg.Shaded(PolygonPath(band), mLooks.hair, 1.5, 1.0, 1.8);
    }

    bool HasBackHair() const
    {
        return mLooks.hairStyle == HairStyle::Long || mLooks.hairStyle == HairStyle::Ponytail ||
               mLooks.hairStyle == HairStyle::Bun;
    }

    void BackHair(Svg& svg) const
    {
        const Point centre = HeadCentre();
        switch (mLooks.hairStyle) {
        case HairStyle::Long: {
            const double half = SectionHalfWidth(mHeadFrame, 9.2, 6.5);
            // The lower end is placed in the body frame, 6 below the shoulders and 2.5 behind, so
            // long hair hangs with the body while its top follows the head.
            const Point low = mFrame.Project({0, -2.5, ShoulderUp() - 6});
            const double middle = (centre.y + low.y) / 2;
            const std::vector<Point> back = {
                {centre.x - half + 1, centre.y - 3}, {centre.x - half - 0.8, middle}, {low.x - half + 1.5, low.y},
                {low.x, low.y + 2.5},                {low.x + half - 1.5, low.y},     {centre.x + half + 0.8, middle},
                {centre.x + half - 1, centre.y - 3}};
            svg.Shaded(SmoothClosedPath(back), mLooks.hair.Shaded(0.1), 2, 1, 1.8);
            break;
        }
        case HairStyle::Ponytail: {
            const Point tail = OnHead(0, -9.0, -1.5);
            svg.Shaded(EllipsePath(tail + Point{0, 2.5}, 3.4, 5.6), mLooks.hair, 1.5, 1.0, 1.8);
            // A red tie where the ponytail meets the back of the head.
            svg.Path(CirclePath(OnHead(0, -7.5, 1.0), 1.8), Paint::Outlined(palette::kRed, 1.4));
            break;
        }
        case HairStyle::Bun:
            svg.Shaded(CirclePath(OnHead(0, -5.0, 6.5), 4.4), mLooks.hair, 1.5, 1.0, 1.8);
            break;
        default:
            break;
        }
    }

    bool BrimBehindHead() const
    {
        // A cap or band hat brim is drawn before the head only when the head faces away by more
        // than 0.2.
        return (mLooks.hat == Hat::Cap || mLooks.hat == Hat::BandHat) && mHeadFrame.Forward().y < -0.2;
    }

    // A flat ring of the hat in the head's own frame, seen from the
    // viewer: its outline as screen points.
    std::vector<Point> HatDisc(double forward, double up, double across, double deep) const
    {
        // 36 points on an ellipse `across` wide sideways and `deep` front to back in the head
        // frame, at height `up`, flattened by OnHead like the ground plane.
        std::vector<Point> points;
        for (int i = 0; i < 36; ++i) {
            const double angle = 2 * std::numbers::pi * i / 36;
            points.push_back(OnHead(across * std::cos(angle), forward + deep * std::sin(angle), up));
        }
        return points;
    }

    void Brim(Svg& svg) const
    {
        // A band hat's brim sits 5.5 ahead of the head centre, a cap's 6.
        const double forward = mLooks.hat == Hat::BandHat ? 5.5 : 6.0;
        svg.Shaded(SmoothClosedPath(HatDisc(forward, 3.2, 5.4, 4.0)), mLooks.hatColour.Shaded(0.1), 1.2, 0.8, 1.6);
    }

    void Dome(Svg& svg, double rx, double ry, double lift, Colour colour) const
    {
        const Point centre = HeadCentre() + Point{0, -lift};
        PathData dome;
        // An arc from the left edge to the right edge, closed back by a curve that bulges 2.4
        // lower at the middle.
        dome.MoveTo({centre.x - rx, centre.y})
            .ArcTo(rx, ry, false, true, {centre.x + rx, centre.y})
            .QuadTo({centre.x, centre.y + 2.4}, {centre.x - rx, centre.y})
            .Close();
        svg.Shaded(dome, colour, 2.0, 1.2, 1.8);
    }

    void HatOnTop(Svg& svg) const
    {
        const Point centre = HeadCentre();
        switch (mLooks.hat) {
        case Hat::None:
            break;
        case Hat::Cap:
            // The crown is drawn first, then the brim, unless Head already drew the brim behind
            // the head.
            Dome(svg, 9.0, 8.2, 1.6, mLooks.hatColour);
            if (!BrimBehindHead())
                Brim(svg);
            break;
        case Hat::SunHat: {
            // The wide brim disc is drawn before the crown, which covers its middle.
            svg.Shaded(SmoothClosedPath(HatDisc(0, 3.8, 12.5, 12.5)), mLooks.hatColour, 1.6, 1.0, 1.8);
            Dome(svg, 7.4, 7.6, 4.0, mLooks.hatColour);
            const Point band = centre + Point{0, -4.8};
            svg.Path(EllipsePath(band, 7.3, 1.8), Paint::Outlined(mLooks.hatBand, 1.4));
            break;
        }
        case Hat::PaperHat: {
            const Point base = centre + Point{0, -5.5};
            PathData hat;
            hat.MoveTo(base + Point{-8.2, 1})
                .LineTo(base + Point{-5.5, -6})
                .LineTo(base + Point{5.5, -6})
                .LineTo(base + Point{8.2, 1})
                .QuadTo(base + Point{0, 3}, base + Point{-8.2, 1})
                .Close();
            svg.Shaded(hat, mLooks.hatColour, 1.5, 1.0, 1.8);
            svg.Line(base + Point{-6.8, -2}, base + Point{6.8, -2}, mLooks.hatBand, 2.0);
            break;
        }
        case Hat::ChefHat: {
            const Point base = centre + Point{0, -5.0};
            // The band is drawn twice: 8 tall under the puffs, then 6 tall over their lower edges,
            // so the puffs sit behind the band.
            svg.Shaded(RoundRectPath(base.x - 7.5, base.y - 6, 15, 8, 2), mLooks.hatColour, 1.5, 1.0, 1.8);
            for (double dx : {-4.5, 0.0, 4.5})
                svg.Shaded(CirclePath(base + Point{dx, -8.5 - (dx == 0 ? 1.5 : 0)}, 4.6), mLooks.hatColour, 1.5, 1.0,
                           1.8);
            svg.Shaded(RoundRectPath(base.x - 7.5, base.y - 6, 15, 6, 2), mLooks.hatColour, 1.5, 1.0, 1.8);
            break;
        }
        case Hat::BandHat: {
            const Point base = centre + Point{0, -4.0};
            svg.Shaded(RoundRectPath(base.x - 8, base.y - 10, 16, 11, 3), mLooks.hatColour, 2, 1.2, 1.8);
            svg.Path(RoundRectPath(base.x - 8, base.y - 3.5, 16, 3, 1), Paint::Outlined(mLooks.hatBand, 1.2));
            svg.Path(EllipsePath(base + Point{0, -12}, 2.2, 3.2), Paint::Outlined(palette::kRed, 1.4));
            if (!BrimBehindHead())
                Brim(svg);
            break;
        }
        case Hat::Bowler:
            svg.Shaded(SmoothClosedPath(HatDisc(0, 3.4, 10.5, 10.5)), mLooks.hatColour, 1.2, 0.8, 1.8);
            Dome(svg, 7.6, 8.0, 3.6, mLooks.hatColour);
            svg.Path(EllipsePath(centre + Point{0, -4.6}, 7.4, 1.6), Paint::Outlined(mLooks.hatBand, 1.3));
            break;
        }
    }

    const FigureLooks& mLooks;
    const FigurePose& mPose;
    FigureFrame mFrame;
    FigureFrame mHeadFrame;
};

} // namespace

FigureFrame::FigureFrame(Point ground, double heading, double bodyUp)
    : mGround(ground), mHeading(heading), mForward(Direction(heading)), mRight(Direction(heading + 90)),
      mBodyUp(bodyUp)
{
}

Point FigureFrame::Project(BodyPoint p) const
{
    // The ground-plane part v is halved to show a slanted view from above, and `up` rises straight
    // up the screen; facing the viewer, a point 4 forward lands 2 below the feet.
    const double u = p.side * mRight.x + p.forward * mForward.x;
    const double v = p.side * mRight.y + p.forward * mForward.y;
    return mGround + Point{u, 0.5 * v - p.up};
}

double FigureFrame::Depth(BodyPoint p) const
{
    // The unhalved screen-down component: a larger value is nearer the viewer.
    return p.side * mRight.y + p.forward * mForward.y;
}

void DrawFigure(Svg& svg, Point ground, const FigureLooks& looks, const FigurePose& pose,
                const std::function<std::vector<FigureProp>(const FigureFrame&, const FigureHands&)>& props)
{
    // The drawing is built before the callback runs so props can be placed from its frame and hand
    // positions; an empty callback gives no props.
    FigureDrawing drawing(looks, pose, ground);
    std::vector<FigureProp> held;
    if (props)
        held = props(drawing.Frame(), drawing.Hands());
    drawing.Draw(svg, std::move(held));
}
