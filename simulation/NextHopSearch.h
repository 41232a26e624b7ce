#pragma once

#include <array>
#include <span>
#include <vector>

#include "simulation/RouteGraph.h"

// Finds, from one node, the next hop towards every other node.
//
// A walk is a chain of runs, straight or diagonal, each from one node to a
// node further along the same line of walkable cells. It costs 10 per
// straight cell, 14 per diagonal cell and 1 per stop between two runs, so a
// long run beats the same run cut in pieces. Between walks of equal cost the
// choice is the one an all-pairs relaxation makes when it visits the nodes
// k = 0, 1, ... in index order and takes a walk through k only when that is
// strictly cheaper than the best so far:
//
// The entry (i, j) then improves for the last time at the pass of node m, the
// smallest index such that a cheapest walk from i to j stops only at nodes
// numbered m or less, and copies the next hop of (i, m). That one is already
// final, because the part of such a walk up to m is a cheapest walk to m that
// stops only below m. When one run from i to j is cheapest, no pass improves
// it and the next hop is j. So next(i, j) = j when the single run is
// cheapest, else next(i, m) with m the least "highest stop" over the cheapest
// walks from i to j.
//
// The search settles nodes in order of cost and carries along every edge of a
// cheapest walk the highest stop so far, keeping the least of the values that
// arrive with equal cost; m is then at hand when j is settled, and next(i, m)
// was filled before, m being strictly cheaper to reach.
//
// It runs over states "stopped at a node" (a run may start in any direction)
// and "moving through a node in a direction" (the run may go on, or stop here
// for 1), so runs are chains of single steps and no state has more than eight
// edges. Costs are small integers, so a ring of buckets orders the states.
class NextHopSearch {
public:
    explicit NextHopSearch(const RouteGraph& graph);

    // row[j] becomes the node to walk to next from `source` towards node j;
    // -1 for j = source and where j cannot be reached.
    void FillRow(int source, std::span<int> row);

private:
    static constexpr int kStopped = RouteGraph::kDirections;
    static constexpr int kStatesPerNode = RouteGraph::kDirections + 1;
    // More buckets than the dearest edge costs, so no edge leads back into
    // the bucket being emptied.
    static constexpr int kBuckets = 16;

    static int State(int node, int slot) { return node * kStatesPerNode + slot; }
    void Reach(int state, int cost, int highestStop);
    void Settle(int state, int cost, int source, std::span<int> row);

    // Cost and highest stop side by side: they are read together.
    struct Reached {
        int cost;
        int highestStop;
    };

    const RouteGraph& mGraph;
    std::vector<Reached> mReached;
    std::array<std::vector<int>, kBuckets> mBuckets;
    int mPending = 0;
    // Nodes the source reaches whose hop is not yet known.
    int mUnfilled = 0;
};
