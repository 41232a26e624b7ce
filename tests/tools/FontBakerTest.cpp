/*
 * Bakes a bold 16-pixel face with a 2-pixel outline into a temporary folder, reads it back as an
 * ImageFont, and opens the same face through the platform rasterizer as the reference. Tests
 * compare widths, kerning, ascent and line spacing with that reference, check the outline layer
 * and the sheet's clear pixels, and check descriptor quoting in a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "platform/FontRasterizer.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/text/DescriptorFiles.h"
#include "text/FontData.h"
#include "text/ImageFont.h"
#include "tools/fontbake/FontBaker.h"

namespace {

constexpr int kSize = 16;

// A face baked into a fresh folder and read back as the program reads image
// fonts, every fatal-error text kept. Images stay plain pixels: no device is
// needed to measure.
class FontBakerTest : public testing_support::DescriptorFilesTest {
protected:
    void SetUp() override
    {
        DescriptorFilesTest::SetUp();
        mOptions.face = "DejaVu Sans";
        mOptions.bold = true;
        mOptions.size = kSize;
        mOptions.name = "label";
        mOptions.outlineWidth = 2;
        mOptions.outlineColor = 0x1e4d47;
        std::string error;
        ASSERT_TRUE(BakeFont(mOptions, mBaked, error)) << error;
        ASSERT_TRUE(WriteBakedFont(mFolder.Path().string(), mOptions, mBaked, error)) << error;
        mFont = std::make_unique<ImageFont>(mRenderer, (mFolder.Path() / "label.txt").string(), false, 1.0);
        // Opened at the same face and size as the bake, as the reference that every measurement
        // test compares against.
        mFace = platform::FontRasterizer::Open(mOptions.face, kSize, true, false);
        ASSERT_NE(mFace, nullptr);
    }

    // Pixels of the sheet image the layer drew its glyph from.
    static int CoveredPixels(const FontLayer& layer, char character)
    {
        const CharData* glyph = layer.FindGlyph(GlyphCode(character));
        // Rows are as wide as the whole sheet, since the glyph rectangle is a region of a shared
        // image.
        const uint32_t* bits = layer.mImage->GetBits();
        int covered = 0;
        for (int y = glyph->mRect.mY; y < glyph->mRect.mY + glyph->mRect.mHeight; ++y)
            for (int x = glyph->mRect.mX; x < glyph->mRect.mX + glyph->mRect.mWidth; ++x)
                covered += (bits[y * layer.mImage->GetWidth() + x] >> 24) > 0;
        return covered;
    }

    FontBakeOptions mOptions;
    BakedFont mBaked;
    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    std::unique_ptr<ImageFont> mFont;
    std::unique_ptr<platform::FontRasterizer> mFace;
};

TEST_F(FontBakerTest, EveryCharacterMeasuresAsTheFaceDoes)
{
    ASSERT_TRUE(mFont->GetFontData().IsLoaded());
    EXPECT_TRUE(mErrors.empty()) << mErrors.front();
    // The characters a descriptor quotes or escapes, and letters above 0x7F.
    std::string characters = "\xE9\xFC\xDF\xA9\xD1";
    for (int c = 0x20; c < 0x7F; ++c)
        characters += char(c);
    for (char c : characters)
        EXPECT_EQ(mFont->CharWidth(c), mFace->GetAdvance(static_cast<unsigned char>(c))) << "character " << int(c);
}

TEST_F(FontBakerTest, StringsKernAsTheFaceDoes)
{
    const std::string text = "AVATAR Tower, \"LT\" 'Yo'";
    int expected = 0;
    unsigned char previous = 0;
    for (char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        // previous starts at 0, so the first character adds only its advance, and each later one
        // also adds its kerning with the one before.
        expected += mFace->GetAdvance(code) + (previous ? mFace->GetKerning(previous, code) : 0);
        previous = code;
    }
    EXPECT_EQ(mFont->StringWidth(text), expected);
    // Fails if the face does not kern, in which case the sum above would pass even with kerning
    // dropped.
    EXPECT_LT(mFont->StringWidth("AV"), mFace->GetAdvance('A') + mFace->GetAdvance('V')) << "the face kerns AV";
}

TEST_F(FontBakerTest, LinesAreAsHighAsTheFacesLines)
{
    const platform::FontMetrics metrics = mFace->GetMetrics();
    mFont->Prepare();
    EXPECT_EQ(mFont->GetAscent(), metrics.ascent);
    EXPECT_EQ(mFont->GetLineSpacing(), metrics.height);
}

TEST_F(FontBakerTest, TheOutlineLiesUnderTheGlyphsInItsOwnColour)
{
    const auto& layers = mFont->GetFontData().GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    const FontLayer& body = *layers[0];
    const FontLayer& outline = *layers[1];
    EXPECT_EQ(outline.mBaseOrder, -1);
    EXPECT_EQ(outline.mColorMult, Color::FromRgba(0, 0, 0, 255));
    // The added colour is mOptions.outlineColor split into its bytes with alpha 0, and the
    // multiplier is black with full alpha.
    EXPECT_EQ(outline.mColorAdd, Color::FromRgba(0x1e, 0x4d, 0x47, 0));
    // One sheet for both, so a batched text keeps the outline under the glyphs.
    ASSERT_EQ(outline.mImage, body.mImage);
    for (char c : std::string("Il.@")) {
        const int inside = CoveredPixels(body, c);
        EXPECT_GT(inside, 0) << c;
        // The outline must cover more than 8 pixels beyond the body's coverage, so an outline that
        // only matched the glyph shape fails.
        EXPECT_GT(CoveredPixels(outline, c), inside + 8) << c;
    }
}

TEST_F(FontBakerTest, TheSheetKeepsNoColourInClearPixels)
{
    for (uint32_t pixel : mBaked.sheet.pixels)
        ASSERT_TRUE((pixel >> 24) != 0 || pixel == 0) << std::hex << pixel;
}

TEST(DescriptorQuotingTest, TextIsQuotedSoTheReaderGetsItBack)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    // Text goes in double quotes unless it holds a double quote, and then in single quotes;
    // backslashes are doubled inside double quotes; text with both quote kinds gives an empty
    // string.
    const Case cases[] = {
        {"A", "\"A\""},       {"\"", "'\"'"},       {"'", "\"'\""},   {"\\", "\"\\\\\""},
        {"a\"b", "'a\"b'"},   {"\"'", ""},          {"#;(,", "\"#;(,\""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(QuoteForDescriptor(test.text), test.quoted) << test.text;
}

} // namespace
