#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
