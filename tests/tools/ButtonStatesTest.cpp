#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/buttonstates/ButtonStates.h"

namespace {

// A picture two pixels wide and three high: a red and a clear pixel, a grey
// and a half-transparent blue one, and the clear bottom row.
const std::vector<uint32_t> kPicture = {0xFFC80000, 0x00000000,   //
                                        0xFF646464, 0x800000FF,   //
                                        0x00000000, 0x00000000};

TEST(ButtonStatesTest, EachStateChangesTheOneDrawing)
{
    std::string error;
    const std::vector<StateImage> states = MakeButtonStates(2, 3, kPicture, error);
    ASSERT_EQ(states.size(), 4u) << error;
    EXPECT_EQ(states[0].suffix, "Up");
    EXPECT_EQ(states[0].pixels, kPicture);

    // 10% of the way to white.
    EXPECT_EQ(states[1].suffix, "Over");
    EXPECT_EQ(states[1].pixels, (std::vector<uint32_t>{0xFFCE1A1A, 0, 0xFF747474, 0x801A1AFF, 0, 0}));

    // 10% darker, one row lower.
    EXPECT_EQ(states[2].suffix, "Down");
    EXPECT_EQ(states[2].pixels, (std::vector<uint32_t>{0, 0, 0xFFB40000, 0, 0xFF5A5A5A, 0x800000E6}));

    // Half way to grey, half as opaque; grey stays grey.
    EXPECT_EQ(states[3].suffix, "Disabled");
    EXPECT_EQ(states[3].pixels, (std::vector<uint32_t>{0x80821E1E, 0, 0x80646464, 0x400F0F8E, 0, 0}));
}

TEST(ButtonStatesTest, APictureWithoutAClearBottomRowIsRefused)
{
    std::vector<uint32_t> picture = kPicture;
    picture[5] = 0x01FFFFFF;
    std::string error;
    EXPECT_TRUE(MakeButtonStates(2, 3, picture, error).empty());
    EXPECT_NE(error.find("bottom row"), std::string::npos) << error;
}

} // namespace
