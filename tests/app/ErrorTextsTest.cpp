/*
 * Checks GetDirectXErrorString. Zero and the known codes give fixed texts, matched exactly, so one
 * keeps its trailing space. Unknown codes come back as eight lowercase hex digits with no prefix.
 */
#include "app/ErrorTexts.h"

#include <gtest/gtest.h>

TEST(ErrorTexts, NamesKnownCodesAndShowsOthersInHex)
{
    struct Case { uint32_t code; const char* text; };
    const Case cases[] = {
        {0x00000000, "No error occurred."},
        {0x88760868, "The device is lost and cannot be restored at the current time, so rendering is not possible."},
        {0x80070057, "An invalid parameter was passed to the returning function "},
        {0x80004005, "DSERR_GENERIC"},
        {0x887800AA, "DSERR_UNINITIALIZED"},
        {0x12345678, "12345678"},
        {0x8876ABCD, "8876abcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDirectXErrorString(c.code), c.text) << std::hex << c.code;
}
