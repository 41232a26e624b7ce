#pragma once

#include <string>
#include <vector>

class Grid;
class WidgetContainer;

namespace testing_support {

// What must hold between the office, the workers on the field and the
// orders after every update step; each broken rule is one line.
// - The office's idle count is its hired workers less those sent out and
//   not walking home: the workers in the office and those on the way back.
// - The office's lists name live workers on the grid, the walking-home list
//   exactly those of them walking home, and every worker on the grid is on
//   the office's list.
// - No more workers are out than hired, and the count is never negative.
// - A worker's order and an item's current order are in the tree; an
//   order's worker names it back.
std::vector<std::string> CheckFieldInvariants(const Grid& grid, const WidgetContainer& screen);

} // namespace testing_support
