// The golden comparison over made-up frames of the game's size: what a
// different driver's rounding does passes; what a missing sprite, a moved
// line of text or a shifted panel does fails, and leaves the frame and a
// difference picture behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/content/GoldenImage.h"
#include "tests/support/TempFolder.h"

namespace testing_support {
namespace {

// At scale 4 this frame shrinks to 320 x 180, which is 57,600 blocks, so at most 57 of them may be
// outliers.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kScale = 4;

// Channels are clamped to 0..255, so brightening by 255 saturates to white rather than carrying
// into the next byte.
uint32_t Rgb(int red, int green, int blue)
{
    return 0xFF000000u | uint32_t(std::clamp(red, 0, 255)) << 16 | uint32_t(std::clamp(green, 0, 255)) << 8 |
           uint32_t(std::clamp(blue, 0, 255));
}

// A lawn of soft gradients, a sprite with an outline, and a line of
// "text": dark marks in a fixed scatter.
struct Scene {
    // At 600, 300 the 48-pixel sprite starts on a block edge at scale 4 and covers 12 x 12 whole
    // blocks.
    int spriteX = 600;
    int spriteY = 300;
    int textX = 200;
    bool spriteShown = true;
};

// A pixel is a mark when the mixed value's last decimal digit is 0, 1 or 2. It is taken from x
// relative to textX, so moving the text by 3 slides the pattern across block edges.
bool IsTextMark(int x, int y)
{
    return ((x * 7919 + y * 104729) % 10) < 3;
}

Frame Draw(const Scene& scene)
{
    Frame frame{kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth) * kHeight)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The lawn: red rises by 1 every 20 columns (90 to 153), green by 1 every 12 rows (160
            // to 219), and blue stays at 70.
            uint32_t pixel = Rgb(90 + x / 20, 160 + y / 12, 70);
            const bool inSprite = scene.spriteShown && x >= scene.spriteX && x < scene.spriteX + 48 &&
                                  y >= scene.spriteY && y < scene.spriteY + 48;
            if (inSprite) {
                // The outline is the sprite's outer 3 pixels on each side: columns
                // spriteX..spriteX+2 and spriteX+45..spriteX+47, and likewise for rows.
                const bool outline = x - scene.spriteX < 3 || scene.spriteX + 48 - x <= 3 || y - scene.spriteY < 3 ||
                                     scene.spriteY + 48 - y <= 3;
                pixel = outline ? Rgb(60, 40, 30) : Rgb(230, 70, 80);
            }
            // The text band is 160 x 20 pixels, on rows 620..639.
            if (x >= scene.textX && x < scene.textX + 160 && y >= 620 && y < 640 && IsTextMark(x - scene.textX, y))
                pixel = Rgb(40, 30, 20);
            frame.pixels[size_t(y) * kWidth + x] = pixel;
        }
    return frame;
}

void ChangeEachPixel(Frame& frame, const std::function<uint32_t(uint32_t pixel, int x, int y)>& change)
{
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.pixels[size_t(y) * frame.width + x] = change(frame.pixels[size_t(y) * frame.width + x], x, y);
}

// Adds amount to each channel with clamping, and resets the top byte to 0xFF.
uint32_t Brighter(uint32_t pixel, int amount)
{
    return Rgb(int((pixel >> 16) & 0xFF) + amount, int((pixel >> 8) & 0xFF) + amount, int(pixel & 0xFF) + amount);
}

// One parameter: how to draw the frame held against the default scene's golden, and whether
// Compare should pass.
struct Case {
    const char* name;
    std::function<Frame()> draw;
    bool matches;
};

// Lets gtest print a parameter by its name.
void PrintTo(const Case& change, std::ostream* out)
{
    *out << change.name;
}

class GoldenImageTest : public testing::TestWithParam<Case> {
protected:
    GoldenImage Golden() const
    {
        // Each call makes a new GoldenImage named scene over the fixture's two temporary folders.
        return GoldenImage("scene", kScale, mOutput.Path().string(), mGoldens.Path().string());
    }
    void MakeGolden(const Frame& frame)
    {
        // With the variable set to 1, Compare writes the golden instead of comparing.
        const ScopedEnvironment update("PLENOVA_UPDATE_GOLDENS", "1");
        ASSERT_TRUE(Golden().Compare(frame));
    }

