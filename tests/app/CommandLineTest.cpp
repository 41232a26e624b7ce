/*
 * Tests the command-line handling: SplitCommandLineArgs turning argument strings into name and
 * value parameters, SplitArgumentText splitting one text the way a shell would,
 * ParseCommandLineArgs setting the application's folder and screen-saver fields, and, in separate
 * processes, the exit codes and messages the program gives for bad or fatal parameters. Process
 * runs set SDL_VIDEODRIVER to a driver that does not exist, so a run that gets past its parameters
 * and finds its data ends with code 1 and the video start-up error; in those tests that result
 * counts as success.
 */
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
    std::vector<std::string> arguments;
    bool screenSaver;
    Params expected;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

// Parameters as the application sees them; "-screensaver" turns the mode on
// for those that follow, as the application does.
Params Split(const std::vector<std::string>& arguments, bool screenSaver)
{
    // The first callback is asked whether screen-saver mode is on and the second receives each
    // parameter; both capture screenSaver by reference, so a "-screensaver" parameter changes how
    // the arguments after it are read.
    Params params;
    SplitCommandLineArgs(
        arguments, [&] { return screenSaver; },
        [&](const CommandLineParam& param) {
            screenSaver = screenSaver || param.mName == "-screensaver";
            params.push_back(param);
        });
    return params;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesOneParameterPerArgumentInOrder)
{
    EXPECT_EQ(Split(GetParam().arguments, GetParam().screenSaver), GetParam().expected);
}

