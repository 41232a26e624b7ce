// No test, and no program a test starts, may launch a session bus: the video
// library's start would fork to launch one, and under the address sanitizer
// the forked child can hang for good.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

TEST(SessionBusTest, NeitherTheSuiteNorAProgramItStartsHasOne)
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(address, nullptr);
    EXPECT_STREQ(address, "disabled:");

    testing_support::TempFolder folder;
    const testing_support::ProgramResult run =
        testing_support::RunProgram("/usr/bin/printenv", folder.Path(), {"DBUS_SESSION_BUS_ADDRESS"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "disabled:\n");
}
