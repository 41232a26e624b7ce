// The time of one update step of a running level, and the heap allocations
// it makes, against the customers on the field and the stalls standing on it.
// Two kinds of field, measured in the same rounds:
// - the headless test level on a layout of streets lined with plots, every
//   plot a food stall that crafts quickly, to show how the step grows;
// - every shipped level as "main.pak" holds it (its layout, rules, stall
//   kinds, constants and scripts), a food stall of the game's own kinds
//   built on each free plot.
// The game's scripts and constants are read before the first run, so the
// test level runs with them too (its own constants over the game's).
// Customers walk from the entries to stalls, wait, buy and walk back, and
// the field is topped up between steps (outside the time taken) so that the
// count stays put. The time taken is the update step alone, as the main loop
// runs it. Every configuration is run once per round, the rounds
// alternating the order, and the samples of all rounds are pooled: the mean,
// the 99th percentile and the allocations per step. The cost per customer
// beside that of the fewest customers shows how the step grows.
//
// Usage: bench_level_step [rounds, default 3] [measured steps, default 1000]
#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "app/MersenneRandom.h"
#include "bench/LoadAverage.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelStats.h"
#include "game/data/StallData.h"
#include "resources/Constants.h"
#include "resources/PakInterface.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/Customer.h"
#include "simulation/FoodStall.h"
#include "tests/support/level/CellMaps.h"
#include "tests/support/level/LevelHarness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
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

// A field of the test level (level -1) or of a shipped level.
struct Config {
    int customers;
    int stalls;
    int level = -1;
};

constexpr int kShippedLevelCustomers = 40;

struct Samples {
    std::vector<double> milliseconds;
    long long allocations = 0;
    int stalls = 0; // food stalls on the field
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

// The game's data as the loading thread reads it, over the harness's fixture.
void LoadShippedData()
{
    ClearStallData();
    LoadGameStats();
    LoadGridStats();
    LoadLevelStats();
    LoadConstants();
    AnimationStats animations(GlobalAnimationTable(), false);
}

// A food stall of the game's kinds on each free plot, the kinds taken in turn.
void BuildOnEveryPlot(Grid& grid)
{
    std::vector<std::string> foodKinds;
    for (const StallKindRecord& kind : gStallKinds)
        if (StallFamilyOf(kind.name) == StallFamily::Food && !kind.upgrades.empty())
            foodKinds.push_back(kind.upgrades.front().name);
    if (foodKinds.empty())
        return;
    std::vector<CellPoint> plots;
    for (const auto& [cell, plot] : grid.GetPlots())
        plots.push_back(cell);
    for (size_t i = 0; i < plots.size(); ++i) {
        std::unique_ptr<Stall> stall = CreateStall(foodKinds[i % foodKinds.size()]);
        stall->SetCell(plots[i]);
        grid.AddChild(stall.release());
    }
}

void StartField(LevelHarness& level, const Config& config)
{
    if (config.level < 0) {
        DefineBenchKind();
        level.Layout() = MakeLayout(config.stalls);
    } else {
        LoadShippedData();
        level.Layout() = gGrids[size_t(config.level)];
        level.Rules() = gLevels[size_t(config.level)];
    }
    level.Rules().disabledFeatures.insert("customers");
    Grid& grid = level.Start();
    if (config.level >= 0)
        BuildOnEveryPlot(grid);
}

void Run(const Config& config, int steps, Samples& samples)
{
    LevelHarness level(static_cast<std::uint32_t>(config.customers * 100 + config.stalls + config.level));
    StartField(level, config);
    samples.stalls = int(level.GetGrid().GetFoodStalls().size());
    if (samples.stalls == 0)
        return;
    for (int step = 0; step < kWarmUpSteps; ++step) {
        TopUp(level, config.customers);
        level.Step();
    }
    for (int step = 0; step < steps; ++step) {
        TopUp(level, config.customers);
        const long long allocationsBefore = gAllocations.load();
        const Clock::time_point start = Clock::now();
        // The update step alone: the harness's checks of the field after
        // each step (run in the warm-up) are the tests' cost, not the game's.
        level.Host().Step();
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

int ShippedLevelCount()
{
    static const int count = [] {
        LevelHarness level;
        LoadShippedData();
        return int(std::min(gGrids.size(), gLevels.size()));
    }();
    return count;
}

std::vector<Config> Configs()
{
    std::vector<Config> configs;
    for (int stalls : {5, 20, 50})
        for (int customers : {10, 50, 100, 200, 500})
            configs.push_back({customers, stalls});
    configs.push_back({40, 20});
    for (int level = 0; level < ShippedLevelCount(); ++level)
        configs.push_back({kShippedLevelCustomers, 0, level});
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

void PrintRow(const char* level, int customers, const Samples& samples)
{
    const double mean = Mean(samples.milliseconds);
    std::printf("%7s %9d %6d %9.4f %9.4f %13.2f %16.3f\n", level, customers, samples.stalls, mean,
                Percentile99(samples.milliseconds),
                static_cast<double>(samples.allocations) / static_cast<double>(std::max<size_t>(1, samples.milliseconds.size())),
                1000.0 * mean / customers);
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
    // The shipped levels are read from the pack beside the program.
    std::filesystem::current_path(PLENOVA_RUNTIME_DIR);
    PakInterface pak;
    if (!pak.AddPakFile("main.pak")) {
        std::fprintf(stderr, "level_step: no main.pak in %s\n", PLENOVA_RUNTIME_DIR);
        return 1;
    }
    std::vector<Config> configs = Configs();
    std::map<std::tuple<int, int, int>, Samples> results;
    for (int round = 0; round < rounds; ++round) {
        for (const Config& config : configs)
            Run(config, steps, results[{config.level, config.customers, config.stalls}]);
        std::reverse(configs.begin(), configs.end());
    }

    std::printf("%7s %9s %6s %9s %9s %13s %16s\n", "level", "customers", "stalls", "mean ms", "p99 ms", "allocs/step",
                "us per customer");
    Samples shipped;
    for (const auto& [key, samples] : results) {
        const auto& [level, customers, stalls] = key;
        PrintRow(level < 0 ? "test" : std::to_string(level + 1).c_str(), customers, samples);
        if (level >= 0)
            shipped.milliseconds.insert(shipped.milliseconds.end(), samples.milliseconds.begin(),
                                        samples.milliseconds.end());
    }
    for (int stalls : {5, 20, 50}) {
        const double few = Mean(results[{-1, 50, stalls}].milliseconds) / 50;
        const double many = Mean(results[{-1, 500, stalls}].milliseconds) / 500;
        std::printf("stalls=%d: cost per customer at 500 customers is %.2f times that at 50\n", stalls, many / few);
    }
    const Samples& busy = results[{-1, 40, 20}];
    std::printf("test level: customers=40 stalls=20 mean_ms=%.4f p99_ms=%.4f\n", Mean(busy.milliseconds),
                Percentile99(busy.milliseconds));
    std::printf("load average: %.2f\n", LoadAverage());
    std::printf("level_step: shipped levels=%d customers=%d mean_ms=%.4f p99_ms=%.4f\n", ShippedLevelCount(),
                kShippedLevelCustomers, Mean(shipped.milliseconds), Percentile99(shipped.milliseconds));
    // A field without a food stall is not run: its row measured nothing.
    const bool everyFieldRan = std::all_of(results.begin(), results.end(),
                                           [](const auto& result) { return !result.second.milliseconds.empty(); });
    if (!everyFieldRan)
        std::fprintf(stderr, "level_step: a field had no food stall and was not measured\n");
    return everyFieldRan ? 0 : 1;
}
