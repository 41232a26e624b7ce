/*
 * Runs the animation-script checker on scripts written into temporary folders. It turns each
 * problem into a "file:line: message" line and compares these with the expected lines in order. A
 * parameterized suite gives one faulty animations.xml per case, with an optional included
 * more.xml. Another test passes a list of names that game code registers as known names. The last
 * test runs the scriptcheck program itself on fixture scripts, a faulty folder and a --known list.
 */
#include "tools/ScriptChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimatorCommands.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using testing_support::ProgramResult;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Keeps the order in which CheckScripts returns the problems, so comparing vectors checks order
// and count as well as text.
Lines Check(const TempFolder& folder)
{
    Lines lines;
    for (const ScriptProblem& problem : CheckScripts(folder.Path().string(), BuiltInCommands()))
        lines.push_back(problem.ToText());
    return lines;
}

// One faulty "animations.xml" (and, where it includes one, "more.xml") and
// the lines the checker prints for it.
struct BadScripts {
    // Names the generated test case through the lambda at the end of the instantiation.
    const char* mName;
    const char* mAnimations;
    // nullptr means no more.xml is written.
    const char* mMore;
    // Every expected line in the checker's order, with line numbers counted from the file's first
    // line.
    Lines mExpected;
};

class ScriptCheckerTest : public testing::TestWithParam<BadScripts> {};

// Each case writes its files under properties/, and the checker reports paths relative to the
// folder it was given.
TEST_P(ScriptCheckerTest, ReportsEachProblemWhereItIs)
{
    const BadScripts& scripts = GetParam();
    TempFolder folder;
    folder.WriteFile("properties/animations.xml", scripts.mAnimations);
    // Written only when the case has one, since an include of an absent file is itself a case.
    if (scripts.mMore)
        folder.WriteFile("properties/more.xml", scripts.mMore);
    EXPECT_EQ(Check(folder), scripts.mExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptCheckerTest,
    testing::Values(
        BadScripts{"UnknownCommand",
                   "<animations>\n<animation name=\"a\">\n<pause time=\"1\"/>\n<fly-away speed=\"2\"/>\n"
                   "</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:4: unknown command \"fly-away\""}},
        BadScripts{"UnknownArgument",
                   "<animations>\n<animation name=\"a\">\n<pause time=\"1\" speed=\"2\"/>\n<persist forever=\"1\"/>\n"
                   "</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:3: unknown argument \"speed\" of \"pause\"",
                    "properties/animations.xml:4: unknown argument \"forever\" of \"persist\""}},
        BadScripts{"ScriptsNeverDefined",
                   "<animations>\n<include file=\"more.xml\"/>\n<animation name=\"a\">\n"
                   "<play animation=\"ghost\"/>\n<overlay animation=\"phantom\"/>\n<call animation=\"there\"/>\n"
                   "<load-after animation=\"nowhere\"/>\n</animation>\n</animations>",
                   "<animations>\n<animation name=\"there\"/>\n</animations>",
                   {"properties/animations.xml:4: script \"ghost\" is never defined (\"animation\" of \"play\")",
                    "properties/animations.xml:5: script \"phantom\" is never defined (\"animation\" of \"overlay\")",
                    "properties/animations.xml:7: script \"nowhere\" is never defined (\"animation\" of "
                    "\"load-after\")"}},
        BadScripts{"ObjectsUsedBeforeTheyAreMade",
                   "<animations>\n<animation name=\"s\"/>\n<animation name=\"a\">\n"
                   "<set id=\"ball\" property=\"x\" value=\"1\"/>\n<play animation=\"s\" id=\"ball\"/>\n"
                   "<wait-for id=\"ball\"/>\n<wait-for-animation id=\"never\"/>\n<press button=\"ok\"/>\n"
                   "</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:4: \"ball\" is used before any command creates it (\"id\" of \"set\")",
                    "properties/animations.xml:7: \"never\" is used before any command creates it (\"id\" of "
                    "\"wait-for-animation\")",
                    "properties/animations.xml:8: \"ok\" is used before any command creates it (\"button\" of "
                    "\"press\")"}},
        BadScripts{"NumbersThatAreNotPlain",
                   "<animations>\n<animation name=\"a\">\n<define v=\"3\"/>\n"
                   "<set id=\"self\" property=\"x,y,z,angle\" value=\"1e2, +3,v, 4.\"/>\n"
                   "<change id=\"self\" property=\"x\" end=\"0x10\" offset=\"ten\"/>\n</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:4: \"1e2\" is no plain number (\"value\" of \"set\")",
                    "properties/animations.xml:4: \"+3\" is no plain number (\"value\" of \"set\")",
                    "properties/animations.xml:5: \"0x10\" is no plain number (\"end\" of \"change\")",
                    "properties/animations.xml:5: \"ten\" is no plain number (\"offset\" of \"change\")"}},
        BadScripts{"ObjectsButtonsAndResultsOfTheScreenCommands",
                   "<animations>\n<animation name=\"a\">\n<add image=\"pic\" id=\"pic\"/>\n"
                   "<analyze id=\"pic\" x=\"px\" opacity-timer-0=\"t\" colour=\"c\"/>\n"
                   "<set id=\"pic\" property=\"x,y\" value=\"px,t\"/>\n<move id=\"pic\" velocity=\"3\"/>\n"
                   "<attach id=\"pic\" to=\"frame\"/>\n<press button=\"ok\"/>\n"
                   "<add button=\"ok\" image=\"pic\"/>\n<hide button=\"ok\"/>\n</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:4: unknown argument \"colour\" of \"analyze\"",
                    "properties/animations.xml:6: unknown argument \"velocity\" of \"move\"",
                    "properties/animations.xml:7: \"frame\" is used before any command creates it (\"to\" of "
                    "\"attach\")",
                    "properties/animations.xml:8: \"ok\" is used before any command creates it (\"button\" of "
                    "\"press\")"}},
        BadScripts{"CurvesAndPropertiesTheEngineDoesNotKnow",
                   "<animations>\n<animation name=\"a\">\n<define c=\"in-quad\"/>\n"
                   "<change id=\"self\" property=\"x,opacty\" end=\"1,2\" curve=\"in-quadd\"/>\n"
                   "<propel id=\"self\" property=\"scale-y\" velocity=\"1\" curve=\"in-out-out-in-elastic\"/>\n"
                   "<propel id=\"self\" property=\"angel\" curve=\"c\"/>\n"
                   "<oscillate id=\"self\" property=\"y, rel-clip-x1 ,sclae-x\" amplitude=\"1\"/>\n"
                   "<set id=\"self\" property=\"x\" value=\"1\"/>\n"
                   "<change id=\"self\" property=\"y\" end=\"3\" curve=\"out-linear-ish\"/>\n"
                   "</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:4: unknown easing curve \"in-quadd\" (\"curve\" of \"change\")",
                    "properties/animations.xml:4: unknown property \"opacty\" (\"property\" of \"change\")",
                    "properties/animations.xml:6: unknown property \"angel\" (\"property\" of \"propel\")",
                    "properties/animations.xml:7: unknown property \"sclae-x\" (\"property\" of \"oscillate\")",
                    "properties/animations.xml:9: unknown easing curve \"out-linear-ish\" (\"curve\" of "
                    "\"change\")"}},
        BadScripts{"AnimationsWithoutAName",
                   "<animations>\n<animation name=\"\"/>\n<animation>\n<pause/>\n</animation>\n</animations>",
                   nullptr,
                   {"properties/animations.xml:3: animation without a name"}},
        BadScripts{"ProblemsInAnIncludedFileAreTheirsToo",
                   "<animations>\n<include file=\"more.xml\"/>\n</animations>",
                   "<animations>\n\n<animation name=\"m\">\n<jump/>\n</animation>\n</animations>",
                   {"properties/more.xml:4: unknown command \"jump\""}},
        BadScripts{"AnIncludeOfAMissingFile", "<animations>\n<include file=\"gone.xml\"/>\n</animations>", nullptr,
                   {"properties/animations.xml:0: Unable to open file properties/gone.xml included in File "
                    "'properties/animations.xml'"}},
        BadScripts{"DamagedXml", "<animations>\n<animation name=\"a\">\n<pause time=\"1\">\n</animation>\n",
                   nullptr,
                   {"properties/animations.xml:4: End 'animation' Doesn't Match Start 'pause'"}}),
    [](const testing::TestParamInfo<BadScripts>& info) { return std::string(info.param.mName); });

