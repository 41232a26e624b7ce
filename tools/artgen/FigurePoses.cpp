/*
 * Builds the pose for each frame of a looping animation. Every pose starts from one shared
 * standing base and then sets limb angles, lean, bob and head motion as functions of the frame.
 * Most poses turn the frame into a phase angle and drive their values with sines of it, so the
 * last frame runs back smoothly into the first. The walking poses share one leg routine, and the
 * carry pose is the walk with its right arm held still. The results are plain FigurePose values
 * that DrawFigure reads.
 */
#include "tools/artgen/FigurePoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Maps the frame onto one full turn. Frame 2 of 8 gives π/2, and frame == frames would give 2π,
// whose sines equal those of frame 0, so a loop closes without a jump.
double Phase(int frame, int frames)
{
    return 2 * std::numbers::pi * frame / frames;
}

// This is the common base for every pose here: arms 4° forward and elbows at 12°, in place of the
// struct defaults of 0 and 15. Each pose then overwrites only what it moves.
FigurePose Standing(double heading)
{
    FigurePose pose;
    pose.heading = heading;
    pose.upperArm[0] = pose.upperArm[1] = 4;
    pose.elbow[0] = pose.elbow[1] = 12;
    return pose;
}

// The legs of a walk at phase p: each thigh swings, the leg moving forward
// bends at the knee.
void WalkLegs(FigurePose& pose, double p, double stride)
{
    // The thighs swing in opposite directions. At p = π/2 with stride 26, the right thigh is 26°
    // forward and the left is 26° back.
    pose.thigh[0] = stride * std::sin(p);
    pose.thigh[1] = -stride * std::sin(p);
    // Only one knee bends at a time. At p = 0 the right thigh's sine is rising, so that leg is
    // swinging forward; it bends by 38° while the left knee stays straight. At p = π the two swap.
    pose.knee[0] = 38 * std::max(0.0, std::cos(p));
    pose.knee[1] = 38 * std::max(0.0, -std::cos(p));
}

} // namespace

// Each row adds 45°, starting at -45. Row 0 gives -45, row 2 gives 45, and row 4 gives 135, the
// default heading of FigurePose.
double RowHeading(int row)
{
    return -45.0 + 45.0 * row;
}

FigurePose WalkPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    WalkLegs(pose, p, 26);
    for (int side = 0; side < 2; ++side) {
        // Each arm swings against the thigh on its own side, at 0.85 of its angle. At p = π/2 the
        // right arm is at -22.1 while the right thigh is at 26.
        pose.upperArm[side] = -0.85 * pose.thigh[side];
        // The elbow of the arm swinging forward bends more. At p = π/2 the left elbow is 28 and
        // the right is 18.
        pose.elbow[side] = 18 + 10 * std::max(0.0, std::sin(p) * (side == 0 ? -1 : 1));
    }
    pose.lean = 1.0;
    return pose;
}

FigurePose PushPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    // Pushing uses a shorter stride of 22. Both arms stay fixed forward at 42°, close to the body,
    // whatever the legs do.
    WalkLegs(pose, Phase(frame, frames), 22);
    for (int side = 0; side < 2; ++side) {
        pose.upperArm[side] = 42;
        pose.elbow[side] = 28;
        pose.spread[side] = 4;
    }
    pose.lean = 2.0;
    return pose;
}

FigurePose CarryPose(double heading, int frame, int frames)
{
    FigurePose pose = WalkPose(heading, frame, frames);
    // Only the right arm is overridden after the walk, so the left arm keeps its walking swing.
    pose.upperArm[0] = 12;
    pose.elbow[0] = 52;
    pose.spread[0] = 6;
    return pose;
}

FigurePose IdlePose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    // One breath per loop: the body bobs by ±0.5 and leans by ±0.4, and the arms shift in opposite
    // directions between 1° and 5°.
    pose.bob = 0.5 * std::sin(p);
    pose.lean = 0.4 * std::sin(p);
    pose.upperArm[0] = 3 + 2 * std::sin(p);
    pose.upperArm[1] = 3 - 2 * std::sin(p);
    pose.headTurn = 14 * std::sin(p);
    return pose;
}

FigurePose WaitPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    // The right foot taps twice a loop.
    const double tap = std::max(0.0, std::sin(2 * p));
    // tap is zero on each half-cycle where sin 2p is negative, so the foot rests between taps.
    // Frame 1 of 8 gives 2p = π/2, so tap is 1, the thigh is at 10 and the knee at 20.
    pose.thigh[0] = 10 * tap;
    pose.knee[0] = 20 * tap;
    for (int side = 0; side < 2; ++side) {
        pose.upperArm[side] = 40;
        pose.elbow[side] = 30;
        pose.spread[side] = 4;
    }
    pose.headTurn = 20 * std::sin(p);
    pose.lean = 1.0;
    return pose;
}

FigurePose MalletPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    // Up over the head for most of the loop, then a quick blow down.
    static const double kSwing[] = {40, 90, 140, 165, 170, 60, -10, 10};
    // The integer division spreads any loop length over the eight table entries. With 16 frames,
    // frame 11 gives 88 / 16 = 5, so swing is 60.
    const double swing = kSwing[frame * 8 / frames];
    pose.thigh[0] = 12;
    pose.knee[0] = 14;
    pose.thigh[1] = -8;
    for (int side = 0; side < 2; ++side) {
        pose.upperArm[side] = swing;
        // The elbows bend only while the mallet is high (140, 165 and 170). The body leans forward
        // to 3 only at the bottom of the blow (-10 and 10).
        pose.elbow[side] = swing > 120 ? 25 : 10;
        pose.spread[side] = 3;
    }
    pose.lean = swing < 30 ? 3.0 : 0.5;
    return pose;
}

