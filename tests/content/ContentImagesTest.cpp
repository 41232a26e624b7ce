#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/PngFile.h"
#include "resources/ConfigStats.h"
#include "tests/content/BuiltContent.h"

namespace {

using testing_support::BuiltContentFiles;

class ContentImagesTest : public testing_support::BuiltContentTest {
protected:
    static std::unique_ptr<ImageData> Load(const std::string& file)
    {
        auto image = LoadPNGImage(file);
        EXPECT_NE(image, nullptr) << file;
        return image;
    }

    static uint32_t At(const ImageData& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }
};

// Filtering and scaling blend neighbouring pixels: a clear pixel must not
// bring a colour of its own into the edge.
TEST_F(ContentImagesTest, ClearPixelsHoldNoColour)
{
    for (const std::string& file : BuiltContentFiles("", ".png")) {
        const auto image = Load(file);
        if (!image)
            continue;
        const uint32_t* bits = image->GetBits();
        const size_t count = size_t(image->GetWidth()) * image->GetHeight();
        size_t stray = 0;
        for (size_t i = 0; i < count; ++i)
            stray += (bits[i] >> 24) == 0 && bits[i] != 0;
        EXPECT_EQ(stray, 0u) << file;
    }
}

TEST_F(ContentImagesTest, SplashesCoverThePlayingArea)
{
    for (const char* file : {"splash.png", "splash2.png"}) {
        const auto image = Load(file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), 1280) << file;
        EXPECT_EQ(image->GetHeight(), 720) << file;
        EXPECT_EQ(At(*image, 0, 0) >> 24, 0xFFu) << file;
        EXPECT_EQ(At(*image, 1279, 719) >> 24, 0xFFu) << file;
    }
}

// The logo screen places the letters 88, 84, 91 and 91 pixels apart (the
// last gets as much room as the others) and
// draws the trail's first 408 pixels as the ball passes; the ball's sheet
// holds three square cels.
TEST_F(ContentImagesTest, TheLogoPiecesFitTheLogoScreen)
{
    struct Letter {
        const char* name;
        int room;
    };
    for (const Letter& letter : {Letter{"S", 88}, Letter{"U", 84}, Letter{"U_Tilt", 84}, Letter{"N", 91},
                                 Letter{"N_Tilt", 91}, Letter{"Y", 91}}) {
        const auto image = Load(std::string("images/logo/") + letter.name + ".png");
        ASSERT_NE(image, nullptr);
        EXPECT_LE(image->GetWidth(), letter.room) << letter.name;
        EXPECT_EQ(image->GetHeight(), 100) << letter.name;
    }
    const auto ball = Load("images/logo/Ball.png");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetWidth(), 3 * ball->GetHeight());
    const auto trail = Load("images/logo/Trail.png");
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->GetWidth(), 408);
}

// Each cursor's hot spot is inside its image, on or next to a drawn pixel.
TEST_F(ContentImagesTest, CursorHotSpotsLieOnTheirCursors)
{
    int dataVersion = 0;
    std::string title;
    ConfigStats config(dataVersion, title, true);
    for (const char* name : {"custom_pointer", "custom_hand", "custom_dragging", "custom_text", "custom_no"}) {
        const auto image = Load(std::string("images/cursors/") + name + ".png");
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(CursorHotSpotTable().Contains(name)) << name;
        const CursorHotSpot spot = CursorHotSpotTable().Lookup(name);
        ASSERT_TRUE(spot.x >= 0 && spot.y >= 0 && spot.x < image->GetWidth() && spot.y < image->GetHeight()) << name;
        bool drawn = false;
        for (int y = std::max(spot.y - 1, 0); y <= std::min(spot.y + 1, image->GetHeight() - 1); ++y)
            for (int x = std::max(spot.x - 1, 0); x <= std::min(spot.x + 1, image->GetWidth() - 1); ++x)
                drawn = drawn || (At(*image, x, y) >> 24) > 0x80;
        EXPECT_TRUE(drawn) << name;
    }
}

} // namespace
