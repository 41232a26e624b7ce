/*
 * Checks that copying a FontLayer gives the copy its own glyphs and kerning tables: once the copy
 * is taken, kerning set on one side never shows on the other, and pairs never set read back as 0.
 */
#include "text/FontLayer.h"

#include <gtest/gtest.h>

TEST(FontLayerTest, ACopiedLayerKeepsItsOwnKerning)
{
    FontLayer original(nullptr);
    original.GlyphFor('A').mKerning.Set('V', -3);
    original.GlyphFor('A').mKerning.Set(GlyphCode('\xE9'), 2);
    original.GlyphFor('B');

    // The copy is taken after the original's kerning is set, so it starts with A-V at -3 and
    // A-\xE9 at 2.
    FontLayer copy(original);
    copy.GlyphFor('A').mKerning.Set('V', 5);
    copy.GlyphFor('B').mKerning.Set('A', 1);

    EXPECT_EQ(original.FindGlyph('A')->mKerning.Get('V'), -3);
    EXPECT_EQ(original.FindGlyph('B')->mKerning.Get('A'), 0);
    EXPECT_EQ(copy.FindGlyph('A')->mKerning.Get('V'), 5);
    EXPECT_EQ(copy.FindGlyph('A')->mKerning.Get(GlyphCode('\xE9')), 2);
    EXPECT_EQ(copy.FindGlyph('A')->mKerning.Get('W'), 0);
    EXPECT_EQ(copy.FindGlyph('B')->mKerning.Get('A'), 1);
}
