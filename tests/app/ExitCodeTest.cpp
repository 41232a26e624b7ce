#include "platform/SettingsStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(ExitCodeTest, VideoThatCannotStartEndsWithTheRendererErrorAndCodeOne)
{
    testing_support::TempFolder folder;

    const testing_support::ProgramResult run =
        testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), {}, {"SDL_VIDEODRIVER=no-such-driver"});

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("FATAL ERROR"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL"), std::string::npos)
        << run.output;
}

// A display number that no X server on this machine answers.
std::string UnansweredDisplay()
{
    for (int number = 55;; ++number) {
        const std::string name = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + name) && !std::filesystem::exists("/tmp/.X" + name + "-lock"))
            return ":" + name;
    }
}

// Where no window can be shown, the off-screen driver would run the game
// unseen until killed: the run ends at once and says why, and leaves the
// players file as it was.
TEST(ExitCodeTest, WhereNoWindowCanOpenTheRunEndsWithCodeOneAndSaysWhy)
{
    struct Case {
        const char* name;
        std::string display;
        std::string cause;
    };
    const std::string unanswered = UnansweredDisplay();
    const Case cases[] = {
        {"no display", "", "No window can be opened: DISPLAY is not set."},
        {"a display no server answers", unanswered,
         "No window can be opened: the display " + unanswered + " cannot be opened."},
    };
    const std::string players = "<?xml version=\"1.0\"?>\n<profiles/>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const std::filesystem::path playersFile =
            folder.WriteFile("data/Kovatro/Plenova/profiles.xml", players);
        // Nothing asks for a driver, as at a player's start, whatever the
        // tester's own environment holds.
        std::vector<std::string> environment = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"};
        if (!c.display.empty())
            environment.push_back("DISPLAY=" + c.display);

        const testing_support::ProgramResult run =
            testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), {}, environment);

        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("FATAL ERROR: Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL"),
                  std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(testing_support::TempFolder::ReadFile(playersFile), players);
    }
}

// Asked to close at the very start, before its video is up, the program ends
// as a later request ends it: in order, with code 0, and with its settings
// written as a clean exit writes them.
TEST(ExitCodeTest, CloseSignalsAtTheStartEndTheRunInOrder)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        testing_support::TempFolder folder;
        testing_support::ProgramOptions options;
        options.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        options.signalAtStart = signal;

        const testing_support::ProgramResult run = testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), options);

        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.signal, 0) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const platform::SettingsStore settings(folder.Path() / "config" / "Kovatro" / "Plenova");
        uint32_t inProgress = 1;
        EXPECT_TRUE(settings.ReadDWord("SOFTWARE\\Kovatro\\Plenova", "InProgress", inProgress));
        EXPECT_EQ(inProgress, 0u);
    }
}

} // namespace
