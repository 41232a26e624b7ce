#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "simulation/CellCode.h"
#include "simulation/CellPoint.h"
#include "simulation/RouteGraph.h"

// The walking routes of one layout: its nodes and, for every pair of nodes,
// the node to walk to next. Complete and unchanging once built, so any thread
// may read it.
class LayoutRoutes {
public:
    // The most memory a table of next hops may take: its size grows with the
    // square of the walkable cells (a 256 x 256 map of paths would ask for
    // 16 GiB and minutes of work), so a bigger layout is refused instead.
    static constexpr std::size_t kMaxTableBytes = std::size_t(64) << 20;
    // The memory the table of a graph with that many nodes takes.
    static std::size_t TableBytes(int nodeCount);
    static bool FitsTableLimit(int nodeCount) { return TableBytes(nodeCount) <= kMaxTableBytes; }

    // Builds the routes of a cell map, or of its graph. Gives null when the
    // table would pass kMaxTableBytes, and when the cancel flag is found set;
    // it is checked before each node's routes.
    static std::unique_ptr<LayoutRoutes> Build(std::string layoutName, const CellColumns& cells,
        const std::atomic<bool>& cancel);
    static std::unique_ptr<LayoutRoutes> Build(std::string layoutName, RouteGraph graph,
        const std::atomic<bool>& cancel);

    const std::string& LayoutName() const { return mLayoutName; }
    const RouteGraph& Graph() const { return mGraph; }
    // The node to walk to next from node `from` towards node `to`; -1 when
    // they are the same node or `to` cannot be reached.
    int NextHop(int from, int to) const;

    // The cells a person walks through, the start cell first and the target
    // last; only the corners of the walk are listed, each run being walked
    // in one motion. A cell to itself is that one cell. The route is EMPTY
    // when either cell is not walkable or the target cannot be reached from
    // the start: callers must leave the person where it stands then.
    std::vector<CellPoint> FindRoute(CellPoint from, CellPoint to) const;

private:
    LayoutRoutes(std::string layoutName, RouteGraph graph);

    std::string mLayoutName;
    RouteGraph mGraph;
    // Row-major: the row of a start node holds the next hop towards each node.
    // Left unset until the build fills each row, so that a cancel is not kept
    // waiting while the whole table is cleared first.
    std::unique_ptr<int[]> mNextHops;
};
