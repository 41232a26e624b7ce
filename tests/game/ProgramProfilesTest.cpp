// The program itself, started as the desktop starts it, over a player's own
// data folder: runs that end before the players were read leave them alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

} // namespace
