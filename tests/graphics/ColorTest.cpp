/*
 * Checks the colour and rectangle value helpers against hand-worked values. Colours are read from
 * packed values, premultiplied for the device and multiplied channel by channel. Rectangles are
 * intersected as integers and as floats, and tested for containment at their edges.
 */
#include "graphics/Color.h"
#include "graphics/Geometry.h"

#include <gtest/gtest.h>

TEST(ColorTest, PackedValuesReadZeroAlphaAsOpaque)
{
    // An alpha byte of 0 reads as 255, while 0x80 keeps its alpha of 128.
    EXPECT_EQ(Color::FromColorValue(0x00FF0000), Color::FromRgba(255, 0, 0, 255));
    EXPECT_EQ(Color::FromColorValue(0x80FF0000), Color::FromRgba(255, 0, 0, 128));
    EXPECT_EQ(Color::FromColorValue(0xFF102030), Color::FromRgb(16, 32, 48));
}

TEST(ColorTest, DeviceColorIsPremultiplied)
{
    struct Case {
        Color color;
        uint32_t expected;
    };
    // Straight colours are premultiplied: 16, 32 and 48 at alpha 64 give 16*64/255 ≈ 4, then 8 and
    // 12, so 0x4004080C. A colour already flagged premultiplied passes through as it is, and alpha
    // 0 gives 0.
    const Case cases[] = {
        {Color::FromRgba(255, 255, 255, 128), 0x80808080},
        {Color::FromRgbaPremultiplied(255, 255, 255, 128, true), 0x80FFFFFF},
        {Color::FromRgba(200, 100, 50, 0), 0},
        {Color::FromRgb(1, 2, 3), 0xFF010203},
        {Color::FromRgba(16, 32, 48, 64), 0x4004080C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::ToD3DColor(c.color), c.expected) << std::hex << c.expected;
}

TEST(ColorTest, PremultiplyingAnOpaqueColourOnlySetsTheFlag)
{
    EXPECT_EQ(Color::ToPremultiplied(Color::FromRgb(200, 100, 50)),
              Color::FromRgbaPremultiplied(200, 100, 50, 255, true));
    // 200, 100 and 50 at alpha 128 become 100, 50 and 25.
    EXPECT_EQ(Color::ToPremultiplied(Color::FromRgba(200, 100, 50, 128)),
              Color::FromRgbaPremultiplied(100, 50, 25, 128, true));
}

TEST(ColorTest, MultiplyTakesChannelProducts)
{
    // Each channel is the product of the two over 255: 128*128/255 ≈ 64, and the alpha is
    // 255*128/255 = 128.
    EXPECT_EQ(Color::Multiply(Color::FromRgb(255, 128, 0), Color::FromRgba(128, 128, 128, 128)),
              Color::FromRgba(128, 64, 0, 128));
    // A straight colour meets a premultiplied one premultiplied.
    EXPECT_EQ(Color::Multiply(Color::FromRgba(255, 255, 255, 128), Color::FromRgbaPremultiplied(255, 255, 255, 255, true)),
              Color::FromRgbaPremultiplied(128, 128, 128, 128, true));
}

TEST(GeometryTest, IntersectionsOfRectangles)
{
    struct Case {
        IntRect a, b, expected;
    };
    // Rectangles that only touch give a zero-width result at the shared edge, and disjoint ones
    // give all zeros. Overlapping ones keep x 5 to 8 and y 5 to 7, so width 3 and height 2.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{5, 5, 10, 10}, {0, 0, 8, 7}, {5, 5, 3, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntRect::Intersection(c.a, c.b), c.expected);
        // Float rectangles built from the same integer ones must agree with the integer result.
        EXPECT_EQ(FloatRect::Intersection(FloatRect(c.a), FloatRect(c.b)), FloatRect(c.expected));
    }
}

TEST(GeometryTest, ContainsLeftAndTopEdgesOnly)
{
    // The rectangle spans x from 1.5 up to 4.5 and y from 2 up to 6; its left and top edges count
    // as inside, its right and bottom edges as outside.
    const FloatRect rect(1.5f, 2, 3, 4);
    EXPECT_TRUE(rect.Contains(1.5f, 2));
    EXPECT_FALSE(rect.Contains(4.5f, 2));
    EXPECT_FALSE(rect.Contains(1.5f, 6));
    EXPECT_FALSE(rect.Contains(1.4f, 3));
}
