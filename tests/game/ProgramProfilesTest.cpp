// The program itself, started as the desktop starts it, over a player's own
// data folder: runs that end before the players were read leave them alone,
// and a run that plays keeps them where it found them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/SingleInstance.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

TEST(ProgramProfilesTest, TheScreenSaversOptionsRunTwiceKeepThePlayers)
{
    TempFolder home;
    const std::string players = "<profiles selected=\"0\"><profile name=\"Ann\"/></profiles>";
    const std::string older = "<profiles selected=\"0\"><profile name=\"Al\"/></profiles>";
    const auto profiles = home.WriteFile("data/Kovatro/Plenova/profiles.xml", players);
    const auto backup = home.WriteFile("data/Kovatro/Plenova/profiles.xml.bak", older);

    for (int run = 0; run < 2; ++run) {
        const testing_support::ProgramResult result =
            testing_support::RunProgram(PLENOVA_EXECUTABLE, home.Path(), {"-screensaver", "/c"});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("This screen saver has no options"), std::string::npos) << result.output;
    }

    EXPECT_EQ(TempFolder::ReadFile(profiles), players);
    EXPECT_EQ(TempFolder::ReadFile(backup), older);
}

struct DataVersionCase {
    const char* name;
    bool gameRuns; // another copy holds the single-instance claim
    std::vector<std::string> arguments;
    bool cleared;
};

// The data folder holds cached data of an older data version (none is stored
// yet): only the run that holds the single-instance claim empties it, never a
// second copy of the game nor the screen saver, whatever runs already. The
// runs end at their video, after the data version was dealt with.
TEST(ProgramProfilesTest, OnlyTheRunThatHoldsTheClaimClearsTheDataFolder)
{
    const std::vector<DataVersionCase> cases = {
        {"TheOnlyRun", false, {}, true},
        {"ASecondCopyOfTheGame", true, {}, false},
        {"TheScreenSaverAlone", false, {"-screensaver"}, false},
        {"TheScreenSaverBesideTheGame", true, {"-screensaver"}, false},
    };
    for (const DataVersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const auto cached = home.WriteFile("data/Kovatro/Plenova/sounds/click.cache", "decoded");
        const auto players = home.WriteFile("data/Kovatro/Plenova/profiles.xml", "<profiles selected=\"-1\"/>");
        // The game that runs already: the program's runtime folder is the home folder.
        testing_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", home.Path().c_str());
        std::unique_ptr<platform::SingleInstance> game;
        if (c.gameRuns) {
            game = std::make_unique<platform::SingleInstance>("Plenova");
            ASSERT_EQ(game->Acquire(), platform::SingleInstance::Claim::First);
        }

        const testing_support::ProgramResult result =
            testing_support::RunProgram(PLENOVA_EXECUTABLE, home.Path(), c.arguments, {"SDL_VIDEODRIVER=no-such-driver"});

        EXPECT_FALSE(result.timedOut) << result.output;
        EXPECT_EQ(result.exitCode, c.gameRuns && c.arguments.empty() ? 0 : 1) << result.output;
        EXPECT_EQ(std::filesystem::exists(cached), !c.cleared) << result.output;
        EXPECT_TRUE(std::filesystem::exists(players));
    }
}

std::set<std::string> FoldersIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory())
            names.insert(entry.path().filename().string());
    return names;
}

struct NamedHomeCase {
    const char* script;
    std::string home;
    std::string program;
};

void PrintTo(const NamedHomeCase& c, std::ostream* out)
{
    *out << c.script;
}

class NamedHomeTest : public testing::TestWithParam<NamedHomeCase> {};

// A player's file as the player's home holds it, and how it starts once the
// game has saved her with what it keeps of her.
const std::string kPlayers = "<profiles selected=\"0\"><profile name=\"Ann\"/></profiles>";
const std::string kSavedPlayersStart = "<profiles selected=\"0\"><profile name=\"Ann\">";

