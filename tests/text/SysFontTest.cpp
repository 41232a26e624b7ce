#include <gtest/gtest.h>

#include "graphics/D3DInterface.h"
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
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    EXPECT_EQ(font.GetPixelSize(), 16);
    EXPECT_EQ(SysFont::PixelSizeOf(12, 120), 20);
    EXPECT_EQ(SysFont::PixelSizeOf(7, 96), 9);   // 9.33 rounds down
    EXPECT_EQ(SysFont::PixelSizeOf(15, 96), 20);
}

TEST_F(SysFontTest, MetricsOfDejaVuSans)
{
    // 2048 units to the em, ascender 1901 and descender -483: at 16 pixels
    // 14.85 and 3.77, rounded outwards to whole pixels.
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetDescent(), 4);
    EXPECT_EQ(font.GetHeight(), 19);
    EXPECT_EQ(font.GetLineSpacing(), 19);
    font.SetLineSpacingOffset(-2);
    EXPECT_EQ(font.GetLineSpacing(), 17);
}

TEST_F(SysFontTest, WidthsAreTheLongestLinesAdvance)
{
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    const int i = font.StringWidth("i");
    EXPECT_GT(i, 0);
    EXPECT_EQ(font.StringWidth(""), 0);
    EXPECT_EQ(font.StringWidth("iiii"), 4 * i);
    EXPECT_GT(font.StringWidth("W"), i);
    EXPECT_EQ(font.StringWidth("ii\niiii\ni"), 4 * i);
    EXPECT_EQ(font.CharWidth('i'), i);
    // Control characters draw nothing and take no room.
    EXPECT_EQ(font.StringWidth("i\x01\x7F\x85i"), 2 * i);
    EXPECT_GT(font.StringWidth("\xE9"), 0);   // Latin-1 e acute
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
    SysFont font(mRenderer, "No Such Face At All", 12, false, false, false);
    EXPECT_GT(font.GetHeight(), 0);
    EXPECT_GT(font.StringWidth("abc"), 0);
    auto rasterizer = platform::FontRasterizer::Open("No Such Face At All", 16, false, false);
    ASSERT_TRUE(rasterizer);
    EXPECT_FALSE(rasterizer->GetFamilyName().empty());
}

TEST_F(SysFontTest, DuplicatesMeasureAlikeAndOutliveTheirSource)
{
    auto source = std::make_unique<SysFont>(mRenderer, "DejaVu Sans", 12, true, false, false);
    source->SetShadow(true);
    source->SetLineSpacingOffset(3);
    source->SetColor(Color::FromRgba(1, 2, 3, 4));
    const int width = source->StringWidth("Shared");
    std::unique_ptr<Font> copy = source->Duplicate();
    auto& sysCopy = static_cast<SysFont&>(*copy);
    EXPECT_TRUE(sysCopy.HasShadow());
    EXPECT_TRUE(sysCopy.IsBold());
    EXPECT_EQ(sysCopy.GetColor(), Color::FromRgba(1, 2, 3, 4));
    EXPECT_EQ(sysCopy.GetLineSpacingOffset(), 0);
    EXPECT_EQ(sysCopy.GetAscent(), source->GetAscent());
    source.reset();
    EXPECT_EQ(copy->StringWidth("Shared"), width);
}

TEST_F(SysFontTest, TheAtlasIsMadeAgainAfterTheDeviceGoes)
{
    SysFont font(mRenderer, "DejaVu Sans", 12, false, false, false);
    const int width = font.StringWidth("Again");
    font.ReleaseDeviceObjects();
    EXPECT_EQ(font.StringWidth("Again"), width);
}

} // namespace
