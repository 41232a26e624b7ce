/*
 * Checks WildcardMatch against a table of cases: a star matches any run of characters, including
 * none, and a question mark matches exactly one. Letters match without regard to case, Latin-1
 * letters among them. A pattern ending in ".*" also matches a name that has no dot.
 */
#include "platform/Wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, MatchesStarsAndQuestionMarksWithoutRegardToCase)
{
    struct Case { const char* pattern; const char* name; bool matches; };
    const Case cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "no_extension", true},
        {"*.*", "a.b.c", true},
        {"*.png", "Image.PNG", true},
        {"*.png", "image.png.bak", false},
        {"img?.png", "img7.png", true},
        {"img?.png", "img.png", false},
        {"img?.png", "img10.png", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"save.*", "save", true},
        {"save.*", "saved", false},
        {"README", "readme", true},
        {"\xC9T\xC9.txt", "\xE9t\xE9.TXT", true},   // Latin-1 letters fold too
        {"", "", true},
        {"", "x", false},
        {"?", "", false},
    };
    // The message names both strings, so a failing row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}
