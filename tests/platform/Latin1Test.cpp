/*
 * Checks the Latin-1 and UTF-8 conversions in both directions. Every nonzero byte value must
 * survive a trip through UTF-8 and back. UTF-8 that Latin-1 cannot hold, or that is malformed, is
 * either dropped or turned into one caller-given character per bad sequence.
 */
#include "platform/Latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Latin1, EveryByteSurvivesTheRoundTrip)
{
    // Byte zero is left out, so the string holds the 255 nonzero byte values in order.
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // A single high Latin-1 byte must come out as two UTF-8 bytes.
    EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
}

TEST(Latin1, TextOutsideLatin1IsDroppedOrReplaced)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string dropped;
        std::string replaced;
    };
    const Case cases[] = {
        {"euro sign", "5\xE2\x82\xAC", "5", "5?"},
        {"emoji", "a\xF0\x9F\x98\x80z", "az", "a?z"},
        {"overlong slash", "\xC0\xAF", "", "?"},
        {"stray continuation byte", "a\x80z", "az", "a?z"},
        {"cut-off sequence", "ab\xC3", "ab", "ab?"},
        {"lead byte without its continuation", "\xC3z", "z", "?z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.dropped);
        EXPECT_EQ(Utf8ToLatin1(c.utf8, '?'), c.replaced);
    }
}

} // namespace
} // namespace platform
