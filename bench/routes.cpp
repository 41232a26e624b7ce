// Route-table build time against node count, for the simulation's build and
// the two best plain references: the all-pairs relaxation done in place
// (Floyd-Warshall, whose table must equal ours entry for entry) and a
// breadth-first search from every node over the same single steps, which
// fills a first-hop table by step count (not the walking cost, so its table
// differs; it is the floor of any all-pairs build). On open fields and
// corridor mazes of 100 to 2,000 nodes (or up to the largest size asked for)
// each size is built by all three in turn, the order rotating, and the
// medians of the repeats are compared.
// Memory is the peak of the heap during a build, per node pair. Then the time
// from setting the cancel flag to the build returning, on the route thread as
// the level intro runs it.
//
// Usage: bench_routes [repeats, default 3] [largest node count, default 2000]
#include "bench/LoadAverage.h"
#include "simulation/RouteGraph.h"
#include "simulation/RouteTable.h"
#include "tests/support/routes/RouteLayouts.h"
#include "tests/support/routes/RouteReference.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Heap bytes in use, and the most in use since the last reset, counted by the
// global allocation functions below.
std::atomic<std::size_t> gHeapInUse{0};
std::atomic<std::size_t> gHeapPeak{0};
constexpr std::size_t kSizeHeader = alignof(std::max_align_t);

using Clock = std::chrono::steady_clock;

struct Measure {
    double seconds;
    std::size_t peakBytes;
};

Measure MeasureBuild(const std::function<void()>& build)
{
    gHeapPeak = gHeapInUse.load();
    const std::size_t before = gHeapInUse;
    const Clock::time_point start = Clock::now();
    build();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, gHeapPeak - before};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Layout {
    const char* kind;
    CellColumns cells;
};

// First hops by step count: a breadth-first search from every node, the
// steps tried in the graph's direction order.
std::vector<int> BuildBreadthFirstHops(const CellColumns& cells)
{
    const RouteGraph graph(cells);
    const std::size_t n = std::size_t(graph.NodeCount());
    std::vector<int> hops(n * n, -1);
    std::vector<int> queue(n);
    std::vector<char> seen(n);
    for (std::size_t from = 0; from < n; ++from) {
        int* row = &hops[from * n];
        std::fill(seen.begin(), seen.end(), 0);
        seen[from] = 1;
        std::size_t head = 0;
        std::size_t tail = 0;
        queue[tail++] = int(from);
        while (head < tail) {
            const int node = queue[head++];
            for (int direction = 0; direction < RouteGraph::kDirections; ++direction) {
                const int neighbour = graph.Step(node, direction);
                if (neighbour < 0 || seen[std::size_t(neighbour)])
                    continue;
                seen[std::size_t(neighbour)] = 1;
                row[neighbour] = std::size_t(node) == from ? neighbour : row[node];
                queue[tail++] = neighbour;
            }
        }
    }
    return hops;
}

struct Result {
    bool identical;
    double ratioFloydWarshall; // its time over ours
    double ratioBreadthFirst;
};

struct Timings {
    std::vector<double> seconds;
    std::size_t peak = 0;

    void Add(const Measure& measure)
    {
        seconds.push_back(measure.seconds);
        peak = std::max(peak, measure.peakBytes);
    }
};

Result Compare(const Layout& layout, int repeats)
{
    const std::atomic<bool> noCancel{false};
    Timings ours;
    Timings floydWarshall;
    Timings breadthFirst;
    bool identical = true;
    int nodes = 0;
    for (int round = 0; round < repeats; ++round) {
        std::unique_ptr<LayoutRoutes> routes;
        ReferenceRoutes reference;
        std::vector<int> hops;
        const std::function<void()> builds[] = {
            [&] { ours.Add(MeasureBuild([&] { routes = LayoutRoutes::Build(layout.kind, layout.cells, noCancel); })); },
            [&] { floydWarshall.Add(MeasureBuild([&] { reference = BuildReferenceRoutes(layout.cells); })); },
            [&] { breadthFirst.Add(MeasureBuild([&] { hops = BuildBreadthFirstHops(layout.cells); })); },
        };
        for (int i = 0; i < 3; ++i)
            builds[(round + i) % 3]();
        identical = identical && FirstRouteDifference(*routes, reference).empty();
        nodes = reference.NodeCount();
    }
    const double pairs = double(nodes) * double(nodes);
    const double oursTime = Median(ours.seconds);
    const double floydWarshallTime = Median(floydWarshall.seconds);
    const double breadthFirstTime = Median(breadthFirst.seconds);
    std::printf("%-5s %6d %9.1f %9.1f %9.1f %8.2f %8.2f %10.2f %10.2f %10.2f %9s\n", layout.kind, nodes,
        oursTime * 1000, floydWarshallTime * 1000, breadthFirstTime * 1000, floydWarshallTime / oursTime,
        breadthFirstTime / oursTime, double(ours.peak) / pairs, double(floydWarshall.peak) / pairs,
        double(breadthFirst.peak) / pairs, identical ? "yes" : "NO");
    std::fflush(stdout);
    return {identical, floydWarshallTime / oursTime, breadthFirstTime / oursTime};
}

