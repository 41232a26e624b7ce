// The built fonts and the overlay shader drawn by the renderer on the
// headless OpenGL device, their pixels read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/PngFile.h"
#include "graphics/ShaderEffect.h"
#include "resources/FontsStats.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/PixelColour.h"
#include "tests/graphics/RendererFixture.h"
#include "text/ImageFont.h"

namespace {

// Colours are packed as ARGB with 0xFF alpha in the top byte, the same layout the shader test
// builds from a grey value.
constexpr uint32_t kSky = 0xFF8FD3F4;
constexpr uint32_t kPanel = 0xFFFFF3D6;
constexpr uint32_t kButtonFace = 0xFF2BB3A3;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPanelText = 0xFF3B2A1F;
constexpr uint32_t kButtonOutline = 0xFF1E4D47;
constexpr uint32_t kHudWood = 0xFF8A5326;
constexpr uint32_t kNameField = 0xFF1E8177;
constexpr uint32_t kGold = 0xFFF7C948;

class ContentDrawingTest : public RendererTest {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before the renderer starts if the content could not be
        // mounted.
        ASSERT_TRUE(mContent.IsMounted());
        StartRenderer({kWidth, kHeight, kWidth, kHeight});
    }
    void TearDown() override
    {
        // Fonts are freed before RendererTest::TearDown runs, while the renderer they were loaded
        // with still exists.
        FreeAllFonts();
        RendererTest::TearDown();
    }

    // Counts the pixels in rows [top, bottom) across the full width that lie within 6 of the
    // colour; the index is row-major, and each match adds a bool as 0 or 1.
    static int CountNear(const std::vector<uint32_t>& pixels, int top, int bottom, uint32_t color)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += testing_support::IsNearColour(pixels[size_t(y) * kWidth + x], color, 6);
        return count;
    }

    // All sample bands must fit in this height, which is checked once they have been drawn.
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 480;
    testing_support::MountedContent mContent;
};

// Each font writes a sample line on the background it is made for: the
// outlined ones over the sky, a button, the HUD's bar or the name field,
// the others on a panel. The line must show the font's own colours, and a
// picture of all of them is kept to be looked at.
TEST_F(ContentDrawingTest, EveryFontDrawsItsTextInItsColours)
{
    LoadFonts(false, *mRenderer, {});
    ASSERT_TRUE(mContent.Errors().empty()) << mContent.Errors().front();
    struct Sample {
        const char* font;
        uint32_t background;
        uint32_t ink;
        uint32_t outline;   // 0 for none
    };
    const Sample samples[] = {
        {"title", kSky, kWhite, kPanelText},       {"heading", kSky, kWhite, kPanelText},
        {"button", kButtonFace, kWhite, kButtonOutline}, {"menu", kPanel, kPanelText, 0},
        {"body", kPanel, kPanelText, 0},           {"small", kPanel, kPanelText, 0},
        {"bold2", kHudWood, kWhite, kPanelText},   {"bold2_highlight", kHudWood, kGold, kPanelText},
        {"bold3", kHudWood, kWhite, kPanelText},   {"bold4", kNameField, kWhite, kButtonOutline},
        {"bold5", kPanel, kPanelText, 0},
    };
    // The line mixes letters, digits, quotes, an ampersand, a percent sign and a byte above 0x7F.
    const std::string text = "Plenova: fair & square! 0123456789 \"Caf\xE9\" (it's 50%)";

    Image* target = MakeTarget(kWidth, kHeight, true);
    std::vector<std::pair<int, int>> rows;
    {
        // The Graphics lives in its own scope so that it is destroyed before the target's pixels
        // are read back.
        Graphics g(target);
        int top = 0;
        for (const Sample& sample : samples) {
            // The cast gives null both for a missing font and for one that is not an ImageFont,
            // and the ASSERT catches either case.
            auto* font = dynamic_cast<ImageFont*>(FontTable().Find(sample.font).value_or(nullptr).get());
            ASSERT_NE(font, nullptr) << sample.font;
            font->Prepare();
            // Each band is the line spacing plus 16; with the baseline at top + 8 + ascent this
            // leaves 8 pixels above the text. For example, a spacing of 40 gives a 56-pixel band.
            const int height = font->GetLineSpacing() + 16;
            g.SetColor(Color::FromColorValue(sample.background));
            g.FillRect(0, top, kWidth, height);
            // The text is drawn in white, while the checks below look for each font's own ink and
            // outline colours.
            font->DrawString(&g, 12, top + 8 + font->GetAscent(), text, gColorWhite, g.GetClipRect());
            rows.emplace_back(top, top + height);
            top += height;
        }
        ASSERT_LE(top, kHeight);
    }
    const std::vector<uint32_t> pixels = PixelsOf(*target);
    // The picture is written out only so a person can look at it; the pass or fail comes from the
    // counts.
    WritePNGImage(testing_support::ContentShotPath("fonts.png"), kWidth, kHeight, pixels.data());

    for (size_t i = 0; i < std::size(samples); ++i) {
        const auto [top, bottom] = rows[i];
        // More than 100 pixels near the ink colour inside the font's own band count as the text
        // being drawn.
        EXPECT_GT(CountNear(pixels, top, bottom, samples[i].ink), 100) << samples[i].font;
        // Samples with an outline of 0 skip this check.
        if (samples[i].outline) {
            EXPECT_GT(CountNear(pixels, top, bottom, samples[i].outline), 100) << samples[i].font << " outline";
        }
    }
}

