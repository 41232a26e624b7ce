// Bitmap-font strings as glyph draws: their order, places and colours,
// checked against a destination that records every draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/text/DescriptorFiles.h"
#include "text/ImageFont.h"

namespace {

// A layer with the glyphs A, V and B of the test image, 7, 8 and 6 wide.
std::string GlyphLayer(const std::string& name)
{
    return "CreateLayer " + name + "; LayerSetImage " + name + " \"tiny.png\";" + "LayerSetImageMap " + name +
           " (\"A\" \"V\" \"B\") ((0 0 8 12) (8 0 8 12) (16 0 6 12));" + "LayerSetCharWidths " + name +
           " (\"A\" \"V\" \"B\") (7 8 6);";
}

class ImageFontDrawingTest : public testing_support::DescriptorFilesTest {
protected:
    void SetUp() override
    {
        DescriptorFilesTest::SetUp();
        std::filesystem::copy_file(testing_support::FixturePath("fonts/tiny.png"), mFolder.Path() / "tiny.png");
    }

    std::unique_ptr<ImageFont> Open(const std::string& descriptor, bool batched = false)
    {
        return std::make_unique<ImageFont>(mRenderer, WriteDescriptor(descriptor), batched, 1.0);
    }

    // The shadowed test font: a body layer and, with the tag, a shadow of
    // base order -1 two pixels down and right; spacing 1, A then V kerns -3.
    std::unique_ptr<ImageFont> OpenTiny()
    {
        return std::make_unique<ImageFont>(mRenderer, testing_support::FixtureProgramPath("fonts/tiny.txt"), false,
                                           1.0);
    }

    int Draw(ImageFont& font, Graphics& g, int x, int y, const std::string& text, const Color& color = gColorWhite,
             std::vector<IntRect>* glyphRects = nullptr)
    {
        int width = -1;
        font.DrawStringEx(&g, x, y, text, color, g.GetClipRect(), glyphRects, &width);
        return width;
    }