// Open fields of exactly the node count; mazes as near it as their rooms allow
// (about 2.1 cells per room with a tenth of the inner walls knocked out).
std::vector<Layout> LayoutsOfAbout(int nodes)
{
    int width = 1;
    while ((width + 1) * (width + 1) <= nodes)
        ++width;
    while (nodes % width != 0)
        --width;
    const int roomsAcross = std::max(1, int(std::sqrt(nodes / 2.1 * 1.2)));
    const int roomsDown = std::max(1, int(nodes / 2.1 / roomsAcross + 0.5));
    return {
        {"open", OpenRectangle(nodes / width, width)},
        {"maze", CorridorMaze(roomsAcross, roomsDown, 0.1, std::uint32_t(nodes))},
    };
}

// From setting the cancel flag to the build's return, with the flag set at
// several points of a 2,000-node build.
void MeasureCancelLatency()
{
    const CellColumns cells = OpenRectangle(50, 40);
    std::vector<double> latencies;
    for (const int delayMs : {1, 5, 20, 50, 100, 200}) {
        RouteTable table;
        std::atomic<bool> cancel{false};
        std::atomic<bool> started{false};
        Clock::time_point returned;
        RouteBuildResult result = RouteBuildResult::Built;
        std::thread routeThread([&] {
            started = true;
            result = table.Build("field", cells, cancel);
            returned = Clock::now();
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const Clock::time_point set = Clock::now();
        cancel = true;
        routeThread.join();
        const double latency = std::chrono::duration<double, std::milli>(returned - set).count();
        std::printf("cancel after %3d ms: %s, returned %.3f ms after the flag\n", delayMs,
            result == RouteBuildResult::Cancelled ? "cancelled" : "already built", std::max(latency, 0.0));
        if (result == RouteBuildResult::Cancelled)
            latencies.push_back(latency);
    }
    if (!latencies.empty()) {
        std::printf("cancel latency: median %.3f ms, worst %.3f ms\n", Median(latencies),
            *std::max_element(latencies.begin(), latencies.end()));
    }
}

} // namespace

// Kept out of line: inlined, the compiler would pair their pointer arithmetic
// with the standard allocation functions' and warn.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    void* block = std::malloc(size + kSizeHeader);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t inUse = gHeapInUse += size;
    std::size_t peak = gHeapPeak;
    while (inUse > peak && !gHeapPeak.compare_exchange_weak(peak, inUse)) {
    }
    return static_cast<char*>(block) + kSizeHeader;
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    void* block = static_cast<char*>(memory) - kSizeHeader;
    gHeapInUse -= *static_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int largest = argc > 2 ? std::max(100, std::atoi(argv[2])) : 2000;
    std::printf("load average: %.2f\n", LoadAverage());
    std::printf("%-5s %6s %9s %9s %9s %8s %8s %10s %10s %10s %9s\n", "kind", "nodes", "ours ms", "fw ms", "bfs ms",
        "fw/ours", "bfs/ours", "ours B/pr", "fw B/pr", "bfs B/pr", "identical");
    bool allIdentical = true;
    // At the largest size, the layout least in our favour for each reference.
    double ratioFloydWarshall = 0;
    double ratioBreadthFirst = 0;
    int largestRun = 0;
    for (const int nodes : {100, 250, 500, 1000, 2000}) {
        if (nodes > largest)
            break;
        largestRun = nodes;
        ratioFloydWarshall = ratioBreadthFirst = 0;
        for (const Layout& layout : LayoutsOfAbout(nodes)) {
            const Result result = Compare(layout, repeats);
            allIdentical = allIdentical && result.identical;
            const bool first = ratioFloydWarshall == 0;
            ratioFloydWarshall = first ? result.ratioFloydWarshall : std::min(ratioFloydWarshall, result.ratioFloydWarshall);
            ratioBreadthFirst = first ? result.ratioBreadthFirst : std::min(ratioBreadthFirst, result.ratioBreadthFirst);
        }
    }
    MeasureCancelLatency();
    std::printf("routes: nodes=%d identical=%s ratio_fw=%.2f ratio_bfs=%.2f load=%.2f\n", largestRun,
        allIdentical ? "yes" : "no", ratioFloydWarshall, ratioBreadthFirst, LoadAverage());
    return allIdentical ? 0 : 1;
}
