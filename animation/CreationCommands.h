#pragma once

#include <memory>

#include "animation/AnimatorCommands.h"
#include "animation/ScriptBinding.h"

class Animator;
class AnimatorCommands;
class ButtonWidget;

// "add" of buttons, images, texts and number counters, and "add-rect": the
// commands by which a script builds its screen in its current layer.
void RegisterCreationCommands(AnimatorCommands& commands);

// "add" with "text" or "textbox": a text picture as a new object, or
// painted into the image of the object named by "to".
void RunTextCommand(Animator& animator);

// The pieces of a script button that "add" and the game's own button
// commands share, read from the current command.
// "align" and "valign" anchor the button at the point.
void PlaceScriptButton(Animator& animator, ButtonWidget& button, int x, int y);
// "sound", "sound-down" and "sound-over".
void ApplyButtonSounds(Animator& animator, ButtonWidget& button);
// "button", "hover", "leave", the first of "launch", "call" and "action",
// "parameter" and "object".
ScriptBinding ReadButtonBinding(Animator& animator, ButtonWidget& button);
// The arguments the two above read, for the script checker.
ArgumentList ScriptButtonArguments();
// Binds the button as the command says and puts it in the script's layer,
// which owns it from then on; a button without a pressed image shows its
// normal one when pressed. Returns the button.
ButtonWidget* BindScriptButton(Animator& animator, std::unique_ptr<ButtonWidget> button);
