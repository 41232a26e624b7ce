#pragma once

class AnimatorCommands;

// "set" and "change": a script object's float properties, at once or over
// time.
void RegisterPropertyCommands(AnimatorCommands& commands);
