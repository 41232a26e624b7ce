// The time of one update step of a running level, and the heap allocations
// it makes, against the customers on the field and the stalls standing on it.
// The field is the headless test level on a layout of streets lined with
// plots, every plot a food stall that crafts quickly; customers walk from the
// two entries to stalls, wait, buy and walk back, and the field is topped up
// between steps (outside the time taken) so that the count stays put. Every
// configuration is run once per round, the rounds alternating the order, and
// the samples of all rounds are pooled: the mean, the 99th percentile and the
// allocations per step. The cost per customer beside that of the fewest
// customers shows how the step grows.
//
// Usage: bench_level_step [rounds, default 3] [measured steps, default 1000]
#include "app/MersenneRandom.h"
#include "game/data/StallData.h"
#include "simulation/Customer.h"
#include "simulation/FoodStall.h"
#include "tests/support/level/CellMaps.h"
#include "tests/support/level/LevelHarness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> gAllocations{0};

using Clock = std::chrono::steady_clock;
using testing_support::LevelHarness;

constexpr int kStallsPerStreet = 12;
constexpr int kWarmUpSteps = 300;
constexpr const char* kBenchKind = "benchstand";

struct Config {
    int customers;
    int stalls;
};

struct Samples {
    std::vector<double> milliseconds;
    long long allocations = 0;
};

// Streets of plots, twelve to a street, joined by a lane down the left; the
// entries at both ends of the first street; a small plot on each street; the
// office below the last street.
GridRecord MakeLayout(int stalls)
{
    const int streets = (stalls + kStallsPerStreet - 1) / kStallsPerStreet;
    const int width = 1 + 4 * kStallsPerStreet;
    GridRecord layout;
    layout.background = "bench_streets_" + std::to_string(stalls);
    std::vector<std::string> rows;
    for (int street = 0; street < streets; ++street) {
        std::string plots(static_cast<size_t>(width), 'A');
        std::string between(static_cast<size_t>(width), 'A');
        std::string road(static_cast<size_t>(width), 'B');
        plots[0] = between[0] = 'B';
        const int top = 3 * street;
        for (int i = 0; i < kStallsPerStreet && street * kStallsPerStreet + i < stalls; ++i) {
            plots[static_cast<size_t>(1 + 4 * i)] = 'C';
            layout.stallPlaces.push_back({1 + 4 * i, top, kBenchKind});
        }
        between[3] = 'F';
        layout.trashCanPlaces.push_back({3, top + 1});
        if (street == 0)
            road.front() = road.back() = 'D';
        rows.insert(rows.end(), {plots, between, road});
    }
    rows.push_back(std::string(static_cast<size_t>(width), 'A'));
    std::string office(static_cast<size_t>(width), 'A');
    office[2] = 'E';
    rows.push_back(office);
    layout.cells = CellsFromRows(rows);
    return layout;
}

void DefineBenchKind()
{
    const int index = static_cast<int>(gStallKinds.size());
    gStallKinds.push_back(StallKindRecord{index, kBenchKind, 5, false,
                                          {StallUpgradeRecord{kBenchKind, nullptr, 100, 1, 1.0f, {}, {"corn"}}}});
    gStallNameIndex[kBenchKind] = StallLevelRef{index, 0};
}

void TopUp(LevelHarness& level, int customers)
{
    Grid& grid = level.GetGrid();
    const std::vector<FoodStall*>& stalls = grid.GetFoodStalls();
    const std::vector<CellPoint>& entries = grid.GetEntryPoints();
    while (grid.Statistics().currentCustomers < customers) {
        FoodStall* stall = stalls[static_cast<size_t>(Rand(static_cast<unsigned>(stalls.size())))];
        const CellPoint entry = entries[static_cast<size_t>(Rand(static_cast<unsigned>(entries.size())))];
        grid.AddChild(new Customer(entry, *stall));
    }
    // What the recording goal tracker keeps is the test's, not the level's.
    level.Goals().events.clear();
    level.Goals().moneyChanges.clear();
    level.Goals().sounds.clear();
}

void Run(const Config& config, int steps, Samples& samples)
{
    LevelHarness level(static_cast<std::uint32_t>(config.customers * 100 + config.stalls));
    DefineBenchKind();
    level.Layout() = MakeLayout(config.stalls);
    level.Rules().disabledFeatures = {"customers"};
    level.Start();
    for (int step = 0; step < kWarmUpSteps; ++step) {
        TopUp(level, config.customers);
        level.Step();
    }
    for (int step = 0; step < steps; ++step) {
        TopUp(level, config.customers);
        const long long allocationsBefore = gAllocations.load();
        const Clock::time_point start = Clock::now();
        level.Step();
        const Clock::time_point end = Clock::now();
        samples.allocations += gAllocations.load() - allocationsBefore;
        samples.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
}

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double Percentile99(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

std::vector<Config> Configs()
{
    std::vector<Config> configs;
    for (int stalls : {5, 20, 50})
        for (int customers : {10, 50, 100, 200, 500})
            configs.push_back({customers, stalls});
    configs.push_back({40, 20});
    return configs;
}

// Out of line, so the compiler does not pair the heap calls with new and
// delete and take the counting allocator for a mismatch.
[[gnu::noinline]] void* Allocate(std::size_t size)
{
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void Release(void* memory)
{
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    Release(memory);
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int steps = argc > 2 ? std::max(10, std::atoi(argv[2])) : 1000;
    std::vector<Config> configs = Configs();
    std::map<std::pair<int, int>, Samples> results;
    for (int round = 0; round < rounds; ++round) {
        for (const Config& config : configs)
            Run(config, steps, results[{config.customers, config.stalls}]);
        std::reverse(configs.begin(), configs.end());
    }

    std::printf("%9s %6s %9s %9s %13s %16s\n", "customers", "stalls", "mean ms", "p99 ms", "allocs/step",
                "us per customer");
    for (const auto& [key, samples] : results) {
        const auto& [customers, stalls] = key;
        const double mean = Mean(samples.milliseconds);
        std::printf("%9d %6d %9.4f %9.4f %13.2f %16.3f\n", customers, stalls, mean, Percentile99(samples.milliseconds),
                    static_cast<double>(samples.allocations) / static_cast<double>(samples.milliseconds.size()),
                    1000.0 * mean / customers);
    }
    for (int stalls : {5, 20, 50}) {
        const double few = Mean(results[{50, stalls}].milliseconds) / 50;
        const double many = Mean(results[{500, stalls}].milliseconds) / 500;
        std::printf("stalls=%d: cost per customer at 500 customers is %.2f times that at 50\n", stalls, many / few);
    }
    const Samples& busy = results[{40, 20}];
    std::printf("level_step: customers=40 stalls=20 mean_ms=%.4f p99_ms=%.4f\n", Mean(busy.milliseconds),
                Percentile99(busy.milliseconds));
    return 0;
}