// A run as the desktop starts it in the home, its XDG folders unset (empty
// ones count as unset: each is the usual one in the home), closed once it
// has loaded.
testing_support::ProgramOptions LoadedRunIn(const std::filesystem::path& home)
{
    testing_support::ProgramOptions options;
    options.environment = {"HOME=" + home.string(), "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                           "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    options.closeWhenOutputHas = "Resource Loading Time";
    return options;
}

// The player's home and the program's folder are named in UTF-8, as the
// desktop names them, in letters of any script, also outside what the game's
// 8-bit text can spell. The game reads the players there and saves them there
// at its end, beside the sounds it caches and its settings, and makes no
// folder of any other name, beside the program neither.
TEST_P(NamedHomeTest, AHomeNamedInUtf8KeepsItsPlayers)
{
    TempFolder folder;
    const std::string& homeName = GetParam().home;
    const std::string& programName = GetParam().program;
    const std::filesystem::path home = folder.Path() / homeName;
    const auto profiles = folder.WriteFile(homeName + "/.local/share/Kovatro/Plenova/profiles.xml", kPlayers);
    const std::string program = testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, folder.Path() / programName);

    const testing_support::ProgramResult run =
        testing_support::RunProgram(program, folder.Path() / "user", LoadedRunIn(home));

    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Cannot save"), std::string::npos) << run.output;
    // Only players that were read are saved: the saved player is the one the game had.
    const std::string saved = TempFolder::ReadFile(profiles);
    EXPECT_NE(saved, kPlayers) << "saved at the end";
    EXPECT_NE(saved.find(kSavedPlayersStart), std::string::npos) << saved;
    EXPECT_EQ(TempFolder::ReadFile(profiles.string() + ".bak"), kPlayers);
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/Kovatro/Plenova/cached"));
    EXPECT_TRUE(std::filesystem::exists(home / ".config/Kovatro/Plenova/settings.txt"));
    EXPECT_EQ(FoldersIn(folder.Path()), (std::set<std::string>{homeName, programName, "user"}));
    EXPECT_TRUE(FoldersIn(folder.Path() / programName).empty());
    EXPECT_EQ(FoldersIn(home / ".local/share/Kovatro/Plenova"), std::set<std::string>{"cached"});
}

// A launcher that signals both the game and its process group, as coreutils'
// timeout does when it is itself asked to end, asks the game to close twice
// within moments. That is one request, answered as a single one is: the run
// ends in order and saves its players. The second signal comes as soon as
// the game has been handed the first, mostly before it has taken it; round
// after round, as each run is at a point of its own then.
TEST_P(NamedHomeTest, TwoCloseSignalsTogetherEndTheRunInOrder)
{
    constexpr int kRounds = 6;
    TempFolder folder;
    const std::filesystem::path home = folder.Path() / GetParam().home;
    const std::string program =
        testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, folder.Path() / GetParam().program);
    testing_support::ProgramOptions options = LoadedRunIn(home);
    options.closeGroupToo = true;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto profiles = folder.WriteFile(GetParam().home + "/.local/share/Kovatro/Plenova/profiles.xml", kPlayers);
        const testing_support::ProgramResult run =
            testing_support::RunProgram(program, folder.Path() / "user", options);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.exitCode, 0) << "ended by signal " << run.signal << "\n" << run.output;
        const std::string saved = TempFolder::ReadFile(profiles);
        ASSERT_NE(saved.find(kSavedPlayersStart), std::string::npos) << "not saved at the end: " << saved;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramProfilesTest, NamedHomeTest,
    testing::Values(NamedHomeCase{"Latin", "h\xC3\xB6m\xC3\xA9", "sp\xC3\xAF" "el"},
                    // "Дмитрий", "игра"
                    NamedHomeCase{"Cyrillic", "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",
                                  "\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0"},
                    // "山田", "ゲーム"
                    NamedHomeCase{"Cjk", "\xE5\xB1\xB1\xE7\x94\xB0", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"}),
    [](const auto& info) { return std::string(info.param.script); });

} // namespace
