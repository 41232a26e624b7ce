/*
 * Tests the animation script loader and its table. Each test writes XML files under properties/ in
 * a working folder and runs a loading pass that counts its steps. It then inspects the table and
 * the fatal-error messages the fixture captured. The cases cover include order and overriding, how
 * elements become commands, missing and damaged files, include cycles, and the counting pass. They
 * also cover the table's lookup, store and missed-name rules, including lookups from another
 * thread while loading runs.
 */
#include "animation/AnimationStats.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "animation/AnimationTable.h"
#include "resources/FatalErrorReport.h"
#include "tests/resources/WorkingFolderTest.h"

namespace {

class AnimationStatsTest : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        // Fatal errors are collected instead of ending the run, so tests can check and count the
        // messages.
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override
    {
        // Clearing the handler keeps later tests from pushing into this fixture's destroyed
        // vector.
        SetFatalErrorHandler({});
        WorkingFolderTest::TearDown();
    }

    void WriteScripts(const std::string& fileName, const std::string& body)
    {
        // Each file gets an <animations> root, so tests write only its contents.
        mFolder.WriteFile("properties/" + fileName, "<animations>" + body + "</animations>");
    }

    // Runs the loading pass and returns the loading steps it took.
    int Load()
    {
        int steps = 0;
        // The reader does its work in its constructor; false selects the loading pass, and the
        // callback counts one step per animation element read.
        AnimationStats reader(mTable, false, [&steps] { ++steps; });
        return steps;
    }

    // The name of each command of the script's body.
    std::vector<std::string> CommandNames(const std::string& script)
    {
        std::vector<std::string> names;
        // Lookup creates an empty entry for an unknown name, so an undefined script yields no
        // names rather than failing.
        for (const AnimationCommand& command : mTable.Lookup(script)->mBody)
            names.push_back(command.mName);
        return names;
    }

