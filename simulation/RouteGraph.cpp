/*
 * Turns a layout's cell columns into route nodes, single steps and connected regions. The
 * constructor runs four stages in a fixed order: list the nodes, build a cell-to-node lookup box,
 * work out each node's eight steps, then flood-fill the regions. Each stage reads what the one
 * before it made, so the order cannot change. All cell lookups go through NodeAt.
 */
#include "simulation/RouteGraph.h"

#include <algorithm>

RouteGraph::RouteGraph(const CellColumns& cells)
{
    ScanNodes(cells);
    IndexCells();
    FindSteps();
    FindRegions();
}

int RouteGraph::NodeAt(CellPoint cell) const
{
    const int column = cell.x - mBoxOrigin.x;
    const int row = cell.y - mBoxOrigin.y;
    // Cells outside the box are not walkable; with origin (3, 2) and width 5, the cell (7, 4) is
    // column 4, row 2, index 14.
    if (column < 0 || column >= mBoxWidth || row < 0 || row >= mBoxHeight)
        return -1;
    return mNodeAtCell[std::size_t(row) * std::size_t(mBoxWidth) + std::size_t(column)];
}

void RouteGraph::ScanNodes(const CellColumns& cells)
{
    for (int x = 0; x < int(cells.size()); ++x) {
        const std::vector<int>& column = cells[x];
        for (int y = 0; y < int(column.size()); ++y) {
            // Path and entry cells are nodes on their own cell.
            if (column[y] == kCellPath || column[y] == kCellEntry) {
                mNodeCells.push_back({x, y});
            } else if (column[y] == kCellOffice) {
                // Workers reach the office through the two cells above it.
                mNodeCells.push_back({x, y - 1});
                mNodeCells.push_back({x, y - 2});
            }
        }
    }
}

void RouteGraph::IndexCells()
{
    // With no nodes the box stays 0 by 0, so every NodeAt returns -1.
    if (mNodeCells.empty())
        return;
    auto [left, right] = std::minmax_element(mNodeCells.begin(), mNodeCells.end(),
        [](CellPoint a, CellPoint b) { return a.x < b.x; });
    auto [top, bottom] = std::minmax_element(mNodeCells.begin(), mNodeCells.end(),
        [](CellPoint a, CellPoint b) { return a.y < b.y; });
    // The box comes from the least and greatest x and y taken apart: nodes at (2, 5) and (6, 1)
    // give origin (2, 1), width 5 and height 5.
    mBoxOrigin = {left->x, top->y};
    mBoxWidth = right->x - left->x + 1;
    mBoxHeight = bottom->y - top->y + 1;
    // Cells inside the box that no node lists stay -1.
    mNodeAtCell.assign(std::size_t(mBoxWidth) * std::size_t(mBoxHeight), -1);
    // Later listings of a cell overwrite earlier ones.
    for (int node = 0; node < NodeCount(); ++node) {
        const CellPoint cell = mNodeCells[node];
        mNodeAtCell[std::size_t(cell.y - mBoxOrigin.y) * std::size_t(mBoxWidth) + std::size_t(cell.x - mBoxOrigin.x)] = node;
    }
}

void RouteGraph::FindSteps()
{
    // Each listing gets its own step array, including the earlier listing of a repeated cell.
    mSteps.resize(mNodeCells.size());
    for (int node = 0; node < NodeCount(); ++node) {
        for (int direction = 0; direction < kDirections; ++direction)
            mSteps[node][direction] = StepFrom(mNodeCells[node], kDirectionSteps[direction]);
    }
}

int RouteGraph::StepFrom(CellPoint cell, CellPoint step) const
{
    const int target = NodeAt({cell.x + step.x, cell.y + step.y});
    // A straight step needs only its target to be walkable.
    if (step.x == 0 || step.y == 0 || target < 0)
        return target;
    // The diagonal step from (4, 4) to (5, 5) also needs (5, 4) and (4, 5).
    const bool cornersWalkable = NodeAt({cell.x + step.x, cell.y}) >= 0 && NodeAt({cell.x, cell.y + step.y}) >= 0;
    return cornersWalkable ? target : -1;
}

void RouteGraph::FindRegions()
{
    mRegions.assign(mNodeCells.size(), -1);
    for (int node = 0; node < NodeCount(); ++node) {
        // This is the later listing when a cell is listed twice, and the node itself otherwise.
        const int cellNode = NodeAt(mNodeCells[node]);
        // The fill starts from the looked-up node, because an earlier listing is never a step
        // target and could reach no one else's region.
        if (mRegions[cellNode] < 0) {
            MarkRegion(cellNode, int(mCellsInRegion.size()));
            mCellsInRegion.push_back(0);
        }
        // An earlier listing of a cell lies where the cell does.
        mRegions[node] = mRegions[cellNode];
        if (cellNode == node)
            ++mCellsInRegion[mRegions[node]];
    }
}

void RouteGraph::MarkRegion(int start, int region)
{
    // A depth-first fill on an explicit stack; a node is marked when it is pushed, so it is pushed
    // at most once.
    std::vector<int> open{start};
    mRegions[start] = region;
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        for (const int next : mSteps[node]) {
            // An entry of -1 is a step that does not exist.
            if (next >= 0 && mRegions[next] < 0) {
                mRegions[next] = region;
                open.push_back(next);
            }
        }
    }
}
