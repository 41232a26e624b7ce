/*
 * Checks the string helpers by their results alone: formatting into a string or into the debug
 * output, parsing integers and doubles, thousands separators, ASCII case changes, trimming,
 * narrowing wide text, XML entity decoding and encoding, and replacing every match of a text. Most
 * tests run a table of cases through one helper and tag each failure with its input, so a failing
 * listing names the case.
 */
#include "app/StringUtils.h"

#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

TEST(StringUtils, FormatsTextOfAnyLength)
{
    EXPECT_EQ(StrFormat("%s, version %s", "Started Plenova", "v1.0"), "Started Plenova, version v1.0");
    EXPECT_EQ(StrFormat("%s", ""), "");
    const std::string longText(5000, 'x');
    // A 5000-character argument shows that the result is not cut to a short fixed length, and that
    // arguments after a long one still format, as the trailing 7 does.
    EXPECT_EQ(StrFormat("[%s]%d", longText.c_str(), 7), "[" + longText + "]7");
}

TEST(StringUtils, OutputDebugFormatGoesToTheDebugOutput)
{
    std::string captured;
    // The sink appends to a local string by reference, so it must be removed before the test
    // returns.
    platform::SetDebugOutputSink([&](std::string_view text) { captured += text; });
    OutputDebugFormat("Resource Loading Time: %d\r\n", 1234);
    // An empty sink is installed again here so that later output does not write into the string
    // this test owns.
    platform::SetDebugOutputSink({});
    EXPECT_EQ(captured, "Resource Loading Time: 1234\r\n");
}

TEST(StringUtils, StringToInt)
{
    struct Case { const char* text; bool ok; int value; };
    // Every non-empty text parses: digits are read until the first non-digit, and a leading '-'
    // negates. An 'x' or 'X' switches to base 16 only at the second character while the value is
    // still 0. So "-x10" gives -16, but in "-0x10" the 'x' comes third and parsing stops at 0.
    // "4294967297" is 2^32 + 1 and comes out as 1.
    const Case cases[] = {
        {"42", true, 42},
        {"-42", true, -42},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"-0x10", true, 0},     // the x is not at the second position
        {"-x10", true, -16},
        {"12abc", true, 12},
        {"abc", true, 0},
        {"-", true, 0},
        {"1x5", true, 1},       // x only switches base while the value is 0
        {"4294967297", true, 1}, // wraps around at 32 bits
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel 99 shows that the value is written on every case, even the failing empty
        // text, which leaves 0.
        int value = 99;
        EXPECT_EQ(StringToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StringUtils, StringToDouble)
{
    struct Case { const char* text; bool ok; double value; };
    // Only digits are accepted, with one optional leading '-' and at most one '.'. A bare "."
    // gives 0. An exponent, a space, a trailing letter or a second dot fails, as the empty text
    // does.
    const Case cases[] = {
        {"3.25", true, 3.25},
        {"-0.5", true, -0.5},
        {"17", true, 17.0},
        {"1.", true, 1.0},
        {".", true, 0.0},
        {".125", true, 0.125},
        {"1.2.3", false, 0.0},
        {"1e3", false, 0.0},
        {" 1", false, 0.0},
        {"1.5x", false, 0.0},
        {"", false, 0.0},
    };
    for (const Case& c : cases) {
        // Every case overwrites the 99, and every failure leaves 0.0.
        double value = 99.0;
        EXPECT_EQ(StringToDouble(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(StringUtils, CommaSeparate)
{
    struct Case { int value; const char* text; };
    // Digits are grouped by three from the right, up to the largest int. A negative value gives an
    // empty string.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaSeparate(c.value), c.text) << c.value;
}

TEST(StringUtils, CaseChangesTouchOnlyAsciiLetters)
{
    // Bytes in the upper half come back unchanged, so only A to Z and a to z change case.
    EXPECT_EQ(StringToLower("Main.PAK \xC9"), "main.pak \xC9");
    EXPECT_EQ(StringToUpper("sounds\\click.ogg \xE9"), "SOUNDS\\CLICK.OGG \xE9");
}

TEST(StringUtils, Trim)
{
    struct Case { const char* text; const char* trimmed; };
    // Only the six ASCII white-space characters are removed, from both ends. Text of white space
    // alone trims to empty.
    const Case cases[] = {
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"\t\r\n\v\fx\r\n", "x"},
        {"\xA0x\xA0", "\xA0x\xA0"},  // upper-half bytes are never white space
        {"x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
}

TEST(StringUtils, WStringToStringKeepsLatin1AndRefusesTheRest)
{
    // Each code point up to 0xFF becomes one byte of the same value. One code point above that
    // empties the whole result rather than dropping just that character.
    EXPECT_EQ(WStringToString(L"caf\u00e9"), "caf\xE9");
    EXPECT_EQ(WStringToString(L""), "");
    EXPECT_EQ(WStringToString(L"5 \u20ac"), "");
}

TEST(StringUtils, XmlEntitiesAreDecoded)
{
    struct Case { const char* text; const char* decoded; };
    // The names lt, gt, amp, quot, apos, nbsp (to a space) and cr (to a newline) are decoded. Any
    // other text between '&' and the next ';' is replaced by a lone '&'. An '&' with no ';' after
    // it is kept as it is.
    const Case cases[] = {
        {"a &lt;b&gt; &amp;&amp; &cr;", "a <b> && \n"},
        {"&quot;&apos;&nbsp;", "\"' "},
        {"&unknown;x", "&x"},
        {"&#65;", "&"},          // numeric references are not decoded
        {"&LT;", "&"},           // names match case included
        {"x&y", "x&y"},
        {"a&b&lt;", "a&"},       // the first ";" closes the first "&"
        {"&;", "&"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlDecodeString(c.text), c.decoded) << c.text;
        const std::string text = c.text;
        const std::string decoded = c.decoded;
        // The wide decoder gets the same cases widened byte by byte. Every case is ASCII, so the
        // expected text widens the same way.
        EXPECT_EQ(XmlDecodeWideString(std::wstring(text.begin(), text.end())),
                  std::wstring(decoded.begin(), decoded.end())) << c.text;
    }
}

TEST(StringUtils, XmlEncodingIsUndoneByDecoding)
{
    const std::string texts[] = {"", "plain", "\"quoted\" & <tagged>", "&amp; stays &amp;", "&lt;", "caf\xE9 \x01\x7F"};
    for (const std::string& text : texts) {
        const std::string encoded = XmlEncodeString(text);
        // The encoded text keeps no quote, '<' or '>', though '&' remains as the start of each
        // entity.
        EXPECT_EQ(encoded.find_first_of("\"<>"), std::string::npos) << encoded;
        EXPECT_EQ(XmlDecodeString(encoded), text) << encoded;
    }
    EXPECT_EQ(XmlEncodeString("a\"b&c"), "a&quot;b&amp;c");
}

TEST(StringUtils, StringReplaceAll)
{
    struct Case { const char* text; const char* search; const char* replacement; const char* result; };
    // The scan resumes after each inserted replacement, so a replacement that holds the search
    // text is not searched again: "aaa" becomes six a's rather than looping. An empty search text
    // leaves the text unchanged.
    const Case cases[] = {
        {"one[br]two[br]", "[br]", "\n", "one\ntwo\n"},
        {"none here", "[br]", "\n", "none here"},
        {"aaa", "a", "aa", "aaaaaa"},     // a replacement holding the search text ends
        {"abab", "ab", "", ""},
        {"text", "", "x", "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplaceAll(c.text, c.search, c.replacement), c.result) << c.text;
}