    std::vector<float> DrawnXs() const
    {
        std::vector<float> xs;
        for (const DestinationCall& call : mDestination.mCalls)
            xs.push_back(call.mX);
        return xs;
    }

    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
    RecordingDestination mDestination{400, 100};
};

TEST_F(ImageFontDrawingTest, TheShadowLayerGoesUnderEveryBodyGlyph)
{
    auto font = OpenTiny();
    font->AddTag("shadow");
    Graphics g(&mDestination);
    std::vector<IntRect> rects;
    // V starts at 10 + 7 + 1 - 3 (A's width, spacing, kerning); B after V's
    // width and spacing; B, the last, adds no spacing.
    EXPECT_EQ(Draw(*font, g, 10, 30, "AVB", gColorWhite, &rects), 7 + 1 - 3 + 8 + 1 + 6);
    EXPECT_EQ(font->StringWidth("AVB"), 20);

    struct Expected {
        float x, y;
        FloatRect source;
        Color color;
    };
    const Color shadow = Color::FromRgba(0, 0, 0, 255);
    const Expected expected[] = {
        {13, 25, {0, 0, 8, 12}, shadow},      {17, 22, {8, 0, 8, 12}, shadow},
        {26, 22, {16, 0, 6, 12}, shadow},     {11, 23, {0, 0, 8, 12}, gColorWhite},
        {15, 20, {8, 0, 8, 12}, gColorWhite}, {24, 20, {16, 0, 6, 12}, gColorWhite},
    };
    ASSERT_EQ(mDestination.mCalls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DestinationCall& call = mDestination.mCalls[i];
        EXPECT_EQ(call.mWhat, "DrawImageClipped");
        EXPECT_EQ(call.mX, expected[i].x) << i;
        EXPECT_EQ(call.mY, expected[i].y) << i;
        EXPECT_EQ(call.mSource, expected[i].source) << i;
        EXPECT_EQ(call.mColor, expected[i].color) << i;
    }
    // Rectangles follow the queue: each character's body, then its shadow.
    const std::vector<IntRect> queued = {{11, 23, 8, 12}, {13, 25, 8, 12}, {15, 20, 8, 12},
                                         {17, 22, 8, 12}, {24, 20, 6, 12}, {26, 22, 6, 12}};
    EXPECT_EQ(rects, queued);
}

TEST_F(ImageFontDrawingTest, GlyphOrdersAreClampedIntoFiveBuckets)
{
    // Base order 1: A sums to 7, B to 2, V to -5.
    auto font = Open(GlyphLayer("L") + "LayerSetBaseOrder L 1; LayerSetCharOrders L (\"A\" \"V\" \"B\") (6 -6 1);");
    Graphics g(&mDestination);
    Draw(*font, g, 10, 30, "ABVA");
    // Queued A 10, B 17, V 23, A 31: V alone in the first bucket, the rest
    // share the last in queue order although A's order is above B's.
    EXPECT_EQ(DrawnXs(), (std::vector<float>{23, 10, 17, 31}));
}

TEST_F(ImageFontDrawingTest, LayerColoursMultiplyAndAddToTheTextColour)
{
    struct Case {
        const char* what;
        std::string layerColors;
        Color text;
        Color font;
        Color expected;
    };
    const Case cases[] = {
        {"multiply", "LayerSetColorMult L (1 0.502 0 1);", gColorWhite, gColorWhite,
         Color::FromRgba(255, 128, 0, 255)},
        {"add, capped", "LayerSetColorAdd L (0.3922 0 0 0);", Color::FromRgba(200, 50, 10, 255), gColorWhite,
         Color::FromRgba(255, 50, 10, 255)},
        {"the font's colour", "", gColorWhite, Color::FromRgb(128, 64, 0), Color::FromRgb(128, 64, 0)},
    };
    for (const Case& c : cases) {
        mDestination.mCalls.clear();
        auto font = Open(GlyphLayer("L") + c.layerColors);
        font->SetColor(c.font);
        Graphics g(&mDestination);
        Draw(*font, g, 0, 20, "A", c.text);
        ASSERT_EQ(mDestination.mCalls.size(), 1u) << c.what;
        EXPECT_EQ(mDestination.mCalls[0].mColor, c.expected) << c.what;
    }
}

TEST_F(ImageFontDrawingTest, ScaledGlyphsArePlacedByTheFactor)
{
    auto font = Open("SetDefaultPointSize 20;" + GlyphLayer("L") +
                     "LayerSetPointSize L 20; LayerSetAscent L 10; LayerSetCharOffsets L (\"A\") ((1 3));");
    font->SetPointSize(30);   // factor 1.5
    Graphics g(&mDestination);
    std::vector<IntRect> rects;
    // A: 10 + 1 (1.5 truncated), 40 - 10 (10.5 truncated); V one advance of
    // 10 (10.5) further, 15 above the baseline.
    EXPECT_EQ(Draw(*font, g, 10, 40, "AV", gColorWhite, &rects), 10 + 12);
    EXPECT_EQ(rects, (std::vector<IntRect>{{11, 30, 12, 18}, {20, 25, 12, 18}}));
}

TEST_F(ImageFontDrawingTest, NothingToDrawReportsWidthZero)
{
    struct Case {
        const char* what;
        std::unique_ptr<ImageFont> font;
        const char* text;
    };
    Case cases[] = {
        {"unloaded font", Open(GlyphLayer("L") + "Broken;"), "AVB"},
        {"empty string", OpenTiny(), ""},
    };
    for (Case& c : cases) {
        Graphics g(&mDestination);
        std::vector<IntRect> rects = {{1, 2, 3, 4}};
        EXPECT_EQ(Draw(*c.font, g, 10, 10, c.text, gColorWhite, &rects), 0) << c.what;
        EXPECT_TRUE(rects.empty()) << c.what;
        EXPECT_TRUE(mDestination.mCalls.empty()) << c.what;
    }
}

TEST_F(ImageFontDrawingTest, TheContextIsLeftAsItWas)
{
    // The glow layer has a draw mode of its own; the body takes the context's.
    auto font = Open(GlyphLayer("Glow") + "LayerSetDrawMode Glow 1;" + GlyphLayer("Body"));
    Graphics g(&mDestination);
    g.SetColor(Color::FromRgb(255, 0, 0));
    g.SetDrawMode(kDrawModeSubtractive);
    Draw(*font, g, 0, 20, "A", Color::FromRgb(0, 255, 0));
    ASSERT_EQ(mDestination.mCalls.size(), 2u);
    EXPECT_EQ(mDestination.mCalls[0].mState.mDrawMode, kDrawModeAdditive);
    EXPECT_EQ(mDestination.mCalls[1].mState.mDrawMode, kDrawModeSubtractive);
    // Glyphs are colorized with the text colour.
    EXPECT_EQ(mDestination.mCalls[1].mColor, Color::FromRgb(0, 255, 0));

    EXPECT_EQ(g.GetColor(), Color::FromRgb(255, 0, 0));
    EXPECT_EQ(g.GetDrawMode(), kDrawModeSubtractive);
    EXPECT_FALSE(g.GetState().mColorizeImages);
    EXPECT_FALSE(g.IsBatching());
}

TEST_F(ImageFontDrawingTest, ABatchedFontSendsItsGlyphsAsOneBatch)
{
    auto font = Open(GlyphLayer("L"), true);
    {
        Graphics g(&mDestination);
        Draw(*font, g, 0, 20, "AVA");
        EXPECT_FALSE(g.IsBatching());
        // One batch per image, sent when the font restores the context.
        ASSERT_EQ(mDestination.mCalls.size(), 1u);
        EXPECT_EQ(mDestination.mCalls[0].mWhat, "DrawImageBatch");
        EXPECT_EQ(mDestination.mCalls[0].mRecords.size(), 3u);
    }
    mDestination.mCalls.clear();
    {
        // A context that batches already keeps the glyphs until it flushes.
        Graphics g(&mDestination);
        g.SetBatching(true, 0);
        Draw(*font, g, 0, 20, "AVA");
        EXPECT_TRUE(g.IsBatching());
        EXPECT_TRUE(mDestination.mCalls.empty());
        g.SetBatching(false, 0);
        EXPECT_EQ(mDestination.mCalls.size(), 1u);
    }
}

TEST_F(ImageFontDrawingTest, AStringBeyondTheCommandTableIsCut)
{
    auto font = OpenTiny();
    font->AddTag("shadow");   // two draws per character
    Graphics g(&mDestination);
    std::vector<IntRect> rects;
    // 2048 characters fill the table; each moved the pen by 7 + 1.
    EXPECT_EQ(Draw(*font, g, 0, 20, std::string(3000, 'A'), gColorWhite, &rects), 2048 * 8);
    EXPECT_EQ(rects.size(), 4096u);
    EXPECT_EQ(mDestination.mCalls.size(), 4096u);

    // The next string starts with the whole table again.
    mDestination.mCalls.clear();
    EXPECT_EQ(Draw(*font, g, 0, 20, "AV"), 13);
    EXPECT_EQ(mDestination.mCalls.size(), 4u);
}

TEST_F(ImageFontDrawingTest, EightBitCharactersUseTheirOwnGlyphsAndKerning)
{
    auto font = Open("CreateLayer L; LayerSetImage L \"tiny.png\";"
                     "LayerSetImageMap L (\"\xE9\" \"A\") ((0 0 8 12) (8 0 8 12));"
                     "LayerSetCharWidths L (\"\xE9\" \"A\") (5 6);"
                     "LayerSetKerningPairs L (\"\xE9" "A\" \"A\xE9\") (-2 -1);");
    Graphics g(&mDestination);
    EXPECT_EQ(Draw(*font, g, 10, 20, "\xE9" "A\xE9"), 5 - 2 + 6 - 1 + 5);
    EXPECT_EQ(font->StringWidth("\xE9" "A\xE9"), 13);
    EXPECT_EQ(DrawnXs(), (std::vector<float>{10, 13, 18}));
    EXPECT_EQ(mDestination.mCalls[0].mSource, FloatRect(0, 0, 8, 12));
}

TEST_F(ImageFontDrawingTest, ALayerWithoutAnImagePlacesGlyphsButDrawsNone)
{
    auto font = Open("CreateLayer Space; LayerSetCharWidths Space (\"A\") (9);" + GlyphLayer("Body"));
    Graphics g(&mDestination);
    std::vector<IntRect> rects;
    // The pen takes the wider of the two layers' advances.
    EXPECT_EQ(Draw(*font, g, 0, 20, "AA", gColorWhite, &rects), 18);
    EXPECT_EQ(rects.size(), 4u);
    EXPECT_EQ(DrawnXs(), (std::vector<float>{0, 9}));
}

} // namespace
