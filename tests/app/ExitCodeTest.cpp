#include "platform/SettingsStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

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

// Asked to close at the very start, before its video is up, the program ends
// as a later request ends it: in order, with code 0, and with its settings
// written as a clean exit writes them.
TEST(ExitCodeTest, CloseSignalsAtTheStartEndTheRunInOrder)
{
    for (const int signal : {SIGTERM, SIGINT}) {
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
