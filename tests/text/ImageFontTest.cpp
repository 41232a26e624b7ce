/*
 * Tests ImageFont, the bitmap font built from a text descriptor, on metrics, string widths, layers
 * chosen by tag and size, the character map, scaling, failed loads, duplication and overflow.
 * ImageFontTest writes descriptor text to a file through DescriptorFilesTest and opens each font
 * at its layers' own size, which needs no device. ImageFontStripTest starts a renderer, because a
 * font at another size builds strips of rescaled glyphs. It also puts back the global texture
 * limits it changes. The fixture font tiny.txt has a body layer and a shadow layer that is active
 * only with the shadow tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/TextureLimits.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/text/DescriptorFiles.h"
#include "text/FontData.h"
#include "text/ImageFont.h"

namespace {

std::string FixtureFont()
{
    return testing_support::FixtureProgramPath("fonts/tiny.txt");
}

// Bitmap fonts at their layers' own size: no strips, so no device is needed.
class ImageFontTest : public testing_support::DescriptorFilesTest {
protected:
    std::unique_ptr<ImageFont> Open(const std::string& descriptor)
    {
        // false leaves batching off, and 1.0 keeps the layers' own size, so no strips are built.
        return std::make_unique<ImageFont>(mRenderer, WriteDescriptor(descriptor), false, 1.0);
    }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
};

TEST_F(ImageFontTest, MetricsComeFromTheActiveLayers)
{
    ImageFont font(mRenderer, FixtureFont(), false, 1.0);
    EXPECT_TRUE(mErrors.empty());
    EXPECT_EQ(font.GetPointSize(), 20);
    EXPECT_EQ(font.GetActiveLayers().size(), 1u);   // the shadow layer needs its tag
    EXPECT_EQ(font.GetAscent(), 10);
    EXPECT_EQ(font.GetHeight(), 12);
    // The descent matches height minus ascent: 12 - 10 = 2.
    EXPECT_EQ(font.GetDescent(), 2);
    EXPECT_EQ(font.GetAscentPadding(), 2);
    EXPECT_EQ(font.GetLineSpacingOffset(), -1);
    // The line spacing matches height plus offset: 12 + (-1) = 11.
    EXPECT_EQ(font.GetLineSpacing(), 11);
}

TEST_F(ImageFontTest, WidthsCarrySpacingAndKerningOnTheSecondCharacter)
{
    ImageFont font(mRenderer, FixtureFont(), false, 1.0);
    struct Case {
        const char* text;
        int width;
    };
    // A is 7 wide, V 8, B 6; spacing 1; A followed by V kerns by -3.
    for (const Case& c : {Case{"", 0}, Case{"A", 7}, Case{"AV", 7 + 8 + 1 - 3}, Case{"VA", 8 + 7 + 1},
                          Case{"AB", 7 + 6 + 1}, Case{"\xE9\xEA", 0},
                          // x has no glyph data, yet its block is there: it takes the spacing.
                          Case{"AxV", 7 + 1 + 8 + 1}})
        EXPECT_EQ(font.StringWidth(c.text), c.width) << c.text;
    EXPECT_EQ(font.CharWidth('V'), 8);
    // The first argument is measured and the second is the character before it: V after A is 8 + 1
    // spacing - 3 kerning = 6.
    EXPECT_EQ(font.CharWidthKern('V', 'A'), 6);
    EXPECT_EQ(font.CharWidthKern('V', '\xE9'), 8);   // no glyph block before it: no spacing
}

TEST_F(ImageFontTest, TagsChooseLayers)
{
    ImageFont font(mRenderer, FixtureFont(), false, 1.0);
    font.AddTag("shadow");
    // Tags compare without regard to case: after both adds, a single RemoveTag("Shadow") leaves
    // HasTag false.
    font.AddTag("SHADOW");
    EXPECT_TRUE(font.HasTag("Shadow"));
    EXPECT_EQ(font.StringWidth("AV"), 13);   // the shadow layer measures the same
    EXPECT_EQ(font.GetActiveLayers().size(), 2u);
    font.RemoveTag("Shadow");
    EXPECT_FALSE(font.HasTag("shadow"));
    font.Prepare();
    EXPECT_EQ(font.GetActiveLayers().size(), 1u);
}

TEST_F(ImageFontTest, LayersApplyWithinTheirPointRangeAndTags)
{
    // Any always applies, From10 from size 10 up, and Upto20 up to size 20, where -1 leaves a
    // bound open. Bold applies only with the bold tag, and NotSmall unless small is set.
    auto font = Open("CreateLayer Any; CreateLayer From10; LayerPointRange From10 10 -1;"
                     "CreateLayer Upto20; LayerPointRange Upto20 -1 20;"
                     "CreateLayer Bold; LayerRequireTags Bold (\"bold\");"
                     "CreateLayer NotSmall; LayerExcludeTags NotSmall (\"small\");");
    struct Case {
        int pointSize;
        std::vector<std::string> tags;
        size_t layers;
    };
    // Point bounds include their ends, so 10 and 20 count while 9 and 21 fall out. For example, 20
    // with bold and small gives Any, From10, Upto20 and Bold = 4.
    for (const Case& c : {Case{9, {}, 3}, Case{10, {}, 4}, Case{72, {}, 3}, Case{21, {}, 3}, Case{20, {"bold"}, 5},
                          Case{20, {"small"}, 3}, Case{20, {"bold", "small"}, 4}}) {
        // The tags of the previous case are removed first, so each case starts with none.
        for (const char* tag : {"bold", "small"})
            font->RemoveTag(tag);
        for (const std::string& tag : c.tags)
            font->AddTag(tag);
        font->SetPointSize(c.pointSize);
        font->Prepare();
        EXPECT_EQ(font->GetActiveLayers().size(), c.layers) << c.pointSize;
    }
}

TEST_F(ImageFontTest, CharacterMapCoversSevenBitCharactersOnly)
{
    // The map sends a to A, \xE9 to A and b to \xE9. Only 7-bit sources are mapped, so \xE9 keeps
    // its own width, while b is mapped onto it.
    auto font = Open("CreateLayer L; LayerSetCharWidths L (\"A\" \"\xE9\") (7 9);"
                     "SetCharMap (\"a\" \"\xE9\" \"b\") (\"A\" \"A\" \"\xE9\");");
    EXPECT_EQ(font->StringWidth("a"), 7);
    EXPECT_EQ(font->StringWidth("\xE9"), 9);   // not mapped
    EXPECT_EQ(font->StringWidth("b"), 9);      // mapped onto a code of block 0xFF
}

TEST_F(ImageFontTest, LayerValuesAreScaledByTheFontsFactor)
{
    auto font = Open("SetDefaultPointSize 20; CreateLayer L; LayerSetPointSize L 20; LayerSetAscent L 10;"
                     "LayerSetCharWidths L (\"A\" \"V\") (7 8); LayerSetSpacing L 1; LayerSetKerningPairs L (\"AV\") (-3);");
    // The factor is 30 / 20 = 1.5: A's 7 becomes 10.5, read as 10, and the ascent of 10 becomes
    // 15.
    font->SetPointSize(30);   // factor 1.5
    EXPECT_EQ(font->CharWidth('A'), 10);
    EXPECT_EQ(font->StringWidth("AV"), 10 + 12 - 3);
    EXPECT_EQ(font->GetAscent(), 15);
}

TEST_F(ImageFontTest, AFontWhoseDataFailedHasNoGlyphs)
{
    // The Broken line makes the load fail with one error, and the font keeps no data: widths and
    // metrics read 0, although a width for A was set before it.
    auto font = Open("SetDefaultPointSize 12; CreateLayer L; LayerSetCharWidths L (\"A\") (7); Broken;");
    EXPECT_EQ(mErrors.size(), 1u);
    EXPECT_EQ(font->StringWidth("AAA"), 0);
    EXPECT_EQ(font->GetAscent(), 0);
    EXPECT_EQ(font->GetHeight(), 0);
}

TEST_F(ImageFontTest, DuplicatesShareTheDataAndKeepTheSettings)
{
    ImageFont font(mRenderer, FixtureFont(), false, 1.0);
    font.AddTag("shadow");
    font.SetLineSpacingOffset(5);
    // Duplicate shares the loaded FontData at the same address but carries the tags and the line
    // spacing offset over to the copy.
    auto copy = font.Duplicate();
    auto& imageCopy = static_cast<ImageFont&>(*copy);
    EXPECT_EQ(&imageCopy.GetFontData(), &font.GetFontData());
    EXPECT_TRUE(imageCopy.HasTag("SHADOW"));
    EXPECT_EQ(imageCopy.GetLineSpacingOffset(), 5);
    EXPECT_EQ(imageCopy.StringWidth("AV"), 13);
    // GetDefine returns a descriptor define as text, and an empty string for a name that is not
    // defined.
    EXPECT_EQ(font.GetDefine("chars"), "(A, V, B)");
    EXPECT_EQ(font.GetDefine("nothing"), "");
}

TEST_F(ImageFontTest, HugeSizesDoNotOverflow)
{
    // A point size of 2000000000 over a layer size of 1, with a width of 2000000000, goes far past
    // the int range.
    auto font = Open("SetDefaultPointSize 2000000000; CreateLayer L; LayerSetPointSize L 1;"
                     "LayerSetCharWidths L (\"A\") (2000000000);");
    // The width of four such glyphs is clamped to INT32_MAX instead of wrapping.
    EXPECT_EQ(font->StringWidth("AAAA"), INT32_MAX);
}

// Fonts at another size than their layers draw from strips of rescaled glyphs.
class ImageFontStripTest : public RendererTest {
protected:
    void TearDown() override
    {
        // gTextureLimits is global, and the second strip test lowers its maximum width, so the
        // saved limits are restored for later tests.
        gTextureLimits = mSavedLimits;
        RendererTest::TearDown();
    }

    TextureTileLimits mSavedLimits = gTextureLimits;
};

TEST_F(ImageFontStripTest, StripsHoldTheRescaledGlyphs)
{
    StartRenderer();
    ImageFont font(*mRenderer, FixtureFont(), false, 1.0);
    ASSERT_EQ(font.GetActiveLayers().size(), 1u);
    // At its own size the font draws from the layer image itself.
    EXPECT_EQ(font.GetActiveLayers()[0]->GetImage(), font.GetFontData().GetLayers()[0]->mImage);

    font.SetPointSize(30);   // factor 1.5
    font.Prepare();
    const ActiveFontLayer& active = *font.GetActiveLayers()[0];
    // Glyphs follow in code order.
    EXPECT_EQ(active.GetSourceRect('A'), (IntRect{0, 0, 12, 18}));
    EXPECT_EQ(active.GetSourceRect('B'), (IntRect{12, 0, 9, 18}));
    EXPECT_EQ(active.GetSourceRect('V'), (IntRect{21, 0, 12, 18}));
    Image& strip = *active.GetImage();
    ASSERT_EQ(strip.GetWidth(), 33);
    ASSERT_EQ(strip.GetHeight(), 18);
    const std::vector<uint32_t> pixels = PixelsOf(strip);
    // Row 9 is the middle of the 18-pixel strip, and columns 6, 16 and 27 fall inside A, B and V,
    // so each pixel reads that glyph's colour.
    EXPECT_TRUE(NearColor(pixels[9 * 33 + 6], 0xFFFF0000));
    EXPECT_TRUE(NearColor(pixels[9 * 33 + 16], 0xFF0000FF));
    EXPECT_TRUE(NearColor(pixels[9 * 33 + 27], 0xFF00FF00));
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetHeight(), 18);
}

TEST_F(ImageFontStripTest, StripsWiderThanATextureAreDrawnPieceByPiece)
{
    StartRenderer();
    // At scale 2.0 every glyph is twice its size; this font, built under the usual limits, gives
    // the reference pixels.
    ImageFont whole(*mRenderer, FixtureFont(), false, 2.0);
    const std::vector<uint32_t> expected = PixelsOf(*whole.GetActiveLayers()[0]->GetImage());

    // A maximum width of 16 is less than the 44-pixel strip, so the strip has to be drawn in
    // several pieces.
    gTextureLimits.mMaxWidth = 16;
    ImageFont pieces(*mRenderer, FixtureFont(), false, 2.0);
    Image& strip = *pieces.GetActiveLayers()[0]->GetImage();
    // The strip is 22 * 2 wide and 12 * 2 high, the same as when it is drawn whole.
    EXPECT_EQ(strip.GetWidth(), 44);
    EXPECT_EQ(strip.GetHeight(), 24);
    // Glyph interiors match; the edges of a piece may filter differently.
    const std::vector<uint32_t> pixels = PixelsOf(strip);
    for (int x : {4, 12, 20, 24, 32, 40})
        for (int y : {4, 12, 20})
            EXPECT_TRUE(NearColor(pixels[y * 44 + x], expected[y * 44 + x])) << x << "," << y;
}

} // namespace
