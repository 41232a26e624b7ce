#include "app/CommandLine.h"
#include "app/ZanduAppBase.h"
#include "audio/MusicInterface.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Params = std::vector<CommandLineParam>;

struct SplitCase {
    const char* name;
    const char* text;
    bool screenSaver;
    Params expected;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

// Parameters as the application sees them; "-screensaver" turns the mode on
// for those that follow, as the application does.
Params Split(const std::string& text, bool screenSaver)
{
    Params params;
    SplitCommandLineArgs(
        text, [&] { return screenSaver; },
        [&](const CommandLineParam& param) {
            screenSaver = screenSaver || param.mName == "-screensaver";
            params.push_back(param);
        });
    return params;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheParametersInOrder)
{
    EXPECT_EQ(Split(GetParam().text, GetParam().screenSaver), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SplitTest,
    ::testing::Values(
        SplitCase{"Empty", "", false, {}},
        SplitCase{"BlanksOnly", "   ", false, {}},
        SplitCase{"NamesSeparatedByBlanks", "-crash  -screensaver", false, {{"-crash", ""}, {"-screensaver", ""}}},
        SplitCase{"ValueAfterEquals", "-changedir=..\\data", false, {{"-changedir", "..\\data"}}},
        SplitCase{"ValueAfterColon", "-changedir:data", false, {{"-changedir", "data"}}},
        SplitCase{"ColonInsideValueIsDropped", "-changedir=C:\\data", false, {{"-changedir", "C\\data"}}},
        SplitCase{"QuotedValueKeepsItsBlank", "-changedir=\"my data\" -x", false,
                  {{"-changedir", "my data"}, {"-x", ""}}},
        SplitCase{"EqualsInsideQuotesIsDropped", "\"-a=b=c\"", false, {{"-a", "bc"}}},
        SplitCase{"ClosingQuoteEndsTheParameter", "\"-a\"-b", false, {{"-a", ""}, {"-b", ""}}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "-a=\"x y", false, {{"-a", "x y"}}},
        SplitCase{"LeadingEqualsSwallowsTheRest", "=x -a -b", false, {}},
        SplitCase{"PreviewValueAfterBlank", "/p 1234", true, {{"/p", "1234"}}},
        SplitCase{"PreviewValueAfterColon", "/p:1234", true, {{"/p", "1234"}}},
        SplitCase{"PreviewInCapitals", "/P 1234", true, {{"/P", "1234"}}},
        SplitCase{"PreviewRunsOnOverLaterBlanks", "/p 12 /c", true, {{"/p", "12/c"}}},
        SplitCase{"PreviewOutsideTheSaverIsAPlainName", "/p 1234", false, {{"/p", ""}, {"1234", ""}}},
        SplitCase{"ScreenSaverSwitchAppliesToWhatFollows", "-screensaver /p 7", false,
                  {{"-screensaver", ""}, {"/p", "7"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, ArgumentsFollowTheProgramName)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plenova -a -b", "-a -b"},
        {"plenova", ""},
        {"\"/opt/my games/plenova\" -a", "-a"},
        {"\"/opt/my games/plenova\"", ""},
        {"\"/opt/unclosed -a", ""},
    };
    for (const auto& [line, arguments] : cases)
        EXPECT_EQ(CommandLineArguments(line), arguments) << line;
}

TEST(CommandLineTest, JoinedArgumentsParseBackToTheSameParameters)
{
    const std::string line = JoinCommandLine({"/opt/my games/plenova", "-changedir=my data", "-x"});
    EXPECT_EQ(line, "\"/opt/my games/plenova\" \"-changedir=my data\" -x");
    EXPECT_EQ(Split(CommandLineArguments(line), false), (Params{{"-changedir", "my data"}, {"-x", ""}}));
}

TEST(CommandLineTest, ThisProcessHasItsProgramAsFirstArgument)
{
    const std::vector<std::string> arguments = ReadProgramArguments();
    ASSERT_FALSE(arguments.empty());
    EXPECT_NE(arguments.front().find("app_tests"), std::string::npos) << arguments.front();
}

// What the parameters do to the application (no window is made).
class AppCommandLineTest : public ::testing::Test {
protected:
    ZanduAppBase mApp;
};

TEST_F(AppCommandLineTest, ChangeDirSetsTheWorkingFolder)
{
    mApp.ParseCommandLineArgs("-changedir=..\\data");
    EXPECT_EQ(mApp.mProgramFolder, "..\\data");
}

TEST_F(AppCommandLineTest, PreviewParentIsReadAsADecimalOrHexadecimalNumber)
{
    mApp.ParseCommandLineArgs("-screensaver /P 1234");
    EXPECT_TRUE(mApp.mScreenSaverMode);
    EXPECT_EQ(mApp.mPreviewParent, 1234);
    mApp.ParseCommandLineArgs("/p 0x1A00003");
    EXPECT_EQ(mApp.mPreviewParent, 0x1A00003);
    mApp.ParseCommandLineArgs("/p:0Xff");
    EXPECT_EQ(mApp.mPreviewParent, 0xFF);
}

TEST_F(AppCommandLineTest, InTheSaverChangeDirAndUnknownParametersAreIgnored)
{
    const std::string folder = mApp.mProgramFolder;
    mApp.mScreenSaverMode = true;
    mApp.ParseCommandLineArgs("-changedir=elsewhere -bogus");
    EXPECT_EQ(mApp.mProgramFolder, folder);
    EXPECT_FALSE(mApp.mShutdown);
}

TEST_F(AppCommandLineTest, ConfigureOptionShowsItsBoxAndShutsDown)
{
    mApp.ParseCommandLineArgs("-screensaver /c");
    EXPECT_TRUE(mApp.mShutdown);
}

// The fatal paths end the process, so they are run on the program itself.
testing_support::ProgramResult RunProgram(const std::string& program, const std::string& videoDriver,
                                          std::vector<std::string> arguments)
{
    testing_support::TempFolder folder;
    return testing_support::RunProgram(program, folder.Path(), std::move(arguments),
                                       {std::string("SDL_VIDEODRIVER=") + videoDriver});
}

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* errorText;
};

void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExitCodeTable : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodeTable, EndsWithItsCodeAndMessage)
{
    const testing_support::ProgramResult result =
        RunProgram(PLENOVA_EXECUTABLE, "no-such-driver", GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
    EXPECT_NE(result.output.find(GetParam().errorText), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ExitCodeTable,
    ::testing::Values(
        ExitCase{"UnknownParameter", {"-bogus"}, 0, "FATAL ERROR: Invalid command line parameter: -bogus"},
        ExitCase{"OnlyTheNameIsShown", {"-bogus=value"}, 0, "Invalid command line parameter: -bogus\n"},
        ExitCase{"NamesAreCaseSensitive", {"-Crash"}, 0, "Invalid command line parameter: -Crash"},
        ExitCase{"ArgumentWithABlankStaysOne", {"-my option"}, 0, "Invalid command line parameter: -my option"},
        // The program's own folder, where its data is.
        ExitCase{"ChangeDirIsAccepted",
                 {"-changedir=" + std::filesystem::path(PLENOVA_EXECUTABLE).parent_path().string()}, 1,
                 "Failed to initialize Direct3D"},
        ExitCase{"ChangeDirToAMissingFolderSaysSo", {"-changedir=/nonexistent"}, 0,
                 "FATAL ERROR: Can't find the folder /nonexistent."},
        ExitCase{"SaverConfigureShowsNoOptions", {"-screensaver", "/c"}, 0,
                 "No Options: This screen saver has no options that you can set."}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder named with "-changedir" may hold anything: the music module
// comes from the program's own folder whatever the working folder holds.
TEST(MusicModuleFolder, TheModuleBesideTheProgramIsTheOneLoaded)
{
    testing_support::TempFolder programFolder;
    testing_support::TempFolder dataFolder;
    std::filesystem::copy_file(PLENOVA_MUSIC_MODULE_PATH, programFolder.Path() / "bass.so");
    dataFolder.WriteFile("bass.so", "not a module");
    testing_support::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    constexpr int kLoaded = 7;
    EXPECT_EXIT(
        {
            std::filesystem::current_path(dataFolder.Path());
            ZanduAppBase app;
            app.mProgramPath = (programFolder.Path() / "plenova").string();
            app.CreateMusicInterface();   // ends the process when the module does not load
            std::_Exit(kLoaded);
        },
        ::testing::ExitedWithCode(kLoaded), "");
}

// The report lands in the folder the program started in: the test's own.
TEST(ExitCodeTest, CrashOptionEndsTheProcessAbnormally)
{
    testing_support::TempFolder folder;
    const testing_support::ProgramResult result =
        testing_support::RunProgram(PLENOVA_EXECUTABLE, folder.Path(), std::vector<std::string>{"-crash"});
    EXPECT_NE(result.exitCode, 0) << result.output;
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "crash.txt")) << result.output;
}

// A program named "*.scr" is a screen saver from the start: unknown
// parameters pass, and fatal errors go to "ScrError.txt" beside it.
TEST(ExitCodeTest, ScreenSaverProgramWritesItsFatalErrorToTheErrorFile)
{
    testing_support::TempFolder folder;
    const std::filesystem::path saver = folder.Path() / "plenova.SCR";
    std::filesystem::copy_file(PLENOVA_EXECUTABLE, saver);
    // Its data beside it, so that it gets as far as the video.
    std::filesystem::copy_file(std::filesystem::path(PLENOVA_EXECUTABLE).parent_path() / "main.pak",
                               folder.Path() / "main.pak");

    const testing_support::ProgramResult result = RunProgram(saver.string(), "no-such-driver", {"-bogus"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string errorFile = testing_support::TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    EXPECT_THAT(errorFile, ::testing::MatchesRegex(
                               "Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL  [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\n"));
    EXPECT_EQ(result.output.find("FATAL ERROR"), std::string::npos) << result.output;
}

} // namespace
