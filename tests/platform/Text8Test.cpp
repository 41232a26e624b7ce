#include "platform/Text8.h"

#include <gtest/gtest.h>

TEST(Text8, Latin1ToUtf8EncodesTheUpperHalf)
{
    EXPECT_EQ(platform::Latin1ToUtf8("plain"), "plain");
    EXPECT_EQ(platform::Latin1ToUtf8("caf\xE9 \xFF\x80"), "caf\xC3\xA9 \xC3\xBF\xC2\x80");
}

TEST(Text8, Utf8ToLatin1MarksWhatItCannotRepresent)
{
    struct Case { const char* utf8; const char* latin1; };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC3\xBF", "\xFF"},
        {"\xE2\x82\xAC 5", "? 5"},          // euro sign: outside Latin-1
        {"\xF0\x9F\x98\x80", "?"},          // four-byte sequence
        {"ab\xC3", "ab?"},                  // cut short at the end
        {"\xC3(", "?("},                    // continuation byte missing
        {"\xC0\xAF", "??"},                 // overlong form of "/"
        {"\xED\xA0\x80", "???"},            // surrogate half
        {"\x80x", "?x"},                    // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(Text8, Utf8ToLatin1CanDropWhatItCannotRepresent)
{
    EXPECT_EQ(platform::Utf8ToLatin1("5\xE2\x82\xAC caf\xC3\xA9\x80", std::nullopt), "5 caf\xE9");
}

TEST(Text8, WrapWordsKeepsEveryLineWithinTheWidth)
{
    struct Case { const char* text; size_t width; const char* wrapped; };
    const Case cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"one two three", 13, "one two three"},
        {"one two three", 6, "one\ntwo\nthree"},
        {"a verylongword b", 5, "a\nveryl\nongwo\nrd b"},  // a long word begins a line and is broken
        {"verylongword", 5, "veryl\nongwo\nrd"},
        {"see /usr/local/share/games", 12, "see\n/usr/local/\nshare/games"},  // after its last "/" that fits
        {"/home/ab/abcdefgh", 8, "/home/\nab/\nabcdefgh"},
        {"ab/abcdefghij", 8, "ab/\nabcdefgh\nij"},
        {"abc\nabcdefgh", 4, "abc\nabcd\nefgh"},
        {"abc", 0, "abc"},
        {"abcde\nab cd ef", 5, "abcde\nab cd\nef"},   // lines are counted from the text's own breaks
        {"ab  cd", 3, "ab \ncd"},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::WrapWords(c.text, c.width), c.wrapped) << c.text << " in " << c.width;
}
