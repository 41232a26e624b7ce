/*
 * Tests how XMLParser reads its own XML dialect. Each case's bytes are written to a file, opened
 * with OpenEncodedFile and turned into a transcript of start tags, end tags, text and
 * instructions; when the reader fails, the transcript ends with the error and its line. The same
 * cases are read again from a pack through a live PakInterface. Other tests check the section path
 * kept for open elements, that allocation grows with the file rather than with the square of its
 * depth, how a file cut off deep inside ends, and how a missing file fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/PakInterface.h"
#include "resources/XMLParser.h"
#include "tests/resources/AllocationCount.h"
#include "tests/resources/PakImage.h"
#include "tests/resources/WorkingFolderTest.h"

namespace {

// What the reader made of a file: "<name attr=value ...>", "</name>",
// "[text]", "<?target|rest?>", then "!error@line" when it failed.
std::string Transcript(XMLParser& parser)
{
    // Attributes are printed in attributeOrder with their value from the map, so a name given
    // twice is shown twice with its last value. Any type other than start, end or text is printed
    // as an instruction with its extra text.
    std::string out;
    XMLElement element;
    while (parser.NextElement(element)) {
        switch (element.type) {
        case XMLElement::kStartTag:
            out += "<" + element.value;
            for (const std::string& name : element.attributeOrder)
                out += " " + name + "=" + element.attributes[name];
            out += ">";
            break;
        case XMLElement::kEndTag:
            out += "</" + element.value + ">";
            break;
        case XMLElement::kText:
            out += "[" + element.value + "]";
            break;
        default:
            out += "<?" + element.value + "|" + element.extraText + "?>";
            break;
        }
    }
    if (parser.IsFailed())
        out += "!" + parser.ErrorText() + "@" + std::to_string(parser.LineNumber());
    return out;
}

// Starts with the byte-order mark for the chosen order, then writes each 16-bit unit's two bytes,
// high byte first for big-endian and low byte first otherwise.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char high = static_cast<char>(unit >> 8);
        char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct XmlCase {
    const char* title;
    std::string bytes;
    std::string expected;
};

// Each expected transcript records the dialect exactly as it is read, including forms other
// readers would reject. Text made only of whitespace gives no text element, other text is trimmed
// with its inner blanks folded except inside double quotes, and double quotes around an attribute
// value are removed while single ones stay. A value ending in "/" closes its element. Without a
// signature, bytes pass through unchanged. A malformed sequence after the UTF-8 signature fails
// with "Illegal Character", and each error names the line the reader had reached.
const XmlCase kCases[] = {
    // Layout and folding
    {"attributes and folded text", "<a  b = \"x y\"   c='z'>\n  hello   world \n</a>",
     "<a b=x y c='z'>[hello world]</a>"},
    {"whitespace between elements", "<a>\n   <b></b>\r\n\t</a>\n", "<a><b></b></a>"},
    {"quoted text kept whole", "<a>say \"x  <y>\"  now</a>", "<a>[say \"x  <y>\" now]</a>"},
    {"equals inside quotes dropped", "<a b=\"1=2\"></a>", "<a b=12></a>"},
    {"no space after a value", "<a b=\"1\"c=\"2\"></a>", "<a b=1c2></a>"},
    {"repeated attribute", "<a b=\"1\" b=\"2\"></a>", "<a b=2 b=2></a>"},
    // Self-closing forms
    {"self-closing", "<a/>", "<a></a>"},
    {"self-closing after space", "<a />", "<a></a>"},
    {"self-closing after a value", "<a b=\"x\"/>", "<a b=x></a>"},
    {"trailing slash in a value closes", "<img path=\"images/\">", "<img path=images></img>"},
    {"closing value decoded twice", "<a b=\"&amp;lt;\"/>", "<a b=<></a>"},
    // Comments and instructions
    {"comment skipped", "<a><!-- note --></a>", "<a></a>"},
    {"comment needs a blank", "<!--note-->", "<!--note-->"},
    {"processing instruction", "<?xml version=\"1.0\"?><a/>", "<?xml| version=\"1.0\"?><a></a>"},
    // Entities
    {"entity decoded once", "<a>&amp;lt;</a>", "<a>[&lt;]</a>"},
    {"ampersand without entity", "<a>AT&T</a>", "<a>[AT&T]</a>"},
    {"unknown entity dropped", "<a>a & b; c</a>", "<a>[a & c]</a>"},
    {"entities in attributes", "<a b=\"&quot;&apos;&gt;&nbsp;\"></a>", "<a b=\"'> ></a>"},
    // Encodings
    {"8-bit reads bytes", "<a>\xC3\xA9</a>", "<a>[\xC3\xA9]</a>"},
    {"UTF-8 with signature", "\xEF\xBB\xBF<a b=\"\xE2\x98\xBA\" c=\"\xC3\xA9\">\xC3\xA9\xE2\x98\xBA</a>",
     "<a b= c=\xE9>[\xE9\x3A]</a>"},
    {"UTF-8 keeps a second byte-order mark", "\xEF\xBB\xBF<a>\xEF\xBB\xBF</a>", "<a>[\xFF]</a>"},
    {"UTF-16 little-endian", Utf16(u"<a b=\"\u263A\">\u00E9</a>", false), "<a b=>[\xE9]</a>"},
    {"UTF-16 big-endian", Utf16(u"<a c=\"\u00E9\">x</a>", true), "<a c=\xE9>[x]</a>"},
    {"UTF-8 overlong form", "\xEF\xBB\xBF<a>\xC0\xAF</a>", "<a>!Illegal Character@1"},
    {"UTF-8 surrogate", "\xEF\xBB\xBF<a>\xED\xA0\x80</a>", "<a>!Illegal Character@1"},
    {"UTF-8 cut by the end", "\xEF\xBB\xBF<a>\xC3", "<a>!Illegal Character@1"},
    {"UTF-8 stray continuation", "\xEF\xBB\xBF<a>\n\x80</a>", "<a>!Illegal Character@2"},
    // Errors, with the line they are on
    {"control character", "<a>\n\x01</a>", "<a>!Illegal Character@2"},
    {"unexpected <", "<a\n<b>", "!Unexpected '<'@2"},
    {"unexpected >", "<a></a>\n\nb>", "<a></a>!Unexpected '>'@3"},
    {"end without start", "</a>", "!Unexpected End@1"},
    {"mismatched end", "<a>\n</b>", "<a>!End 'b' Doesn't Match Start 'a'@2"},
    {"end of file inside a tag", "<a>\n<b", "<a>!Unexpected End of File@2"},
    {"end of file inside text", "<a></a>x", "<a></a>!Unexpected End of File@1"},
    {"end of file inside a comment", "<a><!-- x", "<a>!Unexpected End of File@1"},
    // A name holding "/" is cut at it when closed; an empty name opens nothing at the top.
    {"slash inside a name", "<a/b></a/b>", "<a/b>!End 'a/b' Doesn't Match Start 'b'@1"},
    {"slash inside a nested name", "<x><a/b></b></a></x>", "<x><a/b></b></a></x>"},
    {"empty name at the top", "<></>", "<>!Unexpected End@1"},
    {"empty name inside", "<a><></></a>", "<a><></></a>"},
};

class XMLParserTest : public testing_support::WorkingFolderTest {};

TEST_F(XMLParserTest, ReadsTheDialect)
{
    for (const XmlCase& c : kCases) {
        mFolder.WriteFile("case.xml", c.bytes);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenEncodedFile("case.xml")) << c.title;
        EXPECT_EQ(Transcript(parser), c.expected) << c.title;
    }
}

// The pack entries are named by the case titles, so OpenEncodedFile finds each case through the
// published PakInterface, and the transcript must match the one read from disk.
TEST_F(XMLParserTest, ReadsTheSameFromAPack)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const XmlCase& c : kCases)
        files.emplace_back(c.title, c.bytes);
    mFolder.WriteFile("main.pak", testing_support::MakePakImage(files));
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    for (const XmlCase& c : kCases) {
        XMLParser parser;
        ASSERT_TRUE(parser.OpenEncodedFile(c.title)) << c.title;
        EXPECT_EQ(Transcript(parser), c.expected) << c.title;
    }
}

TEST_F(XMLParserTest, SectionIsThePathOfOpenElements)
{
    mFolder.WriteFile("case.xml", "<a><b>t</b><c/><d><></></d></a>");
    XMLParser parser;
    ASSERT_TRUE(parser.OpenEncodedFile("case.xml"));
    // A start tag is seen at its parent's path, while text and end tags are seen at a path that
    // includes their element. So <a> is at "", t and </b> are at "a/b", and the empty-named
    // element inside d makes "a/d/".
    const std::vector<std::string> expected = {"", "a", "a/b", "a/b", "a", "a/c", "a", "a/d", "a/d/", "a/d", "a"};
    std::vector<std::string> sections;
    XMLElement element;
    while (parser.NextElement(element)) {
        sections.push_back(element.section.Path());
        // Compared with every expected path, it equals only its own.
        for (const std::string& path : expected)
            EXPECT_EQ(element.section == path, path == sections.back()) << sections.back() << " against " << path;
    }
    EXPECT_EQ(sections, expected);
    // After the last end tag the parser's own section is empty again.
    EXPECT_TRUE(parser.Section().IsEmpty());
}

TEST_F(XMLParserTest, ReadingGrowsWithTheFileNotWithTheSquareOfItsDepth)
{
    // Counts only the bytes allocated while the elements are read, after the file is opened, for
    // depth nested abc elements closed in reverse.
    const auto bytesToRead = [this](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<abc>";
        for (int i = 0; i < depth; ++i)
            text += "</abc>";
        mFolder.WriteFile("deep.xml", text);
        XMLParser parser;
        EXPECT_TRUE(parser.OpenEncodedFile("deep.xml"));
        XMLElement element;
        testing_support::AllocationCount count;
        while (parser.NextElement(element)) {
        }
        EXPECT_FALSE(parser.IsFailed()) << parser.ErrorText();
        return count.Bytes();
    };
    const std::size_t shallow = bytesToRead(2000);
    const std::size_t deep = bytesToRead(8000);
    // Four times the file: about four times the work when it is linear,
    // sixteen times when each element pays for the path above it.
    EXPECT_LT(deep, 6 * shallow) << shallow << " bytes for the shallow file";
}

TEST_F(XMLParserTest, AFileCutOffDeepInsideIsLetGoOf)
{
    std::string text;
    // Half a million unclosed elements: each start tag is returned, then reading stops at the end
    // of the file with an empty error text, and the last element's innermost section part is "a".
    for (int i = 0; i < 500000; ++i)
        text += "<a>";
    mFolder.WriteFile("cut.xml", text);
    XMLParser parser;
    ASSERT_TRUE(parser.OpenEncodedFile("cut.xml"));
    XMLElement element;
    int elements = 0;
    while (parser.NextElement(element))
        ++elements;
    EXPECT_EQ(elements, 500000);
    EXPECT_EQ(parser.ErrorText(), "");
    EXPECT_EQ(element.section.Innermost(), "a");
}

TEST_F(XMLParserTest, MissingFileFailsWithLineZero)
{
    XMLParser parser;
    EXPECT_FALSE(parser.OpenEncodedFile("nowhere.xml"));
    EXPECT_TRUE(parser.IsFailed());
    EXPECT_EQ(parser.ErrorText(), "Unable to open file nowhere.xml");
    EXPECT_EQ(parser.LineNumber(), 0);
    XMLElement element;
    EXPECT_FALSE(parser.NextElement(element));
}

} // namespace
