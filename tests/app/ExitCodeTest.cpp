#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the program with an environment and the user's folders in the given
// one (so a game already running is not the instance it meets) and returns
// its exit code; its error output is kept in a file.
int RunProgram(const std::string& environment, const std::string& userFolder, const std::string& errorFile)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + userFolder + "' XDG_RUNTIME_DIR='" +
                                userFolder + "' XDG_CONFIG_HOME='" + userFolder + "' XDG_DATA_HOME='" + userFolder +
                                "' " + environment + " ASAN_OPTIONS=detect_leaks=0 '" + PLENOVA_EXECUTABLE +
                                "' > /dev/null 2> '" + errorFile + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitCodeTest, VideoThatCannotStartEndsWithTheRendererErrorAndCodeOne)
{
    testing_support::TempFolder folder;
    const std::string errors = (folder.Path() / "stderr.txt").string();

    EXPECT_EQ(RunProgram("SDL_VIDEODRIVER=no-such-driver", folder.Path().string(), errors), 1);

    const std::string text = testing_support::TempFolder::ReadFile(errors);
    EXPECT_NE(text.find("FATAL ERROR"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL"), std::string::npos) << text;
}

} // namespace
