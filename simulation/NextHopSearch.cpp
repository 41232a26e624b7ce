#include "simulation/NextHopSearch.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kUnreached = std::numeric_limits<int>::max();

} // namespace

NextHopSearch::NextHopSearch(const RouteGraph& graph)
    : mGraph(graph)
    , mReached(std::size_t(graph.NodeCount()) * kStatesPerNode)
{
}

void NextHopSearch::FillRow(int source, std::span<int> row)
{
    std::fill(row.begin(), row.end(), -1);
    std::fill(mReached.begin(), mReached.end(), Reached{kUnreached, -1});
    // The first run leaves the source with no stop behind it.
    for (int direction = 0; direction < RouteGraph::kDirections; ++direction) {
        const int next = mGraph.Step(source, direction);
        if (next >= 0)
            Reach(State(next, direction), RouteGraph::StepCost(direction), -1);
    }
    // The source's region holds every node it reaches; once each has its
    // hop, what is still queued can change none.
    const bool sourceIsItsCell = mGraph.NodeAt(mGraph.NodeCell(source)) == source;
    mUnfilled = mGraph.CellsInRegion(mGraph.Region(source)) - (sourceIsItsCell ? 1 : 0);
    for (int cost = 0; mPending > 0 && mUnfilled > 0; ++cost) {
        std::vector<int>& bucket = mBuckets[cost % kBuckets];
        for (const int state : bucket) {
            --mPending;
            // A state reached again more cheaply was filed twice.
            if (mReached[state].cost == cost)
                Settle(state, cost, source, row);
        }
        bucket.clear();
    }
    for (std::vector<int>& bucket : mBuckets)
        bucket.clear();
    mPending = 0;
}

void NextHopSearch::Reach(int state, int cost, int highestStop)
{
    Reached& reached = mReached[state];
    if (cost < reached.cost) {
        reached = {cost, highestStop};
        mBuckets[cost % kBuckets].push_back(state);
        ++mPending;
    } else if (cost == reached.cost) {
        reached.highestStop = std::min(reached.highestStop, highestStop);
    }
}

void NextHopSearch::Settle(int state, int cost, int source, std::span<int> row)
{
    const int node = state / kStatesPerNode;
    const int slot = state % kStatesPerNode;
    const int highestStop = mReached[state].highestStop;
    if (slot != kStopped) {
        Reach(State(node, kStopped), cost + 1, highestStop);
        const int next = mGraph.Step(node, slot);
        if (next >= 0)
            Reach(State(next, slot), cost + RouteGraph::StepCost(slot), highestStop);
        return;
    }
    // Back at the start: a walk through here is never the cheapest.
    if (node == source)
        return;
    row[node] = highestStop < 0 ? node : row[highestStop];
    --mUnfilled;
    const int stopsSoFar = std::max(highestStop, node);
    for (int direction = 0; direction < RouteGraph::kDirections; ++direction) {
        const int next = mGraph.Step(node, direction);
        if (next >= 0)
            Reach(State(next, direction), cost + RouteGraph::StepCost(direction), stopsSoFar);
    }
}
