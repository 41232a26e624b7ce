/*
 * Tests the Parser base. LoadPropertiesFile reads a file under properties/ and calls OnElement,
 * OnText and OnElementEnd in file order, while the attribute getters convert the current element's
 * attribute text. RecordingParser logs those calls, and the fixture routes fatal error reports
 * into a list so each test can check how many were made and what they say. The last test checks
 * the attribute text WritePlayTime produces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/DebugOutput.h"
#include "resources/FatalErrorReport.h"
#include "resources/Parser.h"
#include "resources/PlayTime.h"
#include "tests/resources/WorkingFolderTest.h"

namespace {

// Records the handler calls and, for each "v" element, what the getters
// make of its attribute "x".
class RecordingParser : public Parser {
public:
    // One row per "v" element, holding each getter's result for attribute "x".
    struct Reading {
        int intValue;
        int intOrDefault;
        float floatValue;
        float floatOrDefault;
        bool boolValue;
        bool present;
    };

    std::vector<std::string> calls;
    std::vector<Reading> readings;

protected:
    void OnElement(const std::string& tag) override
    {
        calls.push_back("<" + tag);
        if (tag == "v")
            readings.push_back({GetIntAttribute("x"), GetIntAttributeOr("x", 7), GetFloatAttribute("x"),
                                GetFloatAttributeOr("x", 2.5f), GetBoolAttribute("x"), HasAttribute("x")});
    }
    void OnElementEnd(const std::string& tag) override { calls.push_back("</" + tag); }
    void OnText(const std::string& text) override { calls.push_back("[" + text); }
};

// Captures the fatal error reports for the test's lifetime.
class ParserTest : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        // The handler is cleared again in TearDown, so reports from one test never reach another
        // test's list.
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override
    {
        SetFatalErrorHandler({});
        WorkingFolderTest::TearDown();
    }

    std::vector<std::string> mReports;
};

TEST_F(ParserTest, GettersReadAttributeText)
{
    struct Case {
        std::optional<std::string> value;  // absent when empty
        RecordingParser::Reading expected;
    };
    // Integers are read from the start of the text: "3x" gives 3, "0x1F" is read as hex 31, and
    // "1.5" and "1e2" stop at the dot or the e. Floats accept "1.5" and ".5" but read "1e2" and
    // "3x" as 0. Only "true" and "1" are true. An empty value counts as present and gives 0, so
    // only an absent attribute falls back to 7 or 2.5.
    const Case cases[] = {
        {"3x", {3, 3, 0.0f, 0.0f, false, true}},
        {"0x1F", {31, 31, 0.0f, 0.0f, false, true}},
        {"-12", {-12, -12, -12.0f, -12.0f, false, true}},
        {"", {0, 0, 0.0f, 0.0f, false, true}},
        {std::nullopt, {0, 7, 0.0f, 2.5f, false, false}},
        {"1.5", {1, 1, 1.5f, 1.5f, false, true}},
        {"1e2", {1, 1, 0.0f, 0.0f, false, true}},
        {".5", {0, 0, 0.5f, 0.5f, false, true}},
        {"true", {0, 0, 0.0f, 0.0f, true, true}},
        {"1", {1, 1, 1.0f, 1.0f, true, true}},
        {"TRUE", {0, 0, 0.0f, 0.0f, false, true}},
        {"yes", {0, 0, 0.0f, 0.0f, false, true}},
    };
    std::string file = "<r>";
    for (const Case& c : cases)
        file += c.value ? "<v x=\"" + *c.value + "\"/>" : "<v/>";
    mFolder.WriteFile("properties/getters.xml", file + "</r>");

    RecordingParser parser;
    // LoadPropertiesFile looks under "properties/", so "getters.xml" is the file written above.
    parser.LoadPropertiesFile("getters.xml");
    ASSERT_EQ(parser.readings.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RecordingParser::Reading& got = parser.readings[i];
        const RecordingParser::Reading& want = cases[i].expected;
        std::string label = cases[i].value.value_or("<absent>");
        EXPECT_EQ(got.intValue, want.intValue) << label;
        EXPECT_EQ(got.intOrDefault, want.intOrDefault) << label;
        EXPECT_FLOAT_EQ(got.floatValue, want.floatValue) << label;
        EXPECT_FLOAT_EQ(got.floatOrDefault, want.floatOrDefault) << label;
        EXPECT_EQ(got.boolValue, want.boolValue) << label;
        EXPECT_EQ(got.present, want.present) << label;
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(ParserTest, HandlersSeeElementsInFileOrder)
{
    mFolder.WriteFile("properties/order.xml", "<?xml version=\"1.0\"?><a><!-- skip --><b/>text</a>");
    RecordingParser parser;
    EXPECT_TRUE(parser.LoadPropertiesFile("order.xml"));
    // The declaration and the comment make no handler call, and the self-closing b still gets its
    // own end call.
    EXPECT_EQ(parser.calls, (std::vector<std::string>{"<a", "<b", "</b", "[text", "</a"}));
}

TEST_F(ParserTest, ErrorIsReportedOnceAndEndsOnlyThatFile)
{
    std::string file = "<fonts>\n<font name=\"a\"/>\n";
    for (int line = 3; line < 12; ++line)
        file += "\n";
    mFolder.WriteFile("properties/fonts.xml", file + "> <font name=\"b\"/></fonts>");
    mFolder.WriteFile("properties/next.xml", "<next/>");

    RecordingParser parser;
    EXPECT_FALSE(parser.LoadPropertiesFile("fonts.xml"));
    // Parsing stops at the error: font "b" is never seen, and fonts never gets its end call.
    EXPECT_EQ(parser.calls, (std::vector<std::string>{"<fonts", "<font", "</font"}));
    EXPECT_EQ(mReports, (std::vector<std::string>{"Unexpected '>' on Line 12 in File 'properties/fonts.xml'"}));

    RecordingParser next;
    next.LoadPropertiesFile("next.xml");
    EXPECT_EQ(next.calls, (std::vector<std::string>{"<next", "</next"}));
    // A fresh parser reads the next file with no new report, so the error ended only fonts.xml.
    EXPECT_EQ(mReports.size(), 1u);
}

TEST_F(ParserTest, EndOfFileInsideATagNamesTheLastLine)
{
    mFolder.WriteFile("properties/cut.xml", "<a>\n<b\n");
    RecordingParser parser;
    EXPECT_FALSE(parser.LoadPropertiesFile("cut.xml"));
    EXPECT_EQ(mReports, (std::vector<std::string>{"Unexpected End of File on Line 3 in File 'properties/cut.xml'"}));
}

TEST_F(ParserTest, MissingFileReadsAsEmptyWithoutAReport)
{
    RecordingParser parser;
    // A missing file returns false but makes neither handler calls nor a report.
    EXPECT_FALSE(parser.LoadPropertiesFile("absent.xml"));
    EXPECT_TRUE(parser.calls.empty());
    EXPECT_TRUE(mReports.empty());
}

TEST_F(ParserTest, WithoutAHandlerTheReportGoesToTheDebugOutput)
{
    // With no handler, the report goes to the debug output sink with a "FATAL ERROR: " prefix and
    // a trailing newline.
    SetFatalErrorHandler({});
    std::string output;
    platform::SetDebugOutputSink([&](std::string_view text) { output += text; });
    mFolder.WriteFile("properties/bad.xml", "</a>");
    RecordingParser parser;
    parser.LoadPropertiesFile("bad.xml");
    platform::SetDebugOutputSink({});
    EXPECT_EQ(output, "FATAL ERROR: Unexpected End on Line 1 in File 'properties/bad.xml'\n");
}

TEST(PlayTimeTest, WritesAttributeText)
{
    // The fields are written in order as started, hours, minutes and centiseconds; true is written
    // as 1, and Reset zeroes all four.
    PlayTime playTime{true, 2, 5, 130};
    EXPECT_EQ(WritePlayTime(playTime), "started=\"1\" hours=\"2\" minutes=\"5\" centiseconds=\"130\"");
    playTime.Reset();
    EXPECT_EQ(WritePlayTime(playTime), "started=\"0\" hours=\"0\" minutes=\"0\" centiseconds=\"0\"");
}

} // namespace
