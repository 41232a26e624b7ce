#pragma once

class AnimatorCommands;

// Waits, pauses, clicks, loops, conditions, subroutine calls, signals and
// the end of a script.
void RegisterFlowCommands(AnimatorCommands& commands);

// "play" and "overlay": scripts started on new child widgets.
void RegisterPlayCommands(AnimatorCommands& commands);
