#pragma once

#include "tools/artgen/Figure.h"

// The poses the figure sheets are made of, each for a frame of a loop of
// `frames` frames.

// The heading of a walk-sheet row: rows go round from the grid's -y step
// (up and right on the screen) in eighths, as persons number directions.
double RowHeading(int row);

FigurePose WalkPose(double heading, int frame, int frames);
// Walking with both hands forward on a cart's handles.
FigurePose PushPose(double heading, int frame, int frames);
// Walking with the right hand held low in front, carrying something.
FigurePose CarryPose(double heading, int frame, int frames);
// Standing: breathing, weight shifting.
FigurePose IdlePose(double heading, int frame, int frames);
// Standing, tapping a foot, hands on a cart.
FigurePose WaitPose(double heading, int frame, int frames);
// A mallet raised over the head and brought down.
FigurePose MalletPose(double heading, int frame, int frames);
// Quick hammer taps at chest height, the other hand holding a board.
FigurePose HammerPose(double heading, int frame, int frames);
// Busy with both hands at a counter.
FigurePose CounterWorkPose(double heading, int frame, int frames);
// Handing something over the counter with the right hand.
FigurePose HandOverPose(double heading, int frame, int frames);
// Pointing and waving, explaining.
FigurePose ExplainPose(double heading, int frame, int frames);
// Pouring from a jug held in both hands.
FigurePose PourPose(double heading, int frame, int frames);
// Writing on a clipboard held in the left hand, nodding.
FigurePose JudgePose(double heading, int frame, int frames);
// Playing: a drum, a trumpet, a tuba.
FigurePose DrumPose(double heading, int frame, int frames);
FigurePose TrumpetPose(double heading, int frame, int frames);
FigurePose TubaPose(double heading, int frame, int frames);
// Waving one arm high, talking.
FigurePose WavePose(double heading, int frame, int frames);
