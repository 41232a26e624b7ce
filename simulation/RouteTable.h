#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simulation/LayoutRoutes.h"

enum class RouteBuildResult {
    Built,
    // The table already held the complete routes of a layout of that name.
    AlreadyBuilt,
    // The cancel flag was set; the table is as it was before.
    Cancelled,
    // The layout's table would pass LayoutRoutes::kMaxTableBytes; nothing
    // was built and the table is as it was before.
    TooLarge,
};

// The walking routes of the layout last built completely. A build runs on one
// thread (the level intro's route thread) while others go on reading the
// routes it held before: the new routes are made apart and take the old
// ones' place only once complete, so a reader sees either the old routes or
// the new ones, whole, and a cancelled build leaves the old ones untouched.
class RouteTable {
public:
    // Builds the routes of a layout unless those of a layout of the same name
    // are already held. The cancel flag is set by another thread and checked
    // at the start and before each node's routes.
    RouteBuildResult Build(const std::string& layoutName, const CellColumns& cells,
        const std::atomic<bool>& cancel);

    // The routes held now (null before the first complete build); they stay
    // valid for as long as the caller keeps them, whatever is built meanwhile.
    std::shared_ptr<const LayoutRoutes> Current() const;
    // The name of the layout whose routes are held, empty when none are.
    std::string LayoutName() const;
    // LayoutRoutes::FindRoute on the routes held now; empty when none are.
    std::vector<CellPoint> FindRoute(CellPoint from, CellPoint to) const;

private:
    mutable std::mutex mLock;
    std::shared_ptr<const LayoutRoutes> mRoutes;
};
