// The program itself, started as the desktop starts it, over a player's own
// data folder: runs that end before the players were read leave them alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// Runs the program with the arguments in a home of the test's own and
// returns its exit code.
int RunProgram(const TempFolder& home, const std::string& arguments)
{
    const std::string folder = home.Path().string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + folder + "' XDG_DATA_HOME='" + folder +
                                "/data' XDG_CONFIG_HOME='" + folder + "/config' XDG_RUNTIME_DIR='" + folder +
                                "' ASAN_OPTIONS=detect_leaks=0 '" + PLENOVA_EXECUTABLE + "' " + arguments +
                                " > /dev/null 2>> '" + folder + "/stderr.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramProfilesTest, TheScreenSaversOptionsRunTwiceKeepThePlayers)
{
    TempFolder home;
    const std::string players = "<profiles selected=\"0\"><profile name=\"Ann\"/></profiles>";
    const std::string older = "<profiles selected=\"0\"><profile name=\"Al\"/></profiles>";
    const auto profiles = home.WriteFile("data/Kovatro/Plenova/profiles.xml", players);
    const auto backup = home.WriteFile("data/Kovatro/Plenova/profiles.xml.bak", older);

    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(RunProgram(home, "-screensaver /c"), 0) << TempFolder::ReadFile(home.Path() / "stderr.txt");

    EXPECT_NE(TempFolder::ReadFile(home.Path() / "stderr.txt").find("This screen saver has no options"),
              std::string::npos)
        << "the run reached the options box";
    EXPECT_EQ(TempFolder::ReadFile(profiles), players);
    EXPECT_EQ(TempFolder::ReadFile(backup), older);
}

} // namespace
