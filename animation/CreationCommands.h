#pragma once

class Animator;
class AnimatorCommands;

// "add" of buttons, images, texts and number counters, and "add-rect": the
// commands by which a script builds its screen in its current layer.
void RegisterCreationCommands(AnimatorCommands& commands);

// "add" with "text" or "textbox": a text picture as a new object, or
// painted into the image of the object named by "to".
void RunTextCommand(Animator& animator);