TEST(ScriptCheckerKnownNamesTest, NamesThatGameCodeRegistersAreThereAtRunTime)
{
    TempFolder folder;
    folder.WriteFile("properties/animations.xml",
                     "<animations>\n<animation name=\"a\">\n<fade id=\"screenshot\"/>\n"
                     "<fade id=\"photo\"/>\n</animation>\n</animations>");
    // The list skips lines starting with #, trims spaces and the carriage return, and ignores
    // blank lines, leaving only screenshot.
    folder.WriteFile("names.txt", "# registered by the transition\n  screenshot \r\n\n");
    std::set<std::string> known;
    ASSERT_TRUE(ReadNameList((folder.Path() / "names.txt").string(), &known));
    EXPECT_EQ(known, std::set<std::string>{"screenshot"});
    Lines lines;
    for (const ScriptProblem& problem : CheckScripts(folder.Path().string(), BuiltInCommands(), known))
        lines.push_back(problem.ToText());
    EXPECT_EQ(lines, Lines{"properties/animations.xml:4: \"photo\" is used before any command creates it (\"id\" of "
                           "\"fade\")"});
    // A missing list file makes ReadNameList return false.
    EXPECT_FALSE(ReadNameList((folder.Path() / "missing.txt").string(), &known));
}

TEST(ScriptCheckerToolTest, PassesTheGoodScriptsAndFailsWithOneLinePerProblem)
{
    // The tool and its files in a folder whose name a command line would have to quote.
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    // The program runs from a linked copy in that folder, with a working folder called user
    // beneath it.
    const std::string tool = testing_support::LinkedCopy(SCRIPTCHECK_PATH, folder.Path()).string();
    const auto check = [&](std::vector<std::string> arguments) {
        return testing_support::RunProgram(tool, folder.Path() / "user", std::move(arguments));
    };
    const fs::path good = folder.Path() / "good";
    // Known-good fixture scripts, copied so they sit under the quoted folder name.
    fs::copy(testing_support::FixturePath("scriptcheck/good"), good, fs::copy_options::recursive);
    ProgramResult run = check({good.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Clean scripts exit with 0 and print nothing.
    EXPECT_EQ(run.output, "");

    folder.WriteFile("bad/properties/animations.xml",
                     "<animations>\n<animation name=\"a\"><fly/><fly/></animation>\n</animations>");
    run = check({(folder.Path() / "bad").string()});
    // Problems give exit code 1 and one line each, even for two identical commands on the same
    // line.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "properties/animations.xml:2: unknown command \"fly\"\n"
                          "properties/animations.xml:2: unknown command \"fly\"\n");

    folder.WriteFile("told/properties/animations.xml",
                     "<animations>\n<animation name=\"a\"><hide id=\"shot\"/></animation>\n</animations>");
    // WriteFile returns the file's path; passing it with --known before the folder lets the hide
    // of shot pass.
    const fs::path known = folder.WriteFile("told/known.txt", "shot\n");
    run = check({"--known", known.string(), (folder.Path() / "told").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
