#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "animation/DynamicWidget.h"
#include "tests/animation/TestAnimator.h"
#include "tests/graphics/RendererFixture.h"

namespace {

constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// "merge" through the real renderer, headless: the receiver's pixels are
// read back from the device.
class MergeRenderTest : public RendererTest {};

TEST_F(MergeRenderTest, TheMergedWidgetLandsInTheReceiversOwnImageWhereItShows)
{
    StartRenderer();
    Image* shared = MakeImage(32, 32, Solid(32 * 32, kBlue));
    Image* square = MakeImage(8, 8, Solid(8 * 8, kRed));
    Widget layer;
    layer.mAutoDelete = false;
    layer.mX = 50;
    DynamicWidget receiver(4, 2, shared, 1.0f);
    DynamicWidget piece(14, 7, square, 1.0f);
    for (Widget* widget : {static_cast<Widget*>(&receiver), static_cast<Widget*>(&piece)})
        widget->mAutoDelete = false;
    TestAnimator animator;
    animator.SetLayer(&layer);
    animator.RegisterScriptObject("receiver", &receiver);
    animator.RegisterScriptObject("piece", &piece);

    animator.StartScript(Script("merge", {Command("merge", {{"id", "piece"}, {"with", "receiver"}})}));

    ASSERT_NE(receiver.mImage, shared);
    EXPECT_TRUE(receiver.mOwnsImage);
    EXPECT_EQ(piece.mParent, nullptr);
    const std::vector<uint32_t> merged = PixelsOf(*receiver.mImage);
    ASSERT_EQ(merged.size(), 32u * 32u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The piece is 10 right of and 5 below the receiver's corner.
            const bool covered = x >= 10 && x < 18 && y >= 5 && y < 13;
            ASSERT_TRUE(NearColor(merged[size_t(y) * 32 + x], covered ? kRed : kBlue)) << x << "," << y;
        }
    }
    // The catalogue's picture is left as it was.
    EXPECT_EQ(PixelsOf(*shared), Solid(32 * 32, kBlue));
}

} // namespace