FigurePose HammerPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    // sin 2p gives two taps per loop. The right upper arm runs from 30 to 80 while its elbow runs
    // the other way, from 80 to 30, so the forearm straightens as the arm rises.
    const double beat = std::sin(2 * p);
    pose.upperArm[0] = 55 + 25 * beat;
    pose.elbow[0] = 55 - 25 * beat;
    pose.upperArm[1] = 45;
    pose.elbow[1] = 40;
    pose.spread[1] = 2;
    pose.thigh[1] = 10;
    pose.knee[1] = 10;
    pose.lean = 2.5;
    pose.headTilt = 1;
    return pose;
}

FigurePose CounterWorkPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    pose.upperArm[0] = 40 + 18 * std::sin(p);
    pose.elbow[0] = 40 - 10 * std::sin(p);
    pose.upperArm[1] = 40 - 18 * std::sin(p);
    pose.elbow[1] = 40 + 10 * std::sin(p);
    pose.spread[0] = pose.spread[1] = 4;
    pose.lean = 2.0;
    pose.headTilt = 1.0;
    pose.headTurn = 8 * std::sin(p);
    return pose;
}

FigurePose HandOverPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    // Reach out and back once a loop.
    const double reach = std::sin(std::numbers::pi * frame / frames);
    pose.upperArm[0] = 15 + 60 * reach;
    pose.elbow[0] = 40 - 30 * reach;
    pose.upperArm[1] = 6;
    pose.lean = 1.5 * reach;
    return pose;
}

FigurePose ExplainPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    // The right arm stays high and wide at 50° to 90° once per loop, while the left arm gestures
    // at twice that rate.
    pose.upperArm[0] = 70 + 20 * std::sin(p);
    pose.elbow[0] = 20;
    pose.spread[0] = 20;
    pose.upperArm[1] = 20 + 10 * std::sin(2 * p);
    pose.elbow[1] = 60;
    pose.headTurn = 10 * std::sin(p);
    return pose;
}

FigurePose PourPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    // Both arms follow the same tilt, so the two hands move together from 30° to 60°.
    const double tilt = std::sin(Phase(frame, frames));
    for (int side = 0; side < 2; ++side) {
        pose.upperArm[side] = 45 + 15 * tilt;
        pose.elbow[side] = 35;
        pose.spread[side] = 5;
    }
    pose.lean = 1.5;
    pose.headTilt = 1.0;
    return pose;
}

FigurePose JudgePose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    pose.upperArm[1] = 35;
    pose.elbow[1] = 60;
    pose.spread[1] = 4;
    // sin 3p gives three pen strokes per loop, while the head nods once between 0.4 and 2.0
    // pixels.
    pose.upperArm[0] = 35 + 6 * std::sin(3 * p);
    pose.elbow[0] = 55;
    pose.spread[0] = 10;
    pose.headTilt = 1.2 + 0.8 * std::sin(p);
    return pose;
}

FigurePose DrumPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    // The sticks alternate twice per loop. The bob is |sin p|, which never goes below 0, so the
    // body only rises, twice per loop.
    pose.upperArm[0] = 45 + 25 * std::sin(2 * p);
    pose.elbow[0] = 30;
    pose.upperArm[1] = 45 - 25 * std::sin(2 * p);
    pose.elbow[1] = 30;
    pose.spread[0] = pose.spread[1] = 10;
    pose.bob = std::abs(std::sin(p));
    return pose;
}

FigurePose TrumpetPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    pose.upperArm[0] = pose.upperArm[1] = 70;
    pose.elbow[0] = pose.elbow[1] = 75;
    pose.spread[0] = pose.spread[1] = 4;
    pose.thigh[0] = 8 * std::max(0.0, std::sin(p));
    pose.knee[0] = 16 * std::max(0.0, std::sin(p));
    // The lean runs from -1.3 to 0.3, so the player mostly leans back. It comes forward most at p
    // = π/2, the same moment the right knee lifts highest.
    pose.lean = -0.5 + 0.8 * std::sin(p);
    return pose;
}

FigurePose TubaPose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    pose.upperArm[0] = pose.upperArm[1] = 30;
    pose.elbow[0] = pose.elbow[1] = 70;
    pose.spread[0] = pose.spread[1] = 6;
    // One sway per loop, with the head turning in step with the bob.
    pose.bob = 0.8 * std::sin(p);
    pose.headTurn = 8 * std::sin(p);
    return pose;
}

FigurePose WavePose(double heading, int frame, int frames)
{
    FigurePose pose = Standing(heading);
    const double p = Phase(frame, frames);
    pose.upperArm[0] = 160;
    // The hand stays high at 160° while spread (10 to 40) and elbow (0 to 40) wave together.
    pose.spread[0] = 25 + 15 * std::sin(p);
    pose.elbow[0] = 20 + 20 * std::sin(p);
    pose.upperArm[1] = 8;
    pose.headTurn = 6 * std::sin(p);
    return pose;
}
