#include "app/PreviewWindowNumber.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct NumberCase {
    const char* name;
    const char* text;
    uint32_t window;
    const char* problem;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.name;
}

class PreviewWindowNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PreviewWindowNumberTable, ReadsAWindowOrTellsWhyNot)
{
    const PreviewWindowNumber number = ReadPreviewWindowNumber(GetParam().text);
    EXPECT_EQ(number.mWindow, GetParam().window);
    EXPECT_EQ(number.mProblem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    PreviewWindow, PreviewWindowNumberTable,
    ::testing::Values(
        NumberCase{"Decimal", "1234", 1234, ""},
        NumberCase{"Hexadecimal", "0x1A00003", 0x1A00003, ""},
        NumberCase{"HexadecimalInCapitals", "0XFF", 0xFF, ""},
        NumberCase{"LargestWindowNumber", "4294967295", 0xFFFFFFFF, ""},
        NumberCase{"LargestInHexadecimal", "0xffffffff", 0xFFFFFFFF, ""},
        NumberCase{"Empty", "", 0, "no window number follows /p"},
        NumberCase{"Letters", "zz", 0, "\"zz\" is not a window number"},
        NumberCase{"PrefixWithoutDigits", "0x", 0, "\"0x\" is not a window number"},
        NumberCase{"TextAfterTheDigits", "12zz", 0, "\"12zz\" is not a window number"},
        NumberCase{"BlankBefore", " 12", 0, "\" 12\" is not a window number"},
        NumberCase{"Plus", "+12", 0, "\"+12\" is not a window number"},
        NumberCase{"SignAfterThePrefix", "0x-5", 0, "\"0x-5\" is not a window number"},
        NumberCase{"Zero", "0", 0, "\"0\" names no window"},
        NumberCase{"HexadecimalZero", "0x0", 0, "\"0x0\" names no window"},
        NumberCase{"Negative", "-5", 0, "\"-5\" is outside the window numbers, 1 to 4294967295"},
        NumberCase{"ThirtyTwoBitsAndOne", "4294967296", 0,
                   "\"4294967296\" is outside the window numbers, 1 to 4294967295"},
        NumberCase{"HexadecimalBeyond", "0x100000000", 0,
                   "\"0x100000000\" is outside the window numbers, 1 to 4294967295"},
        NumberCase{"BeyondSixtyFourBits", "99999999999999999999", 0,
                   "\"99999999999999999999\" is outside the window numbers, 1 to 4294967295"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedPreviewTable : public ::testing::TestWithParam<RefusedCase> {};

// The program itself, as a screen-saver host starts it: no full-screen saver
// instead, but an error exit with the reason in the saver's error file, which
// lies in the folder it was started in.
TEST_P(RefusedPreviewTable, EndsWithTheReasonInTheErrorFile)
{
    testing_support::TempFolder folder;
    const testing_support::ProgramResult result =
        testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), GetParam().arguments,
                                    {"SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string errors = testing_support::TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    EXPECT_EQ(errors.rfind(std::string("Can't show the preview: ") + GetParam().reason + ". ", 0), 0u) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    PreviewWindow, RefusedPreviewTable,
    ::testing::Values(
        RefusedCase{"NotANumber", {"-screensaver", "/p", "zz"}, "\"zz\" is not a window number"},
        RefusedCase{"PrefixAlone", {"-screensaver", "/p", "0x"}, "\"0x\" is not a window number"},
        RefusedCase{"NoValue", {"-screensaver", "/p"}, "no window number follows /p"},
        RefusedCase{"Zero", {"-screensaver", "/p", "0"}, "\"0\" names no window"},
        RefusedCase{"Negative", {"-screensaver", "/p", "-5"}, "\"-5\" is outside the window numbers, 1 to 4294967295"},
        RefusedCase{"BeyondThirtyTwoBits", {"-screensaver", "/p", "4294967296"},
                    "\"4294967296\" is outside the window numbers, 1 to 4294967295"}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's GL driver loads on a thread of its own from the start, so a
// preview refused for its window number ends while the driver may still be
// loading. The run waits for that load before the process's clean-up, which
// would otherwise run the exit handlers that the driver's constructors have
// registered so far while those go on, and can hang there. The stand-in
// driver loads until the run has written its error file, and ends the
// process with code 3 should the clean-up reach it first.
TEST(PreviewWindow, ARefusedPreviewEndsOnceTheGLDriverHasLoaded)
{
    testing_support::TempFolder folder;
    const std::filesystem::path drivers = testing_support::InstallGLDriver(folder.Path(), SLOW_GL_DRIVER);
    const testing_support::ProgramResult result =
        testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), {"-screensaver", "/p", "-5"},
                                    {"SDL_VIDEODRIVER=no-such-driver", "LIBGL_DRIVERS_PATH=" + drivers.string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string errors = testing_support::TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    EXPECT_EQ(errors.rfind("Can't show the preview: ", 0), 0u) << errors;
}

} // namespace
