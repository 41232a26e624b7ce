/*
 * Tests where a Signboard stands and what it draws. The fixture defines the sign and good images
 * at known sizes and registers a RecordingFont under "bold2" so that every text run is captured.
 * The Draw helper renders into a RecordingDestination and returns the images in the order they
 * were drawn. The tests pin the sign to the cell in front of its stall, use the wide sign for two
 * goods, read live stock counts, draw nothing without goods or stall, and follow a food stall's
 * sign when the stall leaves.
 */
#include "simulation/Signboard.h"

#include <gtest/gtest.h>

#include "graphics/Graphics.h"
#include "resources/FontsStats.h"
#include "simulation/FoodStall.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/RecordingFont.h"

namespace testing_support {
namespace {

// Signs 60 x 40 and (wide) 100 x 40; goods 24 pixels square; counts in a
// font of 6-pixel characters. Goods sit 12 right and 6 down of each other.
class SignboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.DefineImage("signboard", 60, 40);
        mLevel.DefineImage("signboard_wide", 100, 40);
        mCorn = mLevel.DefineImage("corn", 24, 24);
        mPopcorn = mLevel.DefineImage("popcorn", 24, 24);
        // The recording font is set before Start so that the level uses it, and TearDown removes
        // it again.
        FontTable().Set("bold2", std::make_shared<RecordingFont>("bold2", mRuns));
        mLevel.Start();
    }
    void TearDown() override { FontTable().Take("bold2"); }

    // What a draw of the sign puts on screen: the images in order and the
    // text runs.
    std::vector<Image*> Draw(Signboard& sign)
    {
        // Cleared so that the runs come from this draw only.
        mRuns->clear();
        RecordingDestination destination(1280, 720);
        Graphics g(&destination);
        sign.Draw(&g);
        std::vector<Image*> images;
        for (const DestinationCall& call : destination.mCalls)
            images.push_back(call.mImage);
        return images;
    }

    LevelHarness mLevel;
    Image* mCorn = nullptr;
    Image* mPopcorn = nullptr;
    std::shared_ptr<RecordingFont::Runs> mRuns = std::make_shared<RecordingFont::Runs>();
};

TEST_F(SignboardTest, ASignWithOneGoodStandsOverTheCellInFrontOfTheStall)
{
    StockedStall stall("cornstand", {10, 4});
    stall.SetStock("corn", 3);
    Signboard sign(stall, {"corn"});
    // A stall at (10, 4) has its front cell at (12, 6).
    const ScreenPoint front = GridToScreen(12, 6);
    // Centred on the front cell: x is front.x minus half of 60, and y is front.y minus 40 plus 18.
    EXPECT_EQ(sign.mX, front.x - 30);
    EXPECT_EQ(sign.mY, front.y - 40 + 18);
    EXPECT_EQ(sign.mWidth, 60);
    EXPECT_EQ(sign.mZOrder, GetCellKey(12, 6, true));
    // The single good sits at the centre of the 60 x 40 sign, at (30, 20).
    EXPECT_EQ(sign.GoodPoints(), (std::vector<ScreenPoint>{{30, 20}}));

    const std::vector<Image*> images = Draw(sign);
    // The sign background is drawn first and the corn second.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1], mCorn);
    // The count is centred on x = 28 (starting at 28 + (-1 - 6) / 2, the
    // division truncating) with its baseline at 34.
    EXPECT_EQ(*mRuns, (RecordingFont::Runs{{"bold2", "3", 25, 34, gColorWhite}}));
}

TEST_F(SignboardTest, ASignWithTwoGoodsIsTheWideOneBetweenTheirCells)
{
    StockedStall stall("cornstand", {10, 4});
    stall.SetStock("corn", 9);
    Signboard sign(stall, {"corn", "popcorn"});
    const ScreenPoint first = GridToScreen(12, 6);
    const ScreenPoint second = GridToScreen(13, 6);
    EXPECT_EQ(sign.mWidth, 100);
    // The 100-wide sign is centred halfway between cells (12, 6) and (13, 6).
    EXPECT_EQ(sign.mX, (first.x + second.x) / 2 - 50);
    EXPECT_EQ(sign.mY, (first.y + second.y) / 2 - 40 + 18);
    // From the centre (50, 20) the goods sit at (38, 14) and (62, 26).
    EXPECT_EQ(sign.GoodPoints(), (std::vector<ScreenPoint>{{50 - 12, 20 - 6}, {50 + 12, 20 + 6}}));

    const std::vector<Image*> images = Draw(sign);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[1], mCorn);
    EXPECT_EQ(images[2], mPopcorn);
    ASSERT_EQ(mRuns->size(), 2u);
    EXPECT_EQ((*mRuns)[0].mText, "9");
    // Popcorn was never stocked, so its count reads 0.
    EXPECT_EQ((*mRuns)[1].mText, "0");
}

TEST_F(SignboardTest, TheCountsAreTheLiveStock)
{
    StockedStall stall("cornstand", {1, 1});
    Signboard sign(stall, {"corn"});
    Draw(sign);
    // The count is read at each draw, so a change of stock shows at the next draw without a new
    // sign.
    EXPECT_EQ(mRuns->at(0).mText, "0");
    stall.SetStock("corn", 7);
    Draw(sign);
    EXPECT_EQ(mRuns->at(0).mText, "7");
}

TEST_F(SignboardTest, ASignWithoutGoodsOrStallDrawsNothing)
{
    auto stall = std::make_unique<StockedStall>("cornstand", CellPoint{1, 1});
    Signboard empty(*stall, {});
    // With no goods not even the background is drawn.
    EXPECT_TRUE(Draw(empty).empty());
    EXPECT_TRUE(mRuns->empty());
    Signboard orphan(*stall, {"corn"});
    // The stall is destroyed after the sign is built, and a draw then puts nothing on screen.
    stall.reset();
    EXPECT_TRUE(Draw(orphan).empty());
}

TEST_F(SignboardTest, ASignNearTheLeftEdgeStaysWhereItsCellsPutIt)
{
    // A stall at (-14, -2) has its front cell at (-12, 0); the sign keeps the negative x that cell
    // gives and is not moved on screen.
    StockedStall stall("cornstand", {-14, -2});
    Signboard sign(stall, {"corn"});
    EXPECT_LT(sign.mX, 0);
    EXPECT_EQ(sign.mX, GridToScreen(-12, 0).x - 30);
}

TEST_F(SignboardTest, AFoodStallOnTheGridHangsItsSignOverItsFrontAndTakesItAlong)
{
    // This is the food stall from the default level layout.
    FoodStall& stall = *mLevel.GetGrid().GetFoodStalls()[0];
    auto* sign = dynamic_cast<Signboard*>(stall.GetSignboard());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->mParent, &mLevel.GetGrid());
    EXPECT_EQ(sign->GetOutputNames(), std::vector<std::string>{"corn"});
    const Handle<Widget> handle = sign->GetHandle();
    stall.RemoveFromParent();
    // Removing the stall detaches its sign at once, and after the next step the sign itself is
    // gone.
    EXPECT_EQ(sign->mParent, nullptr);
    mLevel.Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace
} // namespace testing_support
