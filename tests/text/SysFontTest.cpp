/*
 * Tests SysFont, which draws text from an installed face through a rasterizer and a glyph atlas.
 * SysFontTest measures without a device. It covers pixel sizes from points, the metrics of DejaVu
 * Sans, widths, the Windows-1252 bytes, style and size, fallback for an unknown face, duplicates,
 * and rebuilding after device objects are released. SysFontDrawTest starts the renderer, draws
 * onto a grey target and reads the pixels back to check where the text lands, its colour and its
 * shadow.
 */
#include <gtest/gtest.h>

#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "platform/FontRasterizer.h"
#include "tests/graphics/RendererFixture.h"
#include "text/SysFont.h"

namespace {

// System fonts measure through their glyph atlas, which needs no device.
class SysFontTest : public testing::Test {
protected:
    TestRendererHost mHost;
    D3DInterface mRenderer{&mHost};
};

TEST_F(SysFontTest, CatalogueSizesAreConvertedAtNinetySixDotsPerInch)
{
    // As the style test shows, the fourth and fifth arguments turn on bold and italic.
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    // 12 points at 96 dpi: 12 * 96 / 72 = 16.
    EXPECT_EQ(font.GetPixelSize(), 16);
    // 12 * 120 / 72 = 20.
    EXPECT_EQ(SysFont::PixelSizeOf(12, 120), 20);
    EXPECT_EQ(SysFont::PixelSizeOf(7, 96), 9);   // 9.33 rounds down
    // 15 * 96 / 72 = 20 exactly, so nothing is rounded.
    EXPECT_EQ(SysFont::PixelSizeOf(15, 96), 20);
}

TEST_F(SysFontTest, MetricsOfDejaVuSans)
{
    // 2048 units to the em, ascender 1901 and descender -483: at 16 pixels
    // 14.85 and 3.77, rounded outwards to whole pixels.
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetDescent(), 4);
    // The height is ascent plus descent, 15 + 4 = 19, and the line spacing equals the height while
    // no offset is set.
    EXPECT_EQ(font.GetHeight(), 19);
    EXPECT_EQ(font.GetLineSpacing(), 19);
    font.SetLineSpacingOffset(-2);
    // The offset is added to the spacing: 19 - 2 = 17.
    EXPECT_EQ(font.GetLineSpacing(), 17);
}

TEST_F(SysFontTest, WidthsAreTheLongestLinesAdvance)
{
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    const int i = font.StringWidth("i");
    EXPECT_GT(i, 0);
    EXPECT_EQ(font.StringWidth(""), 0);
    // Widths are whole-pixel advances that add up, so four i's come to exactly four times one.
    EXPECT_EQ(font.StringWidth("iiii"), 4 * i);
    EXPECT_GT(font.StringWidth("W"), i);
    // Across newlines the widest line wins, here the middle line's four i's.
    EXPECT_EQ(font.StringWidth("ii\niiii\ni"), 4 * i);
    EXPECT_EQ(font.CharWidth('i'), i);
    // Control characters draw nothing and take no room.
    EXPECT_EQ(font.StringWidth("i\x01\x7F\x81i"), 2 * i);
    EXPECT_GT(font.StringWidth("\xE9"), 0);   // Latin-1 e acute
}

TEST_F(SysFontTest, TheBytesAboveAsciiAreWindows1252)
{
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    // Euro, ellipsis, single and double quotes, trade mark, en and em dash.
    for (const char byte : {'\x80', '\x85', '\x91', '\x92', '\x93', '\x94', '\x99', '\x96', '\x97'})
        EXPECT_GT(font.CharWidth(byte), 0) << std::hex << (byte & 0xFF);
    EXPECT_GT(font.CharWidth('\x97'), font.CharWidth('\x96')) << "the em dash is the wider";
    EXPECT_EQ(font.CharWidth('\x80'), font.CharWidth('0')) << "the euro sign is as wide as a digit";
    // The five bytes the code page leaves unassigned draw nothing.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_EQ(font.CharWidth(byte), 0) << std::hex << (byte & 0xFF);
}

