#pragma once

#include <string>

#include "tools/artgen/Svg.h"

// Pieces of the screens' art: panels, button faces and the small icons, in
// the look of the framework's own button and dialog.

// A cream panel with a wooden border, rounded corners and its drop shadow
// 4 pixels down.
void Panel(Svg& svg, double x, double y, double width, double height, double radius = 12,
           Colour fill = palette::kCream);
// A button's face lit from the top left, its edge below; the picture's
// bottom row is left clear for the pressed state.
void ButtonFace(Svg& svg, double x, double y, double width, double height, double radius, Colour face);
// A star of five points.
PathData StarPath(Point centre, double outer, double inner, double turn = 0);

// The icons of the toolbar and the panels, drawn in a square of `size`
// pixels with its top left at `at`.
enum class Icon {
    Build, Demolish, Upgrade, Hire, Clean, Drinks, Inputs, Judge, Options, Cancel, TrashCan, Goals, Info, Money,
    Population, Clock, Worker, Lock, Tick, Star, Music, Play, Back, Crate
};
void DrawIcon(Svg& svg, Icon icon, Point at, double size);
