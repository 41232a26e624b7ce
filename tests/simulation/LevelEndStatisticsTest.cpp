/*
 * Drives UpdateProfileStat and UpdateLevelEndStats against the player's stats in a level harness.
 * Each check covers the stored tally, its medal tier, the new flag and whether the call reports a
 * new medal. Tiers come from the name_silver and name_gold constants.
 */
#include "simulation/LevelEndStatistics.h"

#include <gtest/gtest.h>

#include "game/data/ProfileState.h"
#include "simulation/Grid.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Miles earn silver at 50 and gold at 100.
class LevelEndStatisticsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.SetInt("miles_silver", 50);
        mLevel.SetInt("miles_gold", 100);
    }

    // operator[] creates the miles entry when missing, so tests assign to it directly.
    ProfileStat& Miles() { return mLevel.Player().stats["miles"]; }

    LevelHarness mLevel;
};

TEST_F(LevelEndStatisticsTest, AStatisticAddsOrKeepsTheMostAndEarnsItsTier)
{
    struct Case {
        const char* name;
        int stored;
        int value;
        bool add;
        bool tiered;
        int tally;
        int tier;
    };
    // Gold gives tier 2 and silver tier 1: 30 + 70 = 100 reaches gold, while 49 stays at 0.
    // Without adding, the larger value is kept, so 80 beats 60. An untiered tally is its own tier.
    const Case cases[] = {
        {"added to silver", 30, 40, true, true, 70, 1},
        {"added to gold", 30, 70, true, true, 100, 2},
        {"short of silver", 10, 39, true, true, 49, 0},
        {"a larger most", 30, 60, false, true, 60, 1},
        {"a smaller most", 80, 60, false, true, 80, 1},
        {"untiered, the tally is the tier", 3, 4, false, false, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Miles() = ProfileStat{c.stored, c.tiered ? 0 : c.stored, false};
        const bool rose = UpdateProfileStat("miles", c.value, c.add, c.tiered);
        EXPECT_EQ(Miles().tally, c.tally);
        EXPECT_EQ(Miles().medalLevel, c.tier);
        EXPECT_EQ(rose, c.tier > (c.tiered ? 0 : c.stored));
        EXPECT_EQ(Miles().isNew, rose);
    }
}

TEST_F(LevelEndStatisticsTest, ANewMedalStaysNewUntilShownAndMissingTiersAreReachedAtOnce)
{
    Miles() = ProfileStat{60, 1, true};
    // No rise, but the medal not yet shown is still new.
    EXPECT_TRUE(UpdateProfileStat("miles", 1, true, true));
    // Without silver and gold constants any tally holds both.
    EXPECT_TRUE(UpdateProfileStat("cleanups", 0, true, true));
    EXPECT_EQ(mLevel.Player().stats["cleanups"].medalLevel, 2);
    // With no current profile the update reports nothing, even for an unshown medal.
    gCurrentProfileState = nullptr;
    EXPECT_FALSE(UpdateProfileStat("miles", 1, true, true));
}

TEST_F(LevelEndStatisticsTest, TheFieldsCountersGoToTheirStatistics)
{
    for (const char* name : {"judgings", "cleanups", "acres", "maxcustomers", "totalmoney", "teardowns"}) {
        mLevel.SetInt(std::string(name) + "_silver", 1000);
        mLevel.SetInt(std::string(name) + "_gold", 2000);
    }
    mLevel.Player().stats["maxcustomers"] = ProfileStat{9, 0, false};
    mLevel.Player().stats["acres"] = ProfileStat{4, 0, false};
    // The 6 counted customers leave the larger stored 9, and the 3 acres add to 4. All tallies
    // stay under silver, so no medal rises.
    const GridStatistics counted{30, 2, 700, 6, 1, 3, 4, 5};
    EXPECT_FALSE(UpdateLevelEndStats(counted));
    const std::map<std::string, int> tallies = {{"miles", 30},     {"teardowns", 2}, {"totalmoney", 700},
                                                {"maxcustomers", 9}, {"acres", 7},    {"cleanups", 4},
                                                {"judgings", 5}};
    for (const auto& [name, tally] : tallies)
        EXPECT_EQ(mLevel.Player().stats[name].tally, tally) << name;
    // 30 + 20 = 50 reaches silver exactly, so this call reports a rise.
    EXPECT_TRUE(UpdateLevelEndStats(GridStatistics{20, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Miles().medalLevel, 1);
}

} // namespace
} // namespace testing_support
