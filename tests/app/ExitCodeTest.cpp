#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExitCodeTest, VideoThatCannotStartEndsWithTheRendererErrorAndCodeOne)
{
    testing_support::TempFolder folder;

    const testing_support::ProgramRun run =
        testing_support::RunProgramIn(folder, PLENOVA_EXECUTABLE, "SDL_VIDEODRIVER=no-such-driver", "");

    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("FATAL ERROR"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL"), std::string::npos)
        << run.errors;
}

} // namespace