TEST_F(SysFontTest, StyleAndSizeChangeTheGlyphs)
{
    SysFont regular(mRenderer, "DejaVu Sans", 12, false, false, false);
    SysFont bold(mRenderer, "DejaVu Sans", 12, true, false, false);
    SysFont italic(mRenderer, "DejaVu Sans", 12, false, true, false);
    SysFont large(mRenderer, "DejaVu Sans", 24, false, false, false);
    EXPECT_TRUE(bold.IsBold());
    EXPECT_TRUE(italic.IsItalic());
    EXPECT_GT(bold.StringWidth("Hello"), regular.StringWidth("Hello"));
    EXPECT_GT(large.StringWidth("Hello"), regular.StringWidth("Hello"));
    EXPECT_GT(large.GetHeight(), regular.GetHeight());
}

TEST_F(SysFontTest, AnUnknownFaceFallsBackToAnInstalledOne)
{
    // An unknown face name does not fail the font: it still has a height and widths.
    SysFont font(mRenderer, "No Such Face At All", 12, false, false, false);
    EXPECT_GT(font.GetHeight(), 0);
    EXPECT_GT(font.StringWidth("abc"), 0);
    auto rasterizer = platform::FontRasterizer::Open("No Such Face At All", 16, false, false);
    ASSERT_TRUE(rasterizer);
    // The rasterizer opened for an unknown name reports the family it fell back to, by a name that
    // is not empty.
    EXPECT_FALSE(rasterizer->GetFamilyName().empty());
}

TEST_F(SysFontTest, DuplicatesMeasureAlikeAndOutliveTheirSource)
{
    auto source = std::make_unique<SysFont>(mRenderer, "DejaVu Sans", 12, true, false, false);
    // Shadow, offset and colour are set on the source before duplicating, to see which of them the
    // copy keeps.
    source->SetShadow(true);
    source->SetLineSpacingOffset(3);
    source->SetColor(Color::FromRgba(1, 2, 3, 4));
    const int width = source->StringWidth("Shared");
    std::unique_ptr<Font> copy = source->Duplicate();
    auto& sysCopy = static_cast<SysFont&>(*copy);
    EXPECT_TRUE(sysCopy.HasShadow());
    EXPECT_TRUE(sysCopy.IsBold());
    EXPECT_EQ(sysCopy.GetColor(), Color::FromRgba(1, 2, 3, 4));
    // The line spacing offset of 3 is not carried over, so the copy reads 0, unlike shadow, bold
    // and colour.
    EXPECT_EQ(sysCopy.GetLineSpacingOffset(), 0);
    EXPECT_EQ(sysCopy.GetAscent(), source->GetAscent());
    // The source is freed first, so the copy measures "Shared" with the source object gone.
    source.reset();
    EXPECT_EQ(copy->StringWidth("Shared"), width);
}

TEST_F(SysFontTest, TheAtlasIsMadeAgainAfterTheDeviceGoes)
{
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    const int width = font.StringWidth("Again");
    // After the device objects are released, measuring again rebuilds the atlas and gives the same
    // width.
    font.ReleaseDeviceObjects();
    EXPECT_EQ(font.StringWidth("Again"), width);
}

// System-font text drawn on the headless renderer and read back.
class SysFontDrawTest : public RendererTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 32;
    // Opaque mid grey in the 0xAARRGGBB layout that the channel shifts below read.
    static constexpr uint32_t kGrey = 0xFF808080;

    void SetUp() override { StartRenderer(); }

    std::vector<uint32_t> DrawOnGrey(SysFont& font, const std::string& text, const Color& color)
    {
        Image* target = MakeTarget(kWidth, kHeight, true);
        Graphics g(target);
        g.SetColor(Color::FromColorValue(kGrey));
        g.FillRect(0, 0, kWidth, kHeight);
        g.SetFont(&font);
        g.SetColor(color);
        g.DrawString(text, 4, 20);
        return PixelsOf(*target);
    }

    static bool AllChannels(uint32_t pixel, bool (*test)(int))
    {
        // Tests red, green and blue, and ignores alpha in the top byte.
        return test(int(pixel >> 16 & 0xFF)) && test(int(pixel >> 8 & 0xFF)) && test(int(pixel & 0xFF));
    }
    static bool Bright(uint32_t pixel) { return AllChannels(pixel, [](int c) { return c >= 0xF0; }); }
    static bool Dark(uint32_t pixel) { return AllChannels(pixel, [](int c) { return c <= 0x20; }); }
    // Rows are kWidth pixels long, and size_t keeps the index product unsigned.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kWidth + x]; }
};

