// What a player sees of the files that keep their progress, in the game over
// the built content: a run that cannot save says so once, in the game and on
// standard error, and goes on; a damaged players file is told in a notice,
// not as a fatal error; a player from before each level had a medal of its
// own sees the medals of the levels they won; and no player is ever cleared
// but by the player's own Delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/PathUtils.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/data/ProfilesFile.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "menus/NoticeMenu.h"
#include "platform/DebugOutput.h"
#include "resources/ImageTable.h"
#include "tests/content/GameBot.h"
#include "widgets/ButtonWidget.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Each test lays the player's files out first, then starts the game.
class PlayerFilesTest : public HeadlessAppTest {
protected:
    void TearDown() override { mBot.reset(); }

    testing::AssertionResult Start()
    {
        mBot = std::make_unique<GameBot>();
        return mBot->Start();
    }
    fs::path DataFolder() const { return mUserFolders.Path() / "data" / "Kovatro" / "Plenova"; }
    // Players named in the slots from 0, each with progress of its own.
    void WritePlayers(const std::vector<std::string>& names, int selected) const
    {
        ProfilesData data;
        for (size_t slot = 0; slot < names.size(); ++slot) {
            Profile& player = data.profiles[slot];
            player.name = names[slot];
            player.state.lastLevel = 1;
            player.state.levelStates[0] = kLevelDone;
            player.state.stats["acres"] = ProfileStat{static_cast<int>(slot) + 1, 0, false};
        }
        data.selected = selected;
        mUserFolders.WriteFile("data/Kovatro/Plenova/profiles.xml", WriteProfilesText(data));
    }
    ProfilesData PlayersOnDisk() const
    {
        ProfilesData data;
        EXPECT_EQ(ReadProfilesFile((DataFolder() / "profiles.xml").string(), data), ProfilesFileState::Whole);
        return data;
    }
    // The player list, its rows made.
    PlayerSelectMenu* WaitForPlayerList()
    {
        PlayerSelectMenu* players = mBot->WaitForFront<PlayerSelectMenu>();
        if (players == nullptr ||
            !mBot->StepUntil([players] { return players->GetRow(kProfileSlotCount - 1) != nullptr; }, "the rows"))
            return nullptr;
        mBot->Step(60);
        return players;
    }
    // The title screen's play button, once loading is done, clicked.
    testing::AssertionResult ClickPlay()
    {
        auto playButton = [this] {
            auto* title = mBot->Open<MyTitleScreen>();
            return title != nullptr ? title->GetPlayButton() : nullptr;
        };
        const testing::AssertionResult shown =
            mBot->StepUntil([&playButton] { return playButton() != nullptr; }, "the title's play button");
        if (!shown)
            return shown;
        mBot->Step(30);
        return mBot->Click(*playButton());
    }

    std::unique_ptr<GameBot> mBot;
};

TEST_F(PlayerFilesTest, ARunThatCannotSaveSaysSoOnceInTheGameAndOnStandardErrorAndGoesOn)
{
    // The settings' folder lies under a file: nothing can be made or written
    // there, whoever runs the test.
    const fs::path blocker = mUserFolders.WriteFile("blocker", "a file, not a folder");
    ScopedEnvironment configUnderAFile("XDG_CONFIG_HOME", blocker.c_str());
    std::vector<std::string> saveLines;
    platform::SetDebugOutputSink([&saveLines](std::string_view text) {
        if (text.find("Cannot save") != std::string_view::npos)
            saveLines.emplace_back(text);
    });
    ASSERT_TRUE(Start());

    // Told over the title screen as soon as the game can show it.
    NoticeMenu* notice = mBot->WaitForFront<NoticeMenu>();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(mBot->Open<MyTitleScreen>(), nullptr);
    const std::string folder = (blocker / "Kovatro" / "Plenova").string();
    const std::string text = notice->GetVariable("text");
    EXPECT_NE(text.find(folder), std::string::npos) << text;
    EXPECT_NE(text.find("(Not a directory)"), std::string::npos) << text;
    EXPECT_EQ(notice->GetVariable("title"), "Cannot save");
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("files_save_failed"));
    ASSERT_EQ(saveLines.size(), 1u);
    EXPECT_EQ(saveLines[0].rfind("Cannot save in " + folder + ": Not a directory;", 0), 0u) << saveLines[0];

    // From now on the players' saves fail as well; the game goes on and
    // tells nothing more.
    SetAppDataFolder((blocker / "data").string() + "/");
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_TRUE(ClickPlay());
    EnterNameMenu* enterName = mBot->WaitForFront<EnterNameMenu>();
    ASSERT_NE(enterName, nullptr);
    mBot->Step(60);
    mBot->Type("Ada");
    ASSERT_TRUE(mBot->Click(*enterName->GetOkButton()));
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    EXPECT_EQ(mBot->App().mPlayerName, "Ada");
    mBot->Step(120);
    EXPECT_EQ(mBot->Open<NoticeMenu>(), nullptr);
    EXPECT_NE(mBot->Front<MainMenu>(), nullptr);
    mBot.reset();
    platform::SetDebugOutputSink({});
    EXPECT_EQ(saveLines.size(), 1u) << "one line a run, however many saves fail";
}

