// Route-table build time against node count, for the simulation's build and
// the plain all-pairs reference, on open fields and corridor mazes of 100 to
// 2,000 nodes. Each size is built by both in turn, alternating which goes
// first, and the median of the repeats is compared; the tables are checked to
// be the same entry for entry. Memory is the peak of the heap during a build,
// per node pair. Then the time from setting the cancel flag to the build
// returning, on the route thread as the level intro runs it.
//
// Usage: bench_routes [repeats, default 3]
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

struct Result {
    int nodes;
    bool identical;
    double speedup;
};

Result Compare(const Layout& layout, int repeats)
{
    const std::atomic<bool> noCancel{false};
    std::vector<double> ourTimes;
    std::vector<double> referenceTimes;
    std::size_t ourPeak = 0;
    std::size_t referencePeak = 0;
    bool identical = true;
    int nodes = 0;
    for (int round = 0; round < repeats; ++round) {
        std::unique_ptr<LayoutRoutes> ours;
        ReferenceRoutes reference;
        const auto buildOurs = [&] {
            const Measure measure = MeasureBuild([&] { ours = LayoutRoutes::Build(layout.kind, layout.cells, noCancel); });
            ourTimes.push_back(measure.seconds);
            ourPeak = std::max(ourPeak, measure.peakBytes);
        };
        const auto buildReference = [&] {
            const Measure measure = MeasureBuild([&] { reference = BuildReferenceRoutes(layout.cells); });
            referenceTimes.push_back(measure.seconds);
            referencePeak = std::max(referencePeak, measure.peakBytes);
        };
        if (round % 2 == 0) {
            buildOurs();
            buildReference();
        } else {
            buildReference();
            buildOurs();
        }
        identical = identical && FirstRouteDifference(*ours, reference).empty();
        nodes = reference.NodeCount();
    }
    const double pairs = double(nodes) * double(nodes);
    const double ours = Median(ourTimes);
    const double reference = Median(referenceTimes);
    std::printf("%-5s %6d %10.1f %12.1f %9.1f %14.2f %14.2f %10s\n", layout.kind, nodes, ours * 1000, reference * 1000,
        reference / ours, double(ourPeak) / pairs, double(referencePeak) / pairs, identical ? "yes" : "NO");
    std::fflush(stdout);
    return {nodes, identical, reference / ours};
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
    std::printf("%-5s %6s %10s %12s %9s %14s %14s %10s\n", "kind", "nodes", "ours ms", "reference ms", "speedup",
        "ours B/pair", "ref B/pair", "identical");
    bool allIdentical = true;
    double speedupAtLargest = 0;
    for (const int nodes : {100, 250, 500, 1000, 2000}) {
        double slowest = 0;
        for (const Layout& layout : LayoutsOfAbout(nodes)) {
            const Result result = Compare(layout, repeats);
            allIdentical = allIdentical && result.identical;
            slowest = slowest == 0 ? result.speedup : std::min(slowest, result.speedup);
        }
        speedupAtLargest = slowest;
    }
    MeasureCancelLatency();
    std::printf("routes: nodes=2000 identical=%s speedup=%.1f\n", allIdentical ? "yes" : "no", speedupAtLargest);
    return allIdentical ? 0 : 1;
}
