/*
 * Checks that DebugOutput text reaches the sink installed with SetDebugOutputSink, and that
 * installing an empty function stops capture.
 */
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(DebugOutput, GoesToTheInstalledSinkUntilItIsRemoved)
{
    std::string captured;
    platform::SetDebugOutputSink([&](std::string_view text) { captured += text; });
    platform::DebugOutput("Update Count  = 3\r\n");
    platform::DebugOutput("Draw Count    = 2\r\n");
    platform::SetDebugOutputSink({});
    platform::DebugOutput("not captured\n");
    EXPECT_EQ(captured, "Update Count  = 3\r\nDraw Count    = 2\r\n");
}
