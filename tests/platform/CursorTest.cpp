/*
 * Checks that PackCursorPicture packs a 32 by 32 text picture into monochrome colour and mask
 * bits, high bit first, and refuses short rows or unknown characters. It also checks that applying
 * the None system cursor hides the pointer and other cursors show it, under offscreen video.
 */
#include "platform/Cursor.h"

#include "OffscreenVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

CursorPicture Blank()
{
    CursorPicture picture;
    // 32 spaces, so every row is fully clear.
    picture.fill("                                ");
    return picture;
}

TEST(CursorPicture, PacksBlackWhiteAndClearPixelsHighBitFirst)
{
    CursorPicture picture = Blank();
    // X sets both colour and mask, a dot sets the mask only, and a space sets neither. Byte 0:
    // pixel 0 gives colour 0x80, and pixels 0 and 1 give mask 0xC0. Pixel 31 is the low bit of
    // byte 3.
    picture[0] = "X.                             X";
    // Row 31 starts at byte 31 * 4 = 124, so pixel 8 is the high bit of byte 125.
    picture[31] = "        .                       ";
    MonochromeCursorBits bits;
    ASSERT_TRUE(PackCursorPicture(picture, bits));
    EXPECT_EQ(bits.colour[0], 0x80);
    EXPECT_EQ(bits.mask[0], 0xC0);
    EXPECT_EQ(bits.colour[3], 0x01);
    EXPECT_EQ(bits.mask[3], 0x01);
    EXPECT_EQ(bits.colour[125], 0x00);
    EXPECT_EQ(bits.mask[125], 0x80);
    int setBits = 0;
    for (uint8_t byte : bits.mask)
        setBits += __builtin_popcount(byte);
    // Exactly the four marked pixels are set in the mask.
    EXPECT_EQ(setBits, 4);
}

TEST(CursorPicture, RefusesMisshapenPictures)
{
    CursorPicture shortRow = Blank();
    shortRow[5] = "XX";
    CursorPicture strangePixel = Blank();
    strangePixel[5] = "               o                ";
    MonochromeCursorBits bits;
    EXPECT_FALSE(PackCursorPicture(shortRow, bits));
    EXPECT_FALSE(PackCursorPicture(strangePixel, bits));
}

class CursorTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp stops the test before it uses the video.
    void SetUp() override { ASSERT_TRUE(mVideo.Started()) << SDL_GetError(); }

    OffscreenVideo mVideo;
};

TEST_F(CursorTest, NoneHidesThePointerAndOthersShowIt)
{
    std::unique_ptr<Cursor> none = Cursor::System(SystemCursor::None);
    std::unique_ptr<Cursor> hand = Cursor::System(SystemCursor::Hand);
    ASSERT_TRUE(none && hand);
    none->Apply();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    hand->Apply();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

} // namespace
} // namespace platform
