// Each level's medal, from a player's results: a player of the game before
// each level had a medal of its own sees the medals of the levels they won.
#include "game/LevelMedals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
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

std::optional<ProfileStat> StatNamed(const std::map<std::string, ProfileStat>& stats, const std::string& name)
{
    const auto stat = stats.find(name);
    return stat != stats.end() ? std::optional(stat->second) : std::nullopt;
}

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

// An old player's file as it was kept, and as the medals screen of the time
// left it, an empty medal stored for each one it showed.
class OldPlayerMedalsTest : public LevelMedalsTest, public testing::WithParamInterface<const char*> {};

TEST_P(OldPlayerMedalsTest, AnOldPlayerGetsTheMedalOfEachLevelWon)
{
    // Levels 1 to 7 won (1 and 3 and 6 within the expert time), level 8
    // reached; the medals of the three old layouts kept, one of them empty.
    mData.WriteFile("profiles.xml", TempFolder::ReadFile(FixturePath(GetParam())));
    ProfileManager profiles;
    ASSERT_EQ(profiles.Load(), ProfilesFileState::Whole);
    const std::map<std::string, ProfileStat> before = profiles.GetProfile(0).state.stats;

    profiles.ForEachState(DeriveLevelMedals);

    const auto& stats = profiles.GetProfile(0).state.stats;
    // The last level, not won, leaves its medal as it was.
    const int tiers[] = {2, 1, 2, 1, 1, 2, 1, 0};
    ASSERT_EQ(std::size(tiers), kLayouts.size());
    for (size_t level = 0; level < kLayouts.size(); ++level) {
        const std::string& layout = kLayouts[level];
        const int tier = tiers[level];
        const std::optional<ProfileStat> medal =
            tier > 0 ? ProfileStat{tier, tier, false} : StatNamed(before, layout);
        EXPECT_EQ(StatNamed(stats, layout), medal) << layout;
    }
    for (const auto& [name, stat] : before) {
        if (std::find(kLayouts.begin(), kLayouts.end(), name) == kLayouts.end()) {
            EXPECT_EQ(stats.at(name), stat) << name << ": a medal of no level stays as it is";
        }
    }
    for (int slot = 1; slot < kProfileSlotCount; ++slot)
        EXPECT_TRUE(profiles.GetProfile(slot).state.stats.empty()) << "free slot " << slot;

    // Kept at the next save.
    ASSERT_TRUE(profiles.Save());
    ProfilesData saved;
    ASSERT_EQ(ReadProfilesFile((mData.Path() / "profiles.xml").string(), saved), ProfilesFileState::Whole);
    EXPECT_EQ(saved.profiles[0].state.stats.at("lantern_quay"), (ProfileStat{2, 2, false}));
    EXPECT_EQ(saved.profiles[0].state.stats.at("village_green"), (ProfileStat{2, 2, false}));
}

INSTANTIATE_TEST_SUITE_P(KeptFiles, OldPlayerMedalsTest,
                         testing::Values("game/profiles-before-level-medals.xml",
                                         "game/profiles-after-medals-screen.xml"));

TEST_F(LevelMedalsTest, AWonLevelsResultRaisesItsMedalAndNeverLowersIt)
{
    struct Case {
        const char* name;
        std::optional<ProfileStat> stored;
        int result; // of the level, the layout's only one
        std::optional<ProfileStat> derived;
    };
    const Case cases[] = {
        {"NoneWonExpert", std::nullopt, kLevelDoneExpert, ProfileStat{2, 2, false}},
        {"EmptyWon", ProfileStat{}, kLevelDone, ProfileStat{1, 1, false}},
        {"SilverWonExpert", ProfileStat{1, 1, false}, kLevelDoneExpert, ProfileStat{2, 2, false}},
        {"GoldWon", ProfileStat{2, 2, false}, kLevelDone, ProfileStat{2, 2, false}},
        {"EmptyNotWon", ProfileStat{}, kLevelNotDone, ProfileStat{}},
        {"NoneNotWon", std::nullopt, kLevelNotDone, std::nullopt},
    };
    for (const Case& c : cases) {
        ProfileState player;
        player.levelStates = {{1, c.result}};
        if (c.stored)
            player.stats["maypole_green"] = *c.stored;
        DeriveLevelMedals(player);
        EXPECT_EQ(StatNamed(player.stats, "maypole_green"), c.derived) << c.name;
    }
}

TEST_F(LevelMedalsTest, ALevelTheGameDoesNotOfferGivesNoMedal)
{
    ProfileState player;
    player.levelStates = {{0, kLevelDone}, {1, kLevelDoneExpert}};
    gLevels[1].time = 0; // a level the data check refuses
    DeriveLevelMedals(player);
    EXPECT_EQ(player.stats.at("village_green"), (ProfileStat{1, 1, false}));
    EXPECT_EQ(player.stats.count("maypole_green"), 0u);
}

} // namespace
