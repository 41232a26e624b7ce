#pragma once

class AnimatorCommands;

// The motions and effects of a script object: moves, throws, turns, scales,
// fades, blinks, frame cycles, displacements, propels, oscillations, blend
// mode, shader and the rest, each started at once; "wait" and "wait-for"
// wait for those that count as animating.
void RegisterMotionCommands(AnimatorCommands& commands);
