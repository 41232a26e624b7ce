#pragma once

#include <span>
#include <string>
#include <vector>

#include "simulation/CellCode.h"
#include "simulation/CellPoint.h"

enum class LayoutProblemKind {
    NoOffice,
    // An office cell after the first: it gets no office.
    ExtraOffice,
    NoEntry,
    // A stall or trash-can place outside the cell map.
    OffMap,
    // The cell a place is used from is not a route node.
    NotWalkable,
    // That cell cannot be reached from the office's door.
    Unreachable,
    // The layout has so many walkable cells that its route table would pass
    // the memory it may take.
    RoutesTooLarge,
};

// What needs a cell: an item, the spot below the office where trainees stand,
// or an entry.
enum class LayoutPlace {
    Layout,
    Office,
    TraineeSpot,
    Entry,
    Plot,
    SmallPlot,
    Stall,
    TrashCan,
};

struct LayoutProblem {
    LayoutProblemKind kind;
    LayoutPlace place;
    // The place's own cell, and the cell it is used from.
    CellPoint item;
    CellPoint cell;
    // RoutesTooLarge: the route nodes the layout has.
    int nodeCount = 0;

    friend bool operator==(const LayoutProblem&, const LayoutProblem&) = default;
};

// Everything that keeps a layout from being played: it needs one office cell,
// an entry and a route table within its memory limit, and every cell that
// persons walk to must be walkable and reachable from the office's door.
// Those cells are the entries, the spot two rows below the office where
// trainees stand, two rows below each plot and stall place, and one row below
// each small plot and trash-can place. Empty when the layout is sound;
// problems come in the order of the scan.
std::vector<LayoutProblem> CheckLayout(const CellColumns& cells, std::span<const CellPoint> stallPlaces,
    std::span<const CellPoint> trashCanPlaces);

// One line saying what is wrong, for the log and the loader's message.
std::string DescribeLayoutProblem(const LayoutProblem& problem);
