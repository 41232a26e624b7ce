/*
 * Tests ColorWidget's colour list. SetColors replaces the whole list with rows of RGB values given
 * alpha 255. SetColor at an index past the end grows the list and fills the gap with opaque black.
 * A negative index leaves the list unchanged.
 */
#include "widgets/ColorWidget.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorWidgetTest, SetColorGrowsTheListToReachTheIndex)
{
    ColorWidget widget;
    const int table[][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}};
    widget.SetColors(table, 5);
    ASSERT_EQ(widget.mColors.size(), 5u);
    EXPECT_EQ(widget.mColors[4], Color::FromRgba(13, 14, 15, 255));

    const Color red = Color::FromRgba(255, 0, 0, 128);
    // Index 6 on a list of five makes the size 7: index 5 becomes black and index 6 holds red.
    widget.SetColor(6, red);
    ASSERT_EQ(widget.mColors.size(), 7u);
    EXPECT_EQ(widget.mColors[6], red);
    EXPECT_EQ(widget.mColors[5], Color::FromRgba(0, 0, 0, 255)) << "the gap is opaque black";
    EXPECT_EQ(widget.mColors[0], Color::FromRgba(1, 2, 3, 255));
}

TEST(ColorWidgetTest, SetColorsReplacesTheWholeList)
{
    ColorWidget widget;
    widget.SetColor(9, Color::FromRgb(9, 9, 9));
    const int table[][3] = {{200, 100, 50}};
    widget.SetColors(table, 1);
    ASSERT_EQ(widget.mColors.size(), 1u);
    EXPECT_EQ(widget.mColors[0], Color::FromRgba(200, 100, 50, 255));
}

TEST(ColorWidgetTest, ANegativeIndexIsIgnored)
{
    ColorWidget widget;
    widget.SetColor(0, Color::FromRgb(1, 1, 1));
    // After -1 the size is still 1 and index 0 is unchanged.
    widget.SetColor(-1, Color::FromRgb(2, 2, 2));
    ASSERT_EQ(widget.mColors.size(), 1u);
    EXPECT_EQ(widget.mColors[0], Color::FromRgb(1, 1, 1));
}

} // namespace
