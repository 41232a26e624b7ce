#pragma once

#include <map>
#include <string>
#include <vector>

#include "simulation/CellCode.h"
#include "simulation/CellPoint.h"
#include "simulation/LayoutRoutes.h"

// The route table as the plain all-pairs relaxation computes it: every node
// pair's distance and next hop, relaxed through each node in index order,
// taking a route through node k only when strictly cheaper, in place. Kept as
// the yardstick for the real build.
struct ReferenceRoutes {
    static constexpr int kUnreachable = 0x1FFFFFFF;

    std::vector<CellPoint> nodeCells;
    std::map<CellPoint, int> nodeMap;
    // Row-major n x n.
    std::vector<int> distance;
    std::vector<int> next;

    int NodeCount() const { return int(nodeCells.size()); }
    int Next(int from, int to) const { return next[std::size_t(from) * nodeCells.size() + std::size_t(to)]; }
    int Distance(CellPoint from, CellPoint to) const;
};

ReferenceRoutes BuildReferenceRoutes(const CellColumns& cells);

// "(x, y)".
std::string DescribeCell(CellPoint cell);

// The first entry where the routes and the reference differ; empty when they
// are the same, node for node and entry for entry.
std::string FirstRouteDifference(const LayoutRoutes& routes, const ReferenceRoutes& reference);