// Names and values split at the first "=" or ":", and the rest stays in the value, quotes, blanks
// and non-UTF-8 bytes included. Empty arguments and those with no name before the separator are
// passed over. Only in screen-saver mode does "/p" or "/P" take its value after a blank, after a
// colon or from the next argument, so {"/p", "1234"} gives one parameter; outside that mode "1234"
// is a parameter of its own.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SplitTest,
    ::testing::Values(
        SplitCase{"None", {}, false, {}},
        SplitCase{"EmptyArgumentsArePassedOver", {"", "-crash", ""}, false, {{"-crash", ""}}},
        SplitCase{"NamesInOrder", {"-crash", "-screensaver"}, false, {{"-crash", ""}, {"-screensaver", ""}}},
        SplitCase{"ValueAfterEquals", {"-changedir=..\\data"}, false, {{"-changedir", "..\\data"}}},
        SplitCase{"ValueAfterColon", {"-changedir:data"}, false, {{"-changedir", "data"}}},
        SplitCase{"EmptyValue", {"-changedir=", "-x:"}, false, {{"-changedir", ""}, {"-x", ""}}},
        SplitCase{"ColonInsideValueIsKept", {"-changedir=/x/a:b"}, false, {{"-changedir", "/x/a:b"}}},
        SplitCase{"EqualsInsideValueIsKept", {"-changedir:a=b:c="}, false, {{"-changedir", "a=b:c="}}},
        SplitCase{"QuotesInsideValueStayInIt", {"-changedir=d\" -crash \"", "-x"}, false,
                  {{"-changedir", "d\" -crash \""}, {"-x", ""}}},
        SplitCase{"QuotesAroundANameStayInIt", {"\"-crash\""}, false, {{"\"-crash\"", ""}}},
        SplitCase{"BlanksStayInTheirArgument", {"-changedir= my  data ", "-my option"}, false,
                  {{"-changedir", " my  data "}, {"-my option", ""}}},
        SplitCase{"BytesThatAreNotUtf8AreKept", {"-changedir=/x/\xff\xfe\xc3", "-\x80"}, false,
                  {{"-changedir", "/x/\xff\xfe\xc3"}, {"-\x80", ""}}},
        SplitCase{"ArgumentWithoutANameIsPassedOver", {"=x", ":y", "-a"}, false, {{"-a", ""}}},
        SplitCase{"PreviewValueInTheNextArgument", {"/p", "1234", "/c"}, true, {{"/p", "1234"}, {"/c", ""}}},
        SplitCase{"PreviewValueAfterBlank", {"/p 1234"}, true, {{"/p", "1234"}}},
        SplitCase{"PreviewValueAfterColon", {"/p:1234"}, true, {{"/p", "1234"}}},
        SplitCase{"PreviewInCapitals", {"/P", "1234"}, true, {{"/P", "1234"}}},
        SplitCase{"PreviewWithNothingAfterIt", {"/p"}, true, {{"/p", ""}}},
        SplitCase{"PreviewOutsideTheSaverIsAPlainName", {"/p", "1234"}, false, {{"/p", ""}, {"1234", ""}}},
        SplitCase{"ScreenSaverSwitchAppliesToWhatFollows", {"-screensaver", "/p", "7"}, false,
                  {{"-screensaver", ""}, {"/p", "7"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, ArgumentTextSplitsAsAShellSplitsIt)
{
    // Runs of blanks between arguments collapse, quotes are removed and join what they hold into
    // one argument, an empty pair of quotes makes an empty argument, and an unclosed quote runs to
    // the end.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"  -a   -b ", {"-a", "-b"}},
        {"-changedir=\"my data\" -x", {"-changedir=my data", "-x"}},
        {"\"\" -a", {"", "-a"}},
        {"-a=\"x y", {"-a=x y"}},
    };
    for (const auto& [text, arguments] : cases)
        EXPECT_EQ(SplitArgumentText(text), arguments) << text;
}

TEST(CommandLineTest, ThisProcessHasItsProgramAsFirstArgument)
{
    // The first argument is the path of this test program, so it contains the program's name.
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
    // The value is taken as written; the backslash is not converted here.
    mApp.ParseCommandLineArgs("-changedir=..\\data");
    EXPECT_EQ(mApp.mProgramFolder, "..\\data");
}

TEST_F(AppCommandLineTest, ChangeDirKeepsEveryCharacterOfItsArgument)
{
    // Given as a vector, the whole string is one argument, so quotes, blanks, ":" and "=" after
    // the first "=" all end up in the folder.
    mApp.ParseCommandLineArgs(std::vector<std::string>{"-changedir=/x/a:b=c \"d\""});
    EXPECT_EQ(mApp.mProgramFolder, "/x/a:b=c \"d\"");
}

TEST_F(AppCommandLineTest, PreviewParentIsReadAsADecimalOrHexadecimalNumber)
{
    // Hex values are read after either 0x or 0X. The later calls have no "-screensaver", but
    // mScreenSaverMode stays on from the first call, so "/p" still takes a value.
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
    // In the saver these parameters neither change the folder nor end the program; outside it an
    // unknown parameter is a fatal error.
    mApp.ParseCommandLineArgs("-changedir=elsewhere -bogus");
    EXPECT_EQ(mApp.mProgramFolder, folder);
    EXPECT_FALSE(mApp.mShutdown);
}

TEST_F(AppCommandLineTest, ConfigureOptionShowsItsBoxAndShutsDown)
{
    // "/c" in saver mode shows the no-options message and sets the shutdown flag.
    mApp.ParseCommandLineArgs("-screensaver /c");
    EXPECT_TRUE(mApp.mShutdown);
}

// The fatal paths end the process, so they are run on the program itself.
testing_support::ProgramResult RunProgram(const std::string& program, const std::string& videoDriver,
                                          std::vector<std::string> arguments)
{
    // Each run gets a fresh temp folder as its user folder, so no run sees another run's files.
    testing_support::TempFolder folder;
    return testing_support::RunProgram(program, folder.Path(), std::move(arguments),
                                       {std::string("SDL_VIDEODRIVER=") + videoDriver});
}

struct ExitCase {
    const char* name;
    std::vector<std::string> arguments;
    // Expected exit code: the fatal parameter errors end with 0, and a run that gets as far as the
    // video ends with 1.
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
    // The expected message only has to appear somewhere in the output.
    EXPECT_NE(result.output.find(GetParam().errorText), std::string::npos) << result.output;
}

// OnlyTheNameIsShown ends its expected text with a newline right after the name, so the value
// after "=" must not be printed. ChangeDirIsAccepted points at the program's own folder, which
// holds the data, so that run ends at the video with 1.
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
        ExitCase{"ChangeDirKeepsColonsAndEquals", {"-changedir=/nonexistent/a:b=c"}, 0,
                 "FATAL ERROR: Can't find the folder /nonexistent/a:b=c.\n"},
        ExitCase{"QuotesInAValueMakeNoParameters", {"-changedir=/nonexistent/d\" -crash \""}, 0,
                 "FATAL ERROR: Can't find the folder /nonexistent/d\" -crash \".\n"},
        ExitCase{"ChangeDirNamesAFolderInUtf8", {"-changedir=/nonexistent/h\xC3\xB6m\xC3\xA9"}, 0,
                 "FATAL ERROR: Can't find the folder /nonexistent/h\xC3\xB6m\xC3\xA9.\n"},
        ExitCase{"SaverConfigureShowsNoOptions", {"-screensaver", "/c"}, 0,
                 "No Options: This screen saver has no options that you can set."}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder whose name holds quotes, blanks, ":", "=" and bytes that are not
// UTF-8 is the one the program runs in: it finds the data there and goes on
// to the video.
TEST(ExitCodeTest, ChangeDirTakesAFolderOfAnyName)
{
    testing_support::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "d\" -crash \" a:b=c \xff\xfe";
    std::filesystem::create_directory(data);
    // Only main.pak is copied there; a run ending at the video with code 1 shows the data was
    // found through this name.
    std::filesystem::copy_file(std::filesystem::path(PLENOVA_EXECUTABLE).parent_path() / "main.pak", data / "main.pak");

    const testing_support::ProgramResult result =
        RunProgram(PLENOVA_EXECUTABLE, "no-such-driver", {"-changedir=" + data.string()});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("Failed to initialize Direct3D"), std::string::npos) << result.output;
}

// "-changedir" names the folder of that very name, also when the name holds a
// "\"; only where there is none does a "\" separate folders, as in a name
// written for another system. The run finds the data there and goes on to
// the video; the look-alike folder holds none.
TEST(ExitCodeTest, ChangeDirReadsABackslashAsASeparatorOnlyWhereNoFolderHasThatName)
{
    struct Case {
        const char* named;
        const char* withData;
        const char* without;
    };
    // First case: a folder literally named a\b holds the data while an empty a/b exists, so the
    // literal name has to win. Second case: no c\d exists, so the backslash has to act as a
    // separator and c/d is used.
    const Case cases[] = {{"a\\b", "a\\b", "a/b"}, {"c\\d", "c/d", nullptr}};
    for (const Case& c : cases) {
        // Tags any failure with its case, since both cases run the same checks.
        SCOPED_TRACE(c.named);
        testing_support::TempFolder folder;
        folder.WriteFile(std::string(c.withData) + "/main.pak",
                         testing_support::TempFolder::ReadFile(
                             std::filesystem::path(PLENOVA_EXECUTABLE).parent_path() / "main.pak"));
        if (c.without)
            std::filesystem::create_directories(folder.Path() / c.without);

        const testing_support::ProgramResult result =
            RunProgram(PLENOVA_EXECUTABLE, "no-such-driver", {"-changedir=" + (folder.Path() / c.named).string()});

        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find("Failed to initialize Direct3D"), std::string::npos) << result.output;
    }
}

