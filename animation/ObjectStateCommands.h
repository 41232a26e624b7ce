#pragma once

class AnimatorCommands;

// A script object's clipping, shear, time rate and mask, the variables it
// hands to another object's script, and what happens when its motion ends.
void RegisterObjectStateCommands(AnimatorCommands& commands);

// "analyze": geometry and state read back into variables, from an object,
// a script button, an image or a laid-out text.
void RegisterAnalysisCommands(AnimatorCommands& commands);
