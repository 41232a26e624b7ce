// Each level's medal, from a player's results: a player of the game before
// each level had a medal of its own sees the medals of the levels they won.
#include "game/LevelMedals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PathUtils.h"
#include "game/data/ProfileManager.h"
#include "tests/game/GameDataFixture.h"

namespace {

using testing_support::FixturePath;
using testing_support::TempFolder;

// The eight layouts of the game, one a level, as the game names them.
const std::vector<std::string> kLayouts = {"village_green", "maypole_green", "riverside",   "orchard_hill",
                                           "harvest_green", "lantern_quay",  "blossom_hill", "midsummer_green"};

class LevelMedalsTest : public testing_support::GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testing_support::LoadPlayableLevels(static_cast<int>(kLayouts.size()));
        for (size_t level = 0; level < kLayouts.size(); ++level)
            gGrids[level].background = kLayouts[level];
        SetAppDataFolder(mData.Slashed());
    }
    void TearDown() override
    {
        SetAppDataFolder("");
        GameDataTest::TearDown();
    }

    TempFolder mData;
};

TEST_F(LevelMedalsTest, AnOldPlayerGetsTheMedalOfEachLevelWonThatHadNone)
{
    // Levels 1 to 7 won (1 and 3 and 6 within the expert time), level 8
    // reached; medals only of the three old layouts, one of them empty.
    mData.WriteFile("profiles.xml",
                    TempFolder::ReadFile(FixturePath("game/profiles-before-level-medals.xml")));
    ProfileManager profiles;
    ASSERT_EQ(profiles.Load(), ProfilesFileState::Whole);
    const std::map<std::string, ProfileStat> before = profiles.GetProfile(0).state.stats;

    profiles.ForEachState(DeriveMissingLevelMedals);

    const auto& stats = profiles.GetProfile(0).state.stats;
    struct Medal {
        const char* layout;
        int tier; // -1: still none
    };
    const Medal medals[] = {{"village_green", 0}, {"maypole_green", 1}, {"riverside", 2},    {"orchard_hill", 1},
                            {"harvest_green", 1}, {"lantern_quay", 2},  {"blossom_hill", 1}, {"midsummer_green", -1}};
    for (const Medal& medal : medals) {
        const auto stat = stats.find(medal.layout);
        if (medal.tier < 0) {
            EXPECT_EQ(stat, stats.end()) << medal.layout << ": a level not won has no medal";
            continue;
        }
        ASSERT_NE(stat, stats.end()) << medal.layout;
        EXPECT_EQ(stat->second, (ProfileStat{medal.tier, medal.tier, false})) << medal.layout;
    }
    for (const auto& [name, stat] : before)
        EXPECT_EQ(stats.at(name), stat) << name << ": a medal the player has stays as it is";
    for (int slot = 1; slot < kProfileSlotCount; ++slot)
        EXPECT_TRUE(profiles.GetProfile(slot).state.stats.empty()) << "free slot " << slot;

    // Kept at the next save.
    ASSERT_TRUE(profiles.Save());
    ProfilesData saved;
    ASSERT_EQ(ReadProfilesFile((mData.Path() / "profiles.xml").string(), saved), ProfilesFileState::Whole);
    EXPECT_EQ(saved.profiles[0].state.stats.at("lantern_quay"), (ProfileStat{2, 2, false}));
}

TEST_F(LevelMedalsTest, ALevelTheGameDoesNotOfferGivesNoMedal)
{
    ProfileState player;
    player.levelStates = {{0, kLevelDone}, {1, kLevelDoneExpert}};
    gLevels[1].time = 0; // a level the data check refuses
    DeriveMissingLevelMedals(player);
    EXPECT_EQ(player.stats.at("village_green"), (ProfileStat{1, 1, false}));
    EXPECT_EQ(player.stats.count("maypole_green"), 0u);
}

} // namespace
