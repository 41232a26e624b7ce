// The ending that stands in for Xlib's own answer to a request the server
// refused: it names the cause, and the process always ends with code 1, with
// no Xlib report, whatever the ending does.
#include "platform/LostDisplay.h"

#include <gtest/gtest.h>
// After the test framework: its names clash with Xlib's macros.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The program's connection, and another of its own, as a window's watch has.
Display* gDisplay = nullptr;
Display* gSecondDisplay = nullptr;

// No window of this client has the number 1: the server refuses it.
void MakeARefusedRequest(Display* display)
{
    XDestroyWindow(display, 1);
    XSync(display, False);
}

void SayTheCause(const std::string& cause)
{
    std::fprintf(stderr, "ending: %s\n", cause.c_str());
}

void EndingThatThrows(const std::string& cause)
{
    SayTheCause(cause);
    throw std::runtime_error("nothing could be kept");
}

// As an ending that reaches the display after all, through another
// connection, would.
void EndingThatMeetsTheDisplayAgain(const std::string& cause)
{
    SayTheCause(cause);
    MakeARefusedRequest(gSecondDisplay);
    std::fputs("the ending went on\n", stderr);
}

void RefuseARequestWithTheEnding(platform::LostDisplayEnding ending)
{
    gDisplay = XOpenDisplay(nullptr);
    gSecondDisplay = XOpenDisplay(nullptr);
    if (gDisplay == nullptr || gSecondDisplay == nullptr)
        std::_Exit(90);
    platform::EndRunOnLostDisplay(ending);
    MakeARefusedRequest(gDisplay);
    std::fputs("the program went on\n", stderr);
    std::_Exit(91);
}

struct EndingCase {
    const char* name;
    platform::LostDisplayEnding ending;
};

class LostDisplayEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(LostDisplayEndingTest, EndsWithCodeOneAfterNamingTheRefusal)
{
    // Forked, not started anew: a new start would start an X server of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(RefuseARequestWithTheEnding(GetParam().ending), ::testing::ExitedWithCode(1),
                "^ending: The display :[0-9.]+ refused a request \\(X_DestroyWindow\\): BadWindow[^\n]*\n$");
}

INSTANTIATE_TEST_SUITE_P(LostDisplayEndingTest, LostDisplayEndingTest,
                         ::testing::Values(EndingCase{"Plain", SayTheCause},
                                           EndingCase{"Throwing", EndingThatThrows},
                                           EndingCase{"MeetingTheDisplayAgain", EndingThatMeetsTheDisplayAgain}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