    bool Reported(const std::string& text) const
    {
        for (const std::string& report : mReports) {
            // A substring match keeps the tests independent of the full message wording.
            if (report.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    AnimationTable mTable;
    std::vector<std::string> mReports;
};

using Names = std::vector<std::string>;

TEST_F(AnimationStatsTest, IncludedFilesAreReadInQueueOrderAndTheLastDefinitionWins)
{
    // Reading order: animations.xml, a.xml, b.xml, then c.xml (queued by a.xml).
    WriteScripts("animations.xml",
                 "<include file=\"a.xml\"/>"
                 "<animation name=\"shared\"><root-1/><root-2/></animation>"
                 "<animation name=\"root-only\"><root/></animation>"
                 "<include file=\"b.xml\"/>");
    WriteScripts("a.xml", "<include file=\"c.xml\"/><animation name=\"shared\"><a/></animation>");
    WriteScripts("b.xml", "<animation name=\"shared\"><b/></animation><animation name=\"b-only\"><b/></animation>");
    WriteScripts("c.xml", "<animation name=\"shared\"><c/></animation>");

    // The six steps are the animation elements read: two in animations.xml, one in a.xml, two in
    // b.xml and one in c.xml.
    EXPECT_EQ(Load(), 6);
    // c.xml is read last, so its "shared" replaces the three earlier definitions.
    EXPECT_EQ(CommandNames("shared"), Names{"c"});
    EXPECT_EQ(mTable.Lookup("shared")->mName, "shared");
    EXPECT_EQ(CommandNames("root-only"), Names{"root"});
    EXPECT_EQ(CommandNames("b-only"), Names{"b"});
    EXPECT_TRUE(mReports.empty());
}

TEST_F(AnimationStatsTest, ElementsBecomeCommandsWithGuardsAndBlocks)
{
    WriteScripts("animations.xml",
                 "<stray x=\"1\"><ignored/></stray>"
                 "<animation name=\"outer\">"
                 "  <add image=\"logo\" x=\"5\" if=\"ready\" unless=\"busy\">"
                 "    <move time=\"10\" if=\"\" unless=\"\"/>"
                 "    <include file=\"extra.xml\"/>"
                 "    <fade/>"
                 "  </add>"
                 "  <animation name=\"inner\"><play sound=\"click\"/></animation>"
                 "  <wait time=\"3\"/>"
                 "</animation>");
    WriteScripts("extra.xml", "");
    Load();

    const ScriptRef outer = mTable.Lookup("outer");
    ASSERT_EQ(CommandNames("outer"), (Names{"add", "wait"}));
    const AnimationCommand& add = outer->mBody[0];
    // The if and unless attributes are moved into the guards and left out of the arguments.
    EXPECT_EQ(add.mArguments, (std::map<std::string, std::string>{{"image", "logo"}, {"x", "5"}}));
    EXPECT_EQ(add.mIfGuard, "ready");
    EXPECT_EQ(add.mUnlessGuard, "busy");
    ASSERT_EQ(add.mChildren.size(), 2u);
    const AnimationCommand& move = add.mChildren[0];
    EXPECT_EQ(move.mName, "move");
    EXPECT_EQ(move.mArguments, (std::map<std::string, std::string>{{"time", "10"}}));
    EXPECT_EQ(move.mIfGuard, "");
    EXPECT_EQ(move.mUnlessGuard, "");
    EXPECT_EQ(add.mChildren[1].mName, "fade");
    EXPECT_EQ(outer->mBody[1].mArguments.at("time"), "3");

    EXPECT_EQ(CommandNames("inner"), Names{"play"});
    EXPECT_FALSE(mTable.Contains("stray"));
    EXPECT_TRUE(mReports.empty());
}

TEST_F(AnimationStatsTest, MissingAndDamagedIncludesAreReportedAndTheRestIsRead)
{
    WriteScripts("animations.xml",
                 "<include file=\"missing.xml\"/><include file=\"damaged.xml\"/>"
                 "<include/><include file=\"good.xml\"/>");
    // Written without the helper so the file carries its own root with an unmatched closing tag.
    mFolder.WriteFile("properties/damaged.xml",
                      "<animations><animation name=\"cut\"><wait/><add><move/></wrong></animations>");
    // The stray command must not land in the damaged file's unfinished script.
    WriteScripts("good.xml", "<stray/><animation name=\"fine\"><wait/></animation>");
    Load();

    EXPECT_TRUE(Reported("properties/missing.xml")) << testing::PrintToString(mReports);
    EXPECT_TRUE(Reported("damaged.xml")) << testing::PrintToString(mReports);
    EXPECT_TRUE(Reported("Include without a file")) << testing::PrintToString(mReports);
    // Exactly three reports: the missing file, the damaged file and the include without a file;
    // good.xml adds none.
    EXPECT_EQ(mReports.size(), 3u);
    EXPECT_EQ(CommandNames("fine"), Names{"wait"});
    // What the damaged file held before its error is kept.
    EXPECT_EQ(CommandNames("cut"), (Names{"wait", "add"}));
    // The unfinished add keeps the one child it had before the error.
    EXPECT_EQ(mTable.Lookup("cut")->mBody[1].mChildren.size(), 1u);
}

TEST_F(AnimationStatsTest, IncludeCyclesEndAndAreReported)
{
    WriteScripts("animations.xml", "<include file=\"a.xml\"/><animation name=\"root\"/>");
    WriteScripts("a.xml",
                 "<include file=\"b.xml\"/><include file=\"A.XML\"/><animation name=\"a\"/>");
    WriteScripts("b.xml", "<include file=\"..\\properties\\animations.xml\"/>"
                          "<include file=\"animations.xml\"/><animation name=\"b\"/>");

    // Each of the three files is read once, one step per script.
    EXPECT_EQ(Load(), 3);
    EXPECT_TRUE(mTable.Contains("root"));
    EXPECT_TRUE(mTable.Contains("a"));
    EXPECT_TRUE(mTable.Contains("b"));
    EXPECT_TRUE(Reported("'A.XML'")) << testing::PrintToString(mReports);
    EXPECT_TRUE(Reported("'animations.xml'")) << testing::PrintToString(mReports);
    EXPECT_EQ(mReports.size(), 3u) << testing::PrintToString(mReports);
}

TEST_F(AnimationStatsTest, AFileIncludedTwiceOutsideACycleIsReadTwice)
{
    WriteScripts("animations.xml", "<include file=\"c.xml\"/><include file=\"c.xml\"/>");
    WriteScripts("c.xml", "<animation name=\"c\"><wait/></animation>");
    // Without a cycle, both inclusions are read, so the one script takes two steps.
    EXPECT_EQ(Load(), 2);
    EXPECT_EQ(CommandNames("c"), Names{"wait"});
    EXPECT_TRUE(mReports.empty());
}

TEST_F(AnimationStatsTest, CountingCountsEveryScriptTheLoadingPassSteps)
{
    WriteScripts("animations.xml",
                 "<animation name=\"one\"><animation name=\"nested\"/></animation>"
                 "<include file=\"more.xml\"/><include file=\"more.xml\"/>");
    WriteScripts("more.xml", "<animation name=\"two\"/><animation/><include file=\"more.xml\"/>");

    // true selects the counting pass, which stores nothing and reports nothing.
    AnimationStats counting(mTable, true);
    EXPECT_FALSE(mTable.Contains("one"));
    EXPECT_FALSE(mTable.Contains("two"));
    EXPECT_TRUE(mReports.empty());

    // one and nested, plus two and the unnamed script from each of the two reads of more.xml, make
    // 6.
    EXPECT_EQ(counting.GetCount(), 6);
    // Both passes count the same steps.
    EXPECT_EQ(Load(), counting.GetCount());
    // A script without a name is the script of the empty name.
    EXPECT_TRUE(mTable.Contains(""));
    // The cycle is reported by the loading pass alone, once per inclusion.
    EXPECT_EQ(mReports.size(), 2u);
}

TEST_F(AnimationStatsTest, NoFileLeavesAnEmptyTableWithoutAReport)
{
    AnimationStats counting(mTable, true);
    EXPECT_EQ(counting.GetCount(), 0);
    EXPECT_EQ(Load(), 0);
    // With no files, not even the empty-name script is created.
    EXPECT_FALSE(mTable.Contains(""));
    EXPECT_TRUE(mReports.empty());
}

TEST(AnimationTableTest, LookupCreatesAStableEmptyEntryAndContainsCreatesNothing)
{
    AnimationTable table;
    EXPECT_FALSE(table.Contains("tutorial-1"));
    EXPECT_FALSE(table.Contains("tutorial-1"));
    const ScriptRef created = table.Lookup("tutorial-1");
    EXPECT_TRUE(table.Contains("tutorial-1"));
    // An entry created by lookup has an empty name, unlike a stored script, which carries its own.
    EXPECT_EQ(created->mName, "");
    EXPECT_TRUE(created->mBody.empty());
    for (int i = 0; i < 100; ++i)
        table.Lookup("filler-" + std::to_string(i));
    // Adding 100 entries does not move the first one; the same ScriptRef comes back.
    EXPECT_EQ(table.Lookup("tutorial-1"), created);
}

TEST(AnimationTableTest, StoringReplacesLaterLookupsAndLeavesHeldScriptsWhole)
{
    AnimationTable table;
    table.Store({"intro", {AnimationCommand{"wait", {}, "", "", {}}}});
    const ScriptRef held = table.Lookup("intro");

    table.Store({"intro", {AnimationCommand{"pause", {}, "", "", {}}, AnimationCommand{"stop", {}, "", "", {}}}});
    // A reference held from before the second Store still sees the old body.
    ASSERT_EQ(held->mBody.size(), 1u);
    EXPECT_EQ(held->mBody[0].mName, "wait");
    const ScriptRef replaced = table.Lookup("intro");
    EXPECT_EQ(replaced->mName, "intro");
    ASSERT_EQ(replaced->mBody.size(), 2u);
    EXPECT_EQ(replaced->mBody[0].mName, "pause");
}

// Lookups and finds of names without a stored script are recorded, also
// when the script is stored afterwards, until the record is cleared.
TEST(AnimationTableTest, LookupsOfUndefinedScriptsAreRecordedUntilCleared)
{
    AnimationTable table;
    table.Store({"intro", {AnimationCommand{"wait", {}, "", "", {}}}});
    table.Lookup("intro");
    EXPECT_NE(table.FindDefined("intro"), nullptr);
    EXPECT_TRUE(table.MissedNames().empty());

    table.Lookup("tutorial-1");
    EXPECT_EQ(table.FindDefined("level_intro"), nullptr);
    EXPECT_FALSE(table.Contains("level_intro")) << "finding creates nothing";
    table.Lookup("tutorial-1");
    table.Store({"tutorial-1", {AnimationCommand{"wait", {}, "", "", {}}}});
    // tutorial-1 was looked up twice but is listed once, and the list comes out in name order, not
    // call order; storing it later does not take it off.
    EXPECT_EQ(table.MissedNames(), (std::vector<std::string>{"level_intro", "tutorial-1"}));

    table.ClearMissedNames();
    EXPECT_TRUE(table.MissedNames().empty());
    table.Lookup("tutorial-1");
    // tutorial-1 is now stored, so looking it up after the clear records nothing.
    EXPECT_TRUE(table.MissedNames().empty());
}

TEST_F(AnimationStatsTest, LookupsOnAnotherThreadWhileLoading)
{
    std::string scripts;
    for (int i = 0; i < 300; ++i)
        scripts += "<animation name=\"s" + std::to_string(i) + "\"><wait/></animation>";
    WriteScripts("animations.xml", scripts);

    // Loading runs on its own thread while this thread looks names up and checks them in the same
    // table.
    std::thread loader([this] { Load(); });
    for (int i = 0; i < 2000; ++i) {
        // These lookups create new entries while the loader stores scripts.
        mTable.Lookup("asked-" + std::to_string(i % 300));
        mTable.Contains("s" + std::to_string(i % 300));
    }
    loader.join();
    // Every script the loader stored must be whole despite the concurrent lookups.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(CommandNames("s" + std::to_string(i)), Names{"wait"}) << i;
}

} // namespace
