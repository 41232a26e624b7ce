/*
 * Builds and reads the next-hop table of a layout's route graph. Build refuses graphs over the
 * size limit, allocates a count x count table and has NextHopSearch fill one row per start node,
 * checking the cancel flag between rows. FindRoute then follows NextHop from the start node until
 * it reaches the target node.
 */
#include "simulation/LayoutRoutes.h"

#include <span>
#include <utility>

#include "simulation/NextHopSearch.h"

LayoutRoutes::LayoutRoutes(std::string layoutName, RouteGraph graph)
    : mLayoutName(std::move(layoutName))
    , mGraph(std::move(graph))
{
}

std::size_t LayoutRoutes::TableBytes(int nodeCount)
{
    const std::size_t count = std::size_t(nodeCount);
    // For example, with a 4-byte int 4096 nodes take 4096 x 4096 x 4 = 64 MiB, exactly the limit.
    return count * count * sizeof(int);
}

std::unique_ptr<LayoutRoutes> LayoutRoutes::Build(std::string layoutName, const CellColumns& cells,
    const std::atomic<bool>& cancel)
{
    return Build(std::move(layoutName), RouteGraph(cells), cancel);
}

std::unique_ptr<LayoutRoutes> LayoutRoutes::Build(std::string layoutName, RouteGraph graph,
    const std::atomic<bool>& cancel)
{
    // Checked before the allocation, so an oversized table is never requested.
    if (!FitsTableLimit(graph.NodeCount()))
        return nullptr;
    std::unique_ptr<LayoutRoutes> routes(new LayoutRoutes(std::move(layoutName), std::move(graph)));
    const std::size_t count = std::size_t(routes->mGraph.NodeCount());
    routes->mNextHops = std::make_unique_for_overwrite<int[]>(count * count);
    NextHopSearch search(routes->mGraph);
    for (std::size_t from = 0; from < count; ++from) {
        if (cancel.load(std::memory_order_relaxed))
            return nullptr;
        search.FillRow(int(from), std::span(&routes->mNextHops[from * count], count));
    }
    return routes;
}

int LayoutRoutes::NextHop(int from, int to) const
{
    return mNextHops[std::size_t(from) * std::size_t(mGraph.NodeCount()) + std::size_t(to)];
}

std::vector<CellPoint> LayoutRoutes::FindRoute(CellPoint from, CellPoint to) const
{
    int node = mGraph.NodeAt(from);
    const int target = mGraph.NodeAt(to);
    if (node < 0 || target < 0)
        return {};
    // An unreachable target is caught here, before any cell is added.
    if (node != target && NextHop(node, target) < 0)
        return {};
    std::vector<CellPoint> route;
    for (; node != target; node = NextHop(node, target))
        route.push_back(mGraph.NodeCell(node));
    // The target cell is appended as given rather than taken from the node.
    route.push_back(to);
    return route;
}
