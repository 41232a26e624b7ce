#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/Colour.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/Svg.h"

// The one skeleton every person of the game is drawn on: customers,
// workers, the figures in the stalls. A figure differs from another only by
// its looks (colours, hair, clothes, hat) and by what it holds; a pose says
// where its limbs are.

enum class HairStyle { Short, Curly, Long, Ponytail, Bun, Bob };
enum class Hat { None, Cap, SunHat, PaperHat, ChefHat, BandHat, Bowler };

struct FigureLooks {
    Colour skin;
    Colour hair;
    HairStyle hairStyle = HairStyle::Short;
    Colour shirt;
    Colour legs;          // trousers, or the skirt
    Colour shoes;
    bool skirt = false;
    bool shorts = false;
    bool longSleeves = false;
    bool apron = false;
    Colour apronColour;
    Hat hat = Hat::None;
    Colour hatColour;
    Colour hatBand;
};

// Where the limbs are. Angles are in degrees: a thigh or an upper arm
// swings forward by its angle (backward when negative); a knee or an elbow
// bends by its own; an arm is raised sideways by its spread.
struct FigurePose {
    double heading = 135;   // on the ground; 0 is screen right, 90 toward the viewer
    double thigh[2] = {0, 0};     // [0] the right side, [1] the left
    double knee[2] = {0, 0};
    double upperArm[2] = {0, 0};
    double elbow[2] = {15, 15};
    double spread[2] = {8, 8};
    double lean = 0;        // the upper body forward, in pixels at the shoulders
    double bob = 0;         // the whole body up (+) or down, in pixels
    double headTurn = 0;    // degrees, the head alone
    double headTilt = 0;    // pixels the head drops forward
};

// A point of the figure's own frame: to its right side, forward, and up
// from the ground, in pixels.
struct BodyPoint {
    double side = 0;
    double forward = 0;
    double up = 0;
};

// What a drawing of something held or carried gets to draw with: where the
// figure stands and faces, and where its hands are.
class FigureFrame {
public:
    FigureFrame(Point ground, double heading, double bodyUp);

    Point Project(BodyPoint p) const;
    // How near the point is to the viewer; larger is drawn later.
    double Depth(BodyPoint p) const;
    double Heading() const { return mHeading; }
    // The ground direction vectors of the figure's forward and right side,
    // as screen-plane (u, v) pairs.
    Point Forward() const { return mForward; }
    Point Right() const { return mRight; }
    double BodyUp() const { return mBodyUp; }

private:
    Point mGround;
    double mHeading;
    Point mForward;
    Point mRight;
    double mBodyUp;
};

// Something drawn with the figure at a depth of its own: a carried bag, a
// cart, a tool, an instrument.
struct FigureProp {
    double depth = 0;
    std::function<void(Svg&, const FigureFrame&)> draw;
};

// The hands of a posed figure, in the figure's frame, for props to hold.
struct FigureHands {
    BodyPoint hand[2];
    BodyPoint elbow[2];
};

// Draws one figure standing with its feet on the ground point: its shadow,
// then its parts back to front. The props callback receives the hands and
// returns what the figure holds.
void DrawFigure(Svg& svg, Point ground, const FigureLooks& looks, const FigurePose& pose,
                const std::function<std::vector<FigureProp>(const FigureFrame&, const FigureHands&)>& props = {});
