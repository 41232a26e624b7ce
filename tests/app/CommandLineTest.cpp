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

TEST_F(AppCommandLineTest, PreviewParentIsReadAsADecimalNumber)
{
    mApp.ParseCommandLineArgs("-screensaver /P 1234");
    EXPECT_TRUE(mApp.mScreenSaverMode);
    EXPECT_EQ(mApp.mPreviewParent, 1234);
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
testing_support::ProgramRun RunProgram(const std::string& program, const std::string& environment,
                                       const std::string& arguments)
{
    testing_support::TempFolder folder;
    return testing_support::RunProgramIn(folder, program, environment, arguments);
}

struct ExitCase {
    const char* name;
    const char* arguments;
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
    const testing_support::ProgramRun result = RunProgram(PLENOVA_EXECUTABLE, "SDL_VIDEODRIVER=no-such-driver", GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.errors;
    EXPECT_NE(result.errors.find(GetParam().errorText), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ExitCodeTable,
    ::testing::Values(
        ExitCase{"UnknownParameter", "-bogus", 0, "FATAL ERROR: Invalid command line parameter: -bogus"},
        ExitCase{"OnlyTheNameIsShown", "-bogus=value", 0, "Invalid command line parameter: -bogus\n"},
        ExitCase{"NamesAreCaseSensitive", "-Crash", 0, "Invalid command line parameter: -Crash"},
        ExitCase{"ArgumentWithABlankStaysOne", "'-my option'", 0, "Invalid command line parameter: -my option"},
        ExitCase{"ChangeDirIsAccepted", "-changedir=/", 1, "Failed to initialize Direct3D"},
        ExitCase{"ChangeDirToAMissingFolderSaysSo", "-changedir=/nonexistent", 0,
                 "FATAL ERROR: Can't find the folder /nonexistent."},
        ExitCase{"SaverConfigureShowsNoOptions", "-screensaver /c", 0,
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

TEST(ExitCodeTest, CrashOptionEndsTheProcessAbnormally)
{
    const testing_support::ProgramRun result = RunProgram(PLENOVA_EXECUTABLE, "", "-crash");
    EXPECT_NE(result.exitCode, 0) << result.errors;
}

// A program named "*.scr" is a screen saver from the start: unknown
// parameters pass, and fatal errors go to "ScrError.txt" beside it.
TEST(ExitCodeTest, ScreenSaverProgramWritesItsFatalErrorToTheErrorFile)
{
    testing_support::TempFolder folder;
    const std::filesystem::path saver = folder.Path() / "plenova.SCR";
    std::filesystem::copy_file(PLENOVA_EXECUTABLE, saver);

    const testing_support::ProgramRun result = RunProgram(saver.string(), "SDL_VIDEODRIVER=no-such-driver", "-bogus");

    EXPECT_EQ(result.exitCode, 1) << result.errors;
    const std::string errorFile = testing_support::TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    EXPECT_THAT(errorFile, ::testing::MatchesRegex(
                               "Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL  [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\n"));
    EXPECT_EQ(result.errors.find("FATAL ERROR"), std::string::npos) << result.errors;
}

} // namespace