// The overlay of a colour s over a background b: 2bs where b is dark,
// 1 - 2(1 - b)(1 - s) where it is light; 50% grey changes nothing.
TEST_F(ContentDrawingTest, TheOverlayShaderCompilesAndBlendsAsAnOverlay)
{
    std::unique_ptr<ShaderEffect> effect(LoadShaderEffect(*mRenderer, "overlay"));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->GetPixelShader(), nullptr);
    ASSERT_TRUE(effect->GetPixelShader()->HasCode()) << "the source compiles";

    // 51 and 102 fall below 0.5 and take the dark branch, while 153 and 204 take the light one.
    // The four 40-pixel columns span 160 pixels.
    const int backgrounds[] = {51, 102, 153, 204};
    const int sources[] = {0, 128, 255};
    Image* target = MakeTarget(kWidth, kHeight, true);
    {
        Graphics g(target);
        for (size_t column = 0; column < std::size(backgrounds); ++column) {
            const int b = backgrounds[column];
            g.SetColor(Color::FromRgb(b, b, b));
            g.FillRect(int(column) * 40, 0, 40, 120);
        }
        // The shader is switched on only for these draws and reset to null afterwards, so no other
        // drawing uses it.
        gOverlayShaderEffect = effect.get();
        for (size_t row = 0; row < std::size(sources); ++row) {
            const uint32_t s = uint32_t(sources[row]);
            // Each opaque grey image is 160 by 40, so one row covers all four background columns.
            Image* source = MakeImage(160, 40, Solid(160 * 40, 0xFF000000 | s << 16 | s << 8 | s), true);
            g.DrawImageWithShader(source, 0, float(row * 40), FloatRect(0, 0, 160, 40));
        }
        gOverlayShaderEffect = nullptr;
    }
    // This is checked after drawing, once the shader has been used.
    EXPECT_TRUE(effect->GetPixelShader()->IsCreated());
    const std::vector<uint32_t> pixels = PixelsOf(*target);
    for (size_t row = 0; row < std::size(sources); ++row)
        for (size_t column = 0; column < std::size(backgrounds); ++column) {
            const double b = backgrounds[column] / 255.0;
            const double s = sources[row] / 255.0;
            // For b = 51 and s = 128: 2 × 0.2 × 0.502 ≈ 0.2008, which gives 51. For b = 204 and s
            // = 0: 1 − 2 × 0.2 × 1 = 0.6, which gives 153.
            const double expected = b < 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
            const int value = int(expected * 255 + 0.5);
            // Samples the centre of each 40 by 40 cell, at offset 20 in both directions.
            const uint32_t pixel = pixels[(row * 40 + 20) * kWidth + column * 40 + 20];
            EXPECT_TRUE(NearColor(pixel, 0xFF000000u | uint32_t(value) * 0x010101u))
                << "background " << backgrounds[column] << ", image " << sources[row];
        }
}

} // namespace