struct DamagedFileCase {
    const char* what;
    // The data home under the test's folder, as the system names it and as
    // the game's text shows it.
    std::string dataHome;
    std::string shownDataHome;
    const char* shot;
};

void PrintTo(const DamagedFileCase& c, std::ostream* out)
{
    *out << c.what;
}

class DamagedPlayersFileTest : public PlayerFilesTest, public testing::WithParamInterface<DamagedFileCase> {};

// Under a data home of any name: one named in letters the game's text cannot
// write keeps its players as well, and shows a "?" for each such letter.
TEST_P(DamagedPlayersFileTest, ADamagedPlayersFileIsANoticeNotAFatalError)
{
    const fs::path dataHome = mUserFolders.Path() / GetParam().dataHome;
    ScopedEnvironment dataHomeVariable("XDG_DATA_HOME", dataHome.c_str());
    const std::string whole = "<profiles selected=\"1\"><profile name=\"Ann\"/><profile name=\"Bo\"/></profiles>";
    mUserFolders.WriteFile(GetParam().dataHome + "/Kovatro/Plenova/profiles.xml.bak", whole);
    mUserFolders.WriteFile(GetParam().dataHome + "/Kovatro/Plenova/profiles.xml",
                           "<profiles selected=\"1\"><profile name=\"Ann\"/><pro");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start());
    NoticeMenu* notice = mBot->WaitForFront<NoticeMenu>();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(errors.find("FATAL ERROR"), std::string::npos) << errors;
    const std::string shownFile = mUserFolders.Slashed() + GetParam().shownDataHome + "/Kovatro/Plenova/profiles.xml";
    EXPECT_NE(notice->GetVariable("text").find(shownFile), std::string::npos) << notice->GetVariable("text");
    EXPECT_EQ(mBot->App().mPlayerName, "Bo") << "the player lost to the damage came back from the backup";
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot(GetParam().shot));
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_TRUE(ClickPlay());
    EXPECT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    EXPECT_EQ(mBot->App().mPlayerName, "Bo");
    mBot.reset();
    EXPECT_NE(TempFolder::ReadFile(dataHome / "Kovatro/Plenova/profiles.xml").find("<profile name=\"Bo\">"),
              std::string::npos)
        << "saved where it was read";
}

INSTANTIATE_TEST_SUITE_P(PlayerFilesTest, DamagedPlayersFileTest,
                         testing::Values(DamagedFileCase{"UsualDataHome", "data", "data", "files_profiles_damaged"},
                                         // "Дмитрий"
                                         DamagedFileCase{"DataHomeOutsideLatin1",
                                                         "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",
                                                         "???????", "files_profiles_damaged_named_home"}),
                         [](const auto& info) { return std::string(info.param.what); });

// An old player's file as it was kept, and as the medals screen of the time
// left it, an empty medal stored for each one it showed.
class OldPlayerFilesTest : public PlayerFilesTest, public testing::WithParamInterface<const char*> {};

