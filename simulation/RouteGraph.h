#pragma once

#include <array>
#include <vector>

#include "simulation/CellCode.h"
#include "simulation/CellPoint.h"

// The walkable cells of a layout as route nodes, and the single steps between
// them. Nodes are the path and entry cells and the two cells above each office
// cell, numbered in the order of a scan column by column (x ascending, then y
// ascending), an office adding the cell above it and then the one above that.
//
// A cell listed twice (a path cell right above an office, say) gets a node
// number each time; looking the cell up gives the later number, so the
// earlier one is never a step's target: it starts routes but ends none.
class RouteGraph {
public:
    // Directions of a step: the four straight ones, then the four diagonals.
    static constexpr int kDirections = 8;
    static constexpr std::array<CellPoint, kDirections> kDirectionSteps = {{
        {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1},
    }};

    RouteGraph() = default;
    explicit RouteGraph(const CellColumns& cells);

    int NodeCount() const { return int(mNodeCells.size()); }
    CellPoint NodeCell(int node) const { return mNodeCells[node]; }
    // The node a cell is looked up as, or -1 when the cell is not walkable.
    int NodeAt(CellPoint cell) const;
    // The node one step from a node in a direction, or -1 when that cell is
    // not walkable; a diagonal step also needs both cells beside it walkable,
    // so no corner is cut.
    int Step(int node, int direction) const { return mSteps[node][direction]; }
    // 10 for a straight step, 14 for a diagonal one.
    static int StepCost(int direction) { return direction < 4 ? 10 : 14; }
    // The connected region of the layout a node lies in, numbered from 0: the
    // nodes of one region reach each other and no other node. Steps go both
    // ways, so reaching is mutual.
    int Region(int node) const { return mRegions[node]; }
    // Nodes of a region that cells are looked up as, so not counting the
    // earlier listings of a cell listed twice.
    int CellsInRegion(int region) const { return mCellsInRegion[region]; }

private:
    void ScanNodes(const CellColumns& cells);
    void IndexCells();
    void FindSteps();
    void FindRegions();
    void MarkRegion(int start, int region);
    int StepFrom(CellPoint cell, CellPoint step) const;

    std::vector<CellPoint> mNodeCells;
    // Node lookup over the box that holds every node cell.
    CellPoint mBoxOrigin;
    int mBoxWidth = 0;
    int mBoxHeight = 0;
    std::vector<int> mNodeAtCell;
    std::vector<std::array<int, kDirections>> mSteps;
    std::vector<int> mRegions;
    std::vector<int> mCellsInRegion;
};