// A data folder named with "-changedir" may hold anything: the music module
// comes from the program's own folder whatever the working folder holds.
TEST(MusicModuleFolder, TheModuleBesideTheProgramIsTheOneLoaded)
{
    testing_support::TempFolder programFolder;
    testing_support::TempFolder dataFolder;
    // The real module sits beside the program path the application is given, and the working
    // folder holds a file of the same name that is not a module.
    std::filesystem::copy_file(PLENOVA_MUSIC_MODULE_PATH, programFolder.Path() / "bass.so");
    dataFolder.WriteFile("bass.so", "not a module");
    // The dummy audio driver lets the music set-up run with no sound hardware.
    testing_support::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    constexpr int kLoaded = 7;
    // The block runs in a child process; reaching std::_Exit with 7 means the module loaded, and
    // _Exit ends the child at once without running destructors or exit handlers.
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
    // Any non-zero code passes, but the run has to end by itself rather than time out, and it must
    // leave crash.txt in its start folder.
    EXPECT_NE(result.exitCode, 0) << result.output;
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "crash.txt")) << result.output;
}

// A program named "*.scr" is a screen saver from the start: unknown
// parameters pass, and fatal errors go to "ScrError.txt" beside it.
TEST(ExitCodeTest, ScreenSaverProgramWritesItsFatalErrorToTheErrorFile)
{
    testing_support::TempFolder folder;
    // The upper-case extension still counts as a screen saver.
    const std::filesystem::path saver = folder.Path() / "plenova.SCR";
    std::filesystem::copy_file(PLENOVA_EXECUTABLE, saver);
    // Its data beside it, so that it gets as far as the video.
    std::filesystem::copy_file(std::filesystem::path(PLENOVA_EXECUTABLE).parent_path() / "main.pak",
                               folder.Path() / "main.pak");

    // In saver mode "-bogus" is passed over, so the run goes on to the video and fails there.
    const testing_support::ProgramResult result = RunProgram(saver.string(), "no-such-driver", {"-bogus"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string errorFile = testing_support::TempFolder::ReadFile(folder.Path() / "ScrError.txt");
    // The line must hold the message, a result name, two blanks, an hh:mm:ss time and a number,
    // and no FATAL ERROR text may appear in the output.
    EXPECT_THAT(errorFile, ::testing::MatchesRegex(
                               "Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL  [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\n"));
    EXPECT_EQ(result.output.find("FATAL ERROR"), std::string::npos) << result.output;
}

} // namespace