    TempFolder mGoldens;
    TempFolder mOutput;
    ScopedEnvironment mNoUpdate{"PLENOVA_UPDATE_GOLDENS", nullptr};
};

// The golden always comes from the default scene; only the frame compared against it changes with
// the parameter.
TEST_P(GoldenImageTest, AFrameMatchesItsGoldenOnlyWhileItLooksTheSame)
{
    MakeGolden(Draw(Scene{}));

    const testing::AssertionResult result = Golden().Compare(GetParam().draw());
    EXPECT_EQ(bool(result), GetParam().matches) << result.message();
    // Only a mismatch leaves the frame and the difference behind.
    EXPECT_EQ(std::filesystem::exists(mOutput.Path() / "scene_actual.png"), !GetParam().matches);
    EXPECT_EQ(std::filesystem::exists(mOutput.Path() / "scene_difference.png"), !GetParam().matches);
    if (!GetParam().matches) {
        // The failure message must name the difference picture it kept.
        EXPECT_NE(std::string(result.message()).find("scene_difference.png"), std::string::npos) << result.message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GoldenImageTest,
    testing::Values(
        Case{"Unchanged", [] { return Draw(Scene{}); }, true},
        Case{"RoundedTwoLevelsBrighter",
             [] {
                 Frame frame = Draw(Scene{});
                 // Every channel of every pixel rises by exactly 2, and so does each truncated
                 // block average. That gives a mean of exactly 2.0, which passes only because the
                 // limit is compared with <=.
                 ChangeEachPixel(frame, [](uint32_t pixel, int, int) { return Brighter(pixel, 2); });
                 return frame;
             },
             true},
        Case{"ScatteredEdgePixelsDrawnOtherwise",
             [] {
                 Frame frame = Draw(Scene{});
                 ChangeEachPixel(frame, [](uint32_t pixel, int x, int y) {
                     // Whites out 14 x 9 = 126 lone pixels, each in its own block. One white pixel
                     // among 16 moves its block's average by at most 16 levels, which is under the
                     // outlier difference of 24.
                     return x % 97 == 0 && y % 89 == 0 ? Brighter(pixel, 255) : pixel;
                 });
                 return frame;
             },
             true},
        Case{"SpriteMissing", [] { return Draw(Scene{.spriteShown = false}); }, false},
        Case{"PanelShiftedSixPixelsDown", [] { return Draw(Scene{.spriteY = 306}); }, false},
        Case{"TextMovedThreePixels", [] { return Draw(Scene{.textX = 203}); }, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// No parameters: this fixture covers goldens that are absent or the wrong size.
class GoldenFileTest : public testing::Test {
protected:
    TempFolder mGoldens;
    TempFolder mOutput;
    ScopedEnvironment mNoUpdate{"PLENOVA_UPDATE_GOLDENS", nullptr};
};

TEST_F(GoldenFileTest, AMissingOrMisfitGoldenFailsAndSaysHowToMakeIt)
{
    // No golden has been written into the temporary folder yet, so the first Compare fails as
    // missing.
    const GoldenImage golden("scene", kScale, mOutput.Path().string(), mGoldens.Path().string());
    const testing::AssertionResult missing = golden.Compare(Draw(Scene{}));
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("PLENOVA_UPDATE_GOLDENS=1"), std::string::npos) << missing.message();

    // A golden made at another scale is another size.
    {
        const ScopedEnvironment update("PLENOVA_UPDATE_GOLDENS", "1");
        // A golden written at scale 8 is 1280 / 8 x 720 / 8 = 160 x 90, while the scale-4 golden
        // is expected to be 320 x 180.
        ASSERT_TRUE(GoldenImage("scene", 8, mOutput.Path().string(), mGoldens.Path().string()).Compare(Draw(Scene{})));
    }
    const testing::AssertionResult misfit = golden.Compare(Draw(Scene{}));
    EXPECT_FALSE(misfit);
    EXPECT_NE(std::string(misfit.message()).find("160 x 90, not 320 x 180"), std::string::npos) << misfit.message();
}

} // namespace
} // namespace testing_support
