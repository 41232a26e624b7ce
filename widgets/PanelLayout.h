#pragma once

#include "graphics/Geometry.h"

class Widget;
class WidgetContainer;

// How a panel fits what stands on it: the buttons, in one row, a gap
// ("panel_button_gap") under the lowest of the rest, and the panel's foot a
// margin ("panel_foot_margin") under the buttons. Nothing is left as an
// empty band above the buttons, and a panel grows with its content.
//
// What stands on the panel is every child of the container within the
// panel's width, the panel itself left out: its buttons (button widgets)
// wherever they are, even hidden, so a row shown later has its place
// already; its content, the others from the panel's top down while they
// are visible. The buttons are moved to their row; the result is the
// panel's new height, or 0 when it has no buttons to lay out. The panel's
// rectangle is in the container's coordinates.
int LayOutPanel(WidgetContainer& container, const Widget* panel, const IntRect& panelRect);
