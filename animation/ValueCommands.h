#pragma once

#include <string>

class AnimatorCommands;

// "define", "undefine" and the commands that compute a value into the
// variable named by their "name" argument.
void RegisterValueCommands(AnimatorCommands& commands);

// The template formatted with one argument when the template holds exactly
// one conversion and it is of the argument's kind ('d' any integer
// conversion, 'f' real, 's' text); flags and a width and a precision of up to
// two digits each are allowed, "%%" stands for itself. Any other template
// gives the empty text, so script data can never make the formatting read an
// argument that was not given, nor ask for a field that exhausts memory.
std::string FormatScriptTemplate(const std::string& format, char kind, int intValue, double floatValue,
                                 const std::string& textValue);