TEST_P(OldPlayerFilesTest, APlayerFromBeforeTheLevelMedalsSeesTheMedalsOfTheLevelsWon)
{
    mUserFolders.WriteFile("data/Kovatro/Plenova/profiles.xml", TempFolder::ReadFile(FixturePath(GetParam())));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ClickPlay());
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_NE(gCurrentProfileState, nullptr);
    const std::map<std::string, ProfileStat> kept = gCurrentProfileState->stats;
    ASSERT_TRUE(mBot->ClickButton("achievements"));
    ASSERT_NE(mBot->WaitForFront<AchievementMenu>(), nullptr);
    mBot->Step(120);
    ASSERT_TRUE(mBot->Shoot("files_old_player_medals"));

    // Levels 1 to 7 won, 1, 3 and 6 within the expert time, level 8 not yet.
    const char* const expected[] = {"village_green_gold",  "maypole_green_silver", "riverside_gold",
                                    "orchard_hill_silver", "harvest_green_silver", "lantern_quay_gold",
                                    "blossom_hill_silver", "midsummer_green_outline"};
    ASSERT_EQ(gGrids.size(), std::size(expected));
    for (size_t level = 0; level < gGrids.size(); ++level) {
        const ButtonWidget* medal = mBot->FindButton(gGrids[level].background);
        ASSERT_NE(medal, nullptr) << gGrids[level].background;
        EXPECT_EQ(medal->mUpImage, LookupImage(expected[level]).get()) << "level " << level + 1;
    }
    EXPECT_EQ(gCurrentProfileState->stats, kept) << "looking at the medals stores none";
}

INSTANTIATE_TEST_SUITE_P(KeptFiles, OldPlayerFilesTest,
                         testing::Values("game/profiles-before-level-medals.xml",
                                         "game/profiles-after-medals-screen.xml"));

TEST_F(PlayerFilesTest, AFullListWithNoPlayerChosenOpensOnThePlayerListAndClearsNoOne)
{
    // As a run that stopped while a name was being committed could leave it.
    const std::vector<std::string> names = {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"};
    WritePlayers(names, -1);
    mUserFolders.WriteFile("data/Kovatro/Plenova/7/keep.dat", "Hal's");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ClickPlay());
    PlayerSelectMenu* players = WaitForPlayerList();
    ASSERT_NE(players, nullptr) << mBot->DescribeScreens();
    EXPECT_EQ(mBot->Open<EnterNameMenu>(), nullptr);
    EXPECT_TRUE(players->GetCancelButton()->mDisabled) << "a player is chosen before the list is left";
    ASSERT_TRUE(mBot->Shoot("files_full_list_none_chosen"));

    // Every player is there with what they won, the last one too.
    ASSERT_TRUE(mBot->Click(*players->GetRow(7)));
    const ProfilesData onDisk = PlayersOnDisk();
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        const Profile& player = mBot->App().GetProfileManager().GetProfile(slot);
        EXPECT_EQ(player.name, names[static_cast<size_t>(slot)]);
        EXPECT_EQ(player.state.stats.at("acres").tally, slot + 1) << player.name;
        EXPECT_EQ(onDisk.profiles[static_cast<size_t>(slot)].state.stats.at("acres").tally, slot + 1) << player.name;
    }
    EXPECT_TRUE(fs::exists(DataFolder() / "7" / "keep.dat"));
    EXPECT_EQ(mBot->App().mPlayerName, "Hal");
    ASSERT_TRUE(mBot->Click(*players->GetCancelButton()));
    EXPECT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
}

TEST_F(PlayerFilesTest, ANameCommittedIntoTheLastFreeRowIsSavedAsTheChosenPlayer)
{
    WritePlayers({"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus"}, 0);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ClickPlay());
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("players"));
    PlayerSelectMenu* players = WaitForPlayerList();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(mBot->Click(*players->GetRow(7)));
    mBot->Type("Hal\r");
    const ProfilesData onDisk = PlayersOnDisk();
    EXPECT_EQ(onDisk.profiles[7].name, "Hal");
    EXPECT_EQ(onDisk.selected, 7) << "the full list is saved with its new player chosen";
}

} // namespace
} // namespace testing_support
