#pragma once

#include <string>

// How the "align" and "valign" arguments of the commands that place things
// anchor them at their point.

// How far left of its "x" an object of the width starts: all of the width
// for "right", half of it (whole division) for "center", else nothing.
int HorizontalAnchorShift(const std::string& align, int width);
// How far above its "y" an object of the height starts: all of it for
// "bottom", half of it for "center", else nothing.
int VerticalAnchorShift(const std::string& valign, int height);
// -1 for left (top), 0 for "center", 1 for "right" or "bottom"; any other
// text is -1.
int AlignmentCode(const std::string& alignment);
