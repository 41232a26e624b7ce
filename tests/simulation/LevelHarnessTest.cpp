/*
 * Checks two properties of the default fixture. Its layout passes the layout check, and play is
 * reproducible: two runs with the same seed and the same trash fill end in equal state hashes,
 * while a different fill gives a different hash.
 */
#include "tests/support/level/LevelHarness.h"

#include <gtest/gtest.h>

#include "simulation/LayoutCheck.h"
#include "simulation/TrashCan.h"

namespace testing_support {
namespace {

TEST(LevelHarnessTest, TheFixtureLayoutIsPlayable)
{
    LevelHarness level;
    std::vector<CellPoint> stalls;
    for (const StallPlace& place : level.Layout().stallPlaces)
        stalls.push_back({place.x, place.y});
    std::vector<CellPoint> cans;
    for (const TrashCanPlace& place : level.Layout().trashCanPlaces)
        cans.push_back({place.x, place.y});
    // The layout passes only when CheckLayout returns an empty list for the cells, stall places
    // and trash can places.
    EXPECT_TRUE(CheckLayout(level.Layout().cells, stalls, cans).empty());
}

TEST(LevelHarnessTest, TheSameSeedAndPlayGiveTheSameStateHash)
{
    // Each call builds a fresh level, so nothing carries over between the compared runs; the fill
    // of the can at (3, 4) lands between two five-step runs.
    auto play = [](std::uint32_t seed, float trash) {
        LevelHarness level(seed);
        level.Start();
        level.Step(5);
        level.ItemAt<TrashCan>({3, 4})->Fill(trash);
        level.Step(5);
        return level.StateHash();
    };
    EXPECT_EQ(play(7, 150), play(7, 150));
    EXPECT_NE(play(7, 150), play(7, 50));
}

} // namespace
} // namespace testing_support
