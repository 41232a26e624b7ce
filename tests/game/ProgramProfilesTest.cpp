// The program itself, started as the desktop starts it, over a player's own
// data folder: runs that end before the players were read leave them alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProgramRun.h"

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
        const testing_support::ProgramRun result =
            testing_support::RunProgramIn(home, PLENOVA_EXECUTABLE, "", "-screensaver /c");
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_NE(result.errors.find("This screen saver has no options"), std::string::npos) << result.errors;
    }

    EXPECT_EQ(TempFolder::ReadFile(profiles), players);
    EXPECT_EQ(TempFolder::ReadFile(backup), older);
}

} // namespace
