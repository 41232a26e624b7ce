/*
 * Checks that a PassiveWidget takes the size of one cel of its image and draws cel zero at its own
 * origin. It also checks that with no image the widget draws nothing but keeps a size set later.
 * Drawing goes to a RecordingDestination, whose recorded calls are then compared.
 */
#include "animation/PassiveWidget.h"
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"

#include <gtest/gtest.h>

namespace {

std::vector<DestinationCall> DrawnBy(PassiveWidget& widget)
{
    RecordingDestination destination(512, 512);
    {
        // The Graphics is scoped so that it is gone before the recorded calls are copied out.
        Graphics g(&destination);
        widget.Draw(&g);
    }
    return destination.mCalls;
}

TEST(PassiveWidgetTest, IsSizedToOneCelAndDrawsCelZeroAtItsOrigin)
{
    SizedImages images;
    Image* sheet = images.Make(256, 128, 2, 4);
    PassiveWidget widget(10, 20, sheet, true);
    EXPECT_EQ(widget.mX, 10);
    EXPECT_EQ(widget.mY, 20);
    // The 256 x 128 sheet in 2 rows and 4 columns has 64 x 64 cels.
    EXPECT_EQ(widget.mWidth, 64);
    EXPECT_EQ(widget.mHeight, 64);
    EXPECT_TRUE(widget.mMouseVisible);

    const std::vector<DestinationCall> calls = DrawnBy(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mImage, sheet);
    EXPECT_EQ(calls[0].mX, 0);
    EXPECT_EQ(calls[0].mY, 0);
    EXPECT_EQ(calls[0].mSource, FloatRect(0, 0, 64, 64));
}

TEST(PassiveWidgetTest, WithoutAnImageDrawsNothingAndKeepsItsSize)
{
    PassiveWidget widget(5, 6, nullptr, false);
    EXPECT_EQ(widget.mX, 5);
    EXPECT_EQ(widget.mY, 6);
    EXPECT_EQ(widget.mWidth, 0);
    EXPECT_FALSE(widget.mMouseVisible);
    widget.ResizeWidget(5, 6, 30, 40);
    EXPECT_TRUE(DrawnBy(widget).empty());
    EXPECT_EQ(widget.mWidth, 30);
    EXPECT_EQ(widget.mHeight, 40);
}

} // namespace
