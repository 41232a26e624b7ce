/*
 * Holds the routes behind a mutex that is locked only to read or swap the shared pointer. A build
 * runs unlocked on its own graph, so readers are never blocked by it. Build checks the cancel
 * flag, skips a layout name already held, and refuses an oversized graph before doing any work.
 * Only a non-null result is published.
 */
#include "simulation/RouteTable.h"

RouteBuildResult RouteTable::Build(const std::string& layoutName, const CellColumns& cells,
    const std::atomic<bool>& cancel)
{
    if (cancel.load(std::memory_order_relaxed))
        return RouteBuildResult::Cancelled;
    // A held table always belongs to a complete build, so an empty layout
    // name is built like any other.
    const std::shared_ptr<const LayoutRoutes> held = Current();
    // The match is by name alone: different cells under the same name are not rebuilt.
    if (held && held->LayoutName() == layoutName)
        return RouteBuildResult::AlreadyBuilt;
    RouteGraph graph(cells);
    // The size is judged from the node count before any routes are made.
    if (!LayoutRoutes::FitsTableLimit(graph.NodeCount()))
        return RouteBuildResult::TooLarge;
    std::shared_ptr<const LayoutRoutes> built = LayoutRoutes::Build(layoutName, std::move(graph), cancel);
    // A null result is counted as cancelled, and the old routes stay.
    if (!built)
        return RouteBuildResult::Cancelled;
    // The lock is held only for the swap; the old routes live on while any reader still holds
    // them.
    std::lock_guard locked(mLock);
    mRoutes = std::move(built);
    return RouteBuildResult::Built;
}

std::shared_ptr<const LayoutRoutes> RouteTable::Current() const
{
    std::lock_guard locked(mLock);
    return mRoutes;
}

std::string RouteTable::LayoutName() const
{
    const std::shared_ptr<const LayoutRoutes> held = Current();
    return held ? held->LayoutName() : std::string();
}

std::vector<CellPoint> RouteTable::FindRoute(CellPoint from, CellPoint to) const
{
    const std::shared_ptr<const LayoutRoutes> held = Current();
    // A single snapshot serves the whole search, even if a build finishes meanwhile.
    return held ? held->FindRoute(from, to) : std::vector<CellPoint>();
}