TEST_F(SysFontDrawTest, TextLandsOnTheBaselineInItsColour)
{
    SysFont font(*mRenderer, "DejaVu Sans", 12, false, false, false);
    const std::vector<uint32_t> pixels = DrawOnGrey(font, "HI", Color::FromRgb(255, 255, 255));
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight);
    // The line's top is one below the baseline minus the ascent, so the
    // glyphs stand on row 20; capitals have no descent. A pixel of slack
    // on the other sides is for the glyphs' own edges.
    const int top = 20 + 1 - font.GetAscent();
    // With a 15-pixel ascent, top is 6, so the box covers rows 5 to 20 and columns 3 to 4 + width.
    // Every pixel outside it must stay grey.
    const IntRect box{3, top - 1, font.StringWidth("HI") + 2, 20 - top + 2};
    bool standsOnRow20 = false;
    int bright = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t pixel = At(pixels, x, y);
            const bool inBox = x >= box.mX && x < box.mX + box.mWidth && y >= box.mY && y < box.mY + box.mHeight;
            if (!inBox) {
                EXPECT_EQ(pixel, kGrey) << x << "," << y;
            }
            bright += Bright(pixel);
            // A bright pixel on row 20 shows that the glyphs reach down to the baseline.
            standsOnRow20 |= y == 20 && Bright(pixel);
        }
    EXPECT_GT(bright, 20);   // the stems of H and I
    EXPECT_TRUE(standsOnRow20);
}

TEST_F(SysFontDrawTest, TheShadowLiesOnePixelDownAndRightUnderTheText)
{
    SysFont font(*mRenderer, "DejaVu Sans", 12, true, false, false);
    const std::vector<uint32_t> plain = DrawOnGrey(font, "HI", gColorWhite);
    font.SetShadow(true);
    const std::vector<uint32_t> shadowed = DrawOnGrey(font, "HI", gColorWhite);
    // Invisible text still casts an opaque shadow.
    const std::vector<uint32_t> ghost = DrawOnGrey(font, "HI", Color::FromRgba(255, 255, 255, 0));

    int shadowPixels = 0;
    // Starting at 1 lets each pixel look at its neighbour one up and one left.
    for (int y = 1; y < kHeight; ++y)
        for (int x = 1; x < kWidth; ++x) {
            // A pure white pixel of plain text stays white with the shadow on, so the shadow is
            // drawn beneath the text.
            if (At(plain, x, y) == 0xFFFFFFFF) {
                EXPECT_EQ(At(shadowed, x, y), 0xFFFFFFFF) << "text over its shadow at " << x << "," << y;
            }
            // A grey pixel whose up-left neighbour is text is where a one-pixel offset shadow
            // shows. It must be dark whether the text is visible or not.
            if (Bright(At(plain, x - 1, y - 1)) && At(plain, x, y) == kGrey) {
                ++shadowPixels;
                EXPECT_TRUE(Dark(At(shadowed, x, y))) << x << "," << y;
                EXPECT_TRUE(Dark(At(ghost, x, y))) << x << "," << y;
            }
            // With alpha 0 the text itself leaves no bright pixel anywhere.
            EXPECT_FALSE(Bright(At(ghost, x, y))) << x << "," << y;
        }
    EXPECT_GT(shadowPixels, 5);
}

} // namespace
