// The drawing context's arithmetic, checked against a destination that
// records what reaches it.
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Each test gets a 100 by 80 destination that records every call it receives, plus images of
// chosen sizes.
class GraphicsStateTest : public testing::Test {
protected:
    RecordingDestination mDestination{100, 80};
    SizedImages mImages;

    const std::vector<DestinationCall>& Calls() const { return mDestination.mCalls; }
};

TEST_F(GraphicsStateTest, StartsClippedToTheDestination)
{
    Graphics g(&mDestination);
    // A new context clips to the whole destination, draws in black and uses normal mode.
    EXPECT_EQ(g.GetClipRect(), FloatRect(0, 0, 100, 80));
    EXPECT_EQ(g.GetColor(), gColorBlack);
    EXPECT_EQ(g.GetDrawMode(), kDrawModeNormal);

    Graphics nowhere(nullptr);
    // Without a destination the clip is empty.
    EXPECT_EQ(nowhere.GetClipRect(), FloatRect());
    nowhere.FillRect(0, 0, 10, 10);   // draws into the empty destination
}

TEST_F(GraphicsStateTest, ClipRectsFollowTheTranslation)
{
    struct Case {
        const char* what;
        float translateX, translateY;
        bool replace;   // SetClipRect instead of ClipRect
        FloatRect first;
        FloatRect second;
        FloatRect expected;
    };
    // "narrowed twice": (10..59, 10..59) and (30..79, 5..24) overlap in (30, 10, 30, 15).
    // "replaced, kept inside": translated by -10, the rect (0, 70, 40, 40) becomes (-10, 70, 40,
    // 40) and is cut to the 100 by 80 destination, giving (0, 70, 30, 10).
    const Case cases[] = {
        {"narrowed", 0, 0, false, {10, 10, 50, 50}, {0, 0, 100, 80}, {10, 10, 50, 50}},
        {"narrowed twice", 0, 0, false, {10, 10, 50, 50}, {30, 5, 50, 20}, {30, 10, 30, 15}},
        {"translated", 5, 7, false, {0, 0, 10, 10}, {0, 0, 100, 100}, {5, 7, 10, 10}},
        {"apart", 0, 0, false, {0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {"replaced", 0, 0, true, {10, 10, 5, 5}, {20, 20, 30, 30}, {20, 20, 30, 30}},
        {"replaced, kept inside", -10, 0, true, {0, 0, 1, 1}, {0, 70, 40, 40}, {0, 70, 30, 10}},
    };
    for (const Case& c : cases) {
        Graphics g(&mDestination);
        g.Translate(c.translateX, c.translateY);
        if (c.replace) {
            // SetClipRect takes whole-number sizes.
            g.SetClipRect(c.first.mX, c.first.mY, int(c.first.mWidth), int(c.first.mHeight));
            g.SetClipRect(c.second.mX, c.second.mY, int(c.second.mWidth), int(c.second.mHeight));
        } else {
            g.ClipRect(c.first);
            g.ClipRect(c.second);
        }
        EXPECT_EQ(g.GetClipRect(), c.expected) << c.what;
    }
}

TEST_F(GraphicsStateTest, FillRectIsTranslatedCutAndTinted)
{
    Graphics g(&mDestination);
    g.Translate(2.7f, 3.2f);
    g.ClipRect(0, 0, 20, 20);
    g.SetColor(Color::FromRgb(200, 100, 50));
    g.MultiplyTint(Color::FromRgba(255, 255, 255, 128));
    // The clip ends at x 22, so the width of 30 shrinks to 10; the height of 5 fits above y 23.
    g.FillRect(10, 10, 30, 5);
    ASSERT_EQ(Calls().size(), 1u);
    // Clip (2.7, 3.2, 20, 20) truncates to (2, 3, 20, 20); the rectangle starts at (12, 13).
    EXPECT_EQ(Calls()[0].mRect, (IntRect{12, 13, 10, 5}));
    // The colour that reaches the destination is the set colour times the tint, and the tint is
    // stored premultiplied.
    EXPECT_EQ(Calls()[0].mColor, Color::Multiply(Color::FromRgb(200, 100, 50),
                                                 Color::ToPremultiplied(Color::FromRgba(255, 255, 255, 128))));
}

TEST_F(GraphicsStateTest, TintsMultiplyOnceSwitchedOn)
{
    Graphics g(&mDestination);
    const Color red = Color::FromRgb(255, 0, 0);
    // With no tint the colour passes through unchanged.
    EXPECT_EQ(g.GetEffectiveColor(red), red);
    g.MultiplyTint(Color::FromRgba(255, 255, 255, 128));
    g.MultiplyTint(Color::FromRgb(128, 128, 128));
    // Tints multiply into each other; the first is premultiplied because its alpha is 128.
    const Color tint = Color::Multiply(Color::ToPremultiplied(Color::FromRgba(255, 255, 255, 128)),
                                       Color::FromRgb(128, 128, 128));
    EXPECT_EQ(g.GetEffectiveColor(red), Color::Multiply(red, tint));
}

TEST_F(GraphicsStateTest, LinesAreCutToTheClip)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool kept;
        float ex1, ey1, ex2, ey2;
    };
    const FloatRect clip(10, 10, 20, 20);   // x and y from 10 up to 29
    // Ends at x 30 fall just past the last column, 29. A diagonal from (0, 0) enters the clip at
    // (10, 10).
    const Case cases[] = {
        {"inside", 12, 12, 20, 25, true, 12, 12, 20, 25},
        {"left of it", 0, 0, 9, 40, false, 0, 0, 0, 0},
        {"at the right edge", 30, 12, 40, 12, false, 0, 0, 0, 0},
        {"across horizontally", 0, 15, 40, 15, true, 10, 15, 29, 15},
        {"across vertically, reversed", 15, 40, 15, 0, true, 15, 10, 15, 29},
        {"diagonal from outside", 0, 0, 20, 20, true, 10, 10, 20, 20},
    };
    for (const Case& c : cases) {
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // ClipLine rewrites the end points in place and reports whether any part of the line is
        // left.
        ASSERT_EQ(Graphics::ClipLine(clip, x1, y1, x2, y2), c.kept) << c.what;
        if (!c.kept)
            continue;
        // Either order of the end points is a correct answer.
        if (x1 > x2 || (x1 == x2 && y1 > y2)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        EXPECT_FLOAT_EQ(x1, c.ex1) << c.what;
        EXPECT_FLOAT_EQ(y1, c.ey1) << c.what;
        EXPECT_FLOAT_EQ(x2, c.ex2) << c.what;
        EXPECT_FLOAT_EQ(y2, c.ey2) << c.what;
    }
}

TEST_F(GraphicsStateTest, DrawRectOfOnePixelDrawsFourLinesOnIt)
{
    Graphics g(&mDestination);
    // Every edge of a 1 by 1 rectangle collapses onto the single pixel (10, 10).
    g.DrawRect(10, 10, 1, 1);
    ASSERT_EQ(Calls().size(), 4u);
    for (const DestinationCall& call : Calls()) {
        EXPECT_EQ(call.mWhat, "DrawLine");
        EXPECT_EQ(call.mX, 10);
        EXPECT_EQ(call.mY, 10);
        EXPECT_EQ(call.mX2, 10);
        EXPECT_EQ(call.mY2, 10);
    }
}

TEST_F(GraphicsStateTest, ImagesAreDrawnWhiteUnlessColorized)
{
    Image* image = mImages.Make(8, 8);
    Graphics g(&mDestination);
    g.SetColor(Color::FromRgb(10, 20, 30));
    // Without colorizing, an image is drawn white whatever colour is set.
    g.DrawImage(image, 1, 2);
    g.SetColorizeImages(true);
    g.DrawImage(image, 1, 2);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].mColor, gColorWhite);
    EXPECT_EQ(Calls()[1].mColor, Color::FromRgb(10, 20, 30));
    EXPECT_EQ(Calls()[0].mWhat, "DrawImageClipped");
    EXPECT_EQ(Calls()[0].mClip, FloatRect(0, 0, 100, 80));
}

TEST_F(GraphicsStateTest, CelsCountAlongTheRows)
{
    // Cel 7 is row 7/3 = 2 and column 7%3 = 1, so its source is (10, 40). Cels 9 and -1 fall
    // outside the 9 cels, and the last call records nothing either.
    Image* image = mImages.Make(30, 60, 3, 3);   // cels of 10 x 20
    Graphics g(&mDestination);
    g.DrawImageCel(image, 0, 0, 7);
    g.DrawImageCel(image, 0, 0, 9);
    g.DrawImageCel(image, 0, 0, -1);
    g.DrawImageCel(image, 0, 0, 3, 0);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].mSource, FloatRect(10, 40, 10, 20));
}

TEST_F(GraphicsStateTest, PlainTransformsCentreTheImageOnTheirPosition)
{
    Image* image = mImages.Make(20, 10);
    Graphics g(&mDestination);
    g.Translate(100, 200);
    GraphicsTransform plain;
    plain.mCentreX = 5;
    plain.mCentreY = 6;
    g.DrawImageTransformed(image, plain, 1, 2);
    GraphicsTransform turned;
    turned.mPlain = false;
    g.DrawImageTransformed(image, turned, 1, 2);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].mWhat, "DrawImageClipped");
    // A plain transform centres the image on the position shifted by the transform's centre: 100 +
    // 1 + 5 - 20/2 = 96, and 200 + 2 + 6 - 10/2 = 203.
    EXPECT_EQ(Calls()[0].mX, 100 + 1 + 5 - 10);
    EXPECT_EQ(Calls()[0].mY, 200 + 2 + 6 - 5);
    EXPECT_EQ(Calls()[1].mWhat, "DrawImageMatrix");
    // A turned transform goes to DrawImageMatrix with only the translation plus the position: 101
    // and 202.
    EXPECT_EQ(Calls()[1].mX, 101);
    EXPECT_EQ(Calls()[1].mY, 202);
}

TEST_F(GraphicsStateTest, BatchedDrawsAreCutToTheClipOnRecording)
{
    struct Case {
        const char* what;
        float x, y;
        bool recorded;
        float expectedX, expectedY;
        FloatRect expectedSource;
    };
    // The clip covers x and y 10 to 49. At x 5 the first 5 columns are cut, which moves the draw
    // to x 10 and the source to x 5. At y 46 only rows 46 to 49 remain, 4 of the 8. At x 60
    // nothing is inside.
    const Case cases[] = {
        {"inside", 20, 20, true, 20, 20, {0, 0, 10, 8}},
        {"outside", 60, 20, false, 0, 0, {}},
        {"half inside on the left", 5, 20, true, 10, 20, {5, 0, 5, 8}},
        {"half inside at the bottom", 20, 46, true, 20, 46, {0, 0, 10, 4}},
    };
    Image* image = mImages.Make(10, 8);
    for (const Case& c : cases) {
        mDestination.mCalls.clear();
        {
            Graphics g(&mDestination);
            g.SetClipRect(10, 10, 40, 40);
            g.SetBatching(true, 0);
            g.DrawImage(image, int(c.x), int(c.y));
            // Batched draws are held until the context is destroyed at the end of this scope.
            EXPECT_TRUE(Calls().empty()) << c.what << ": held back until the flush";
        }
        if (!c.recorded) {
            EXPECT_TRUE(Calls().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(Calls().size(), 1u) << c.what;
        ASSERT_EQ(Calls()[0].mRecords.size(), 1u) << c.what;
        const ImageRecord& record = Calls()[0].mRecords[0];
        EXPECT_EQ(record.mX, c.expectedX) << c.what;
        EXPECT_EQ(record.mY, c.expectedY) << c.what;
        EXPECT_EQ(record.mSource, c.expectedSource) << c.what;
    }
}

TEST_F(GraphicsStateTest, BatchesGoOutByLayerModeAndImageNotCallOrder)
{
    Image* first = mImages.Make(4, 4);
    Image* second = mImages.Make(4, 4);
    // Groups of one mode go out in the order of the image keys.
    const bool firstIsLower = std::less<Image*>{}(first, second);
    Image* lower = firstIsLower ? first : second;
    Image* higher = firstIsLower ? second : first;
    {
        Graphics g(&mDestination);
        g.SetBatching(true, 1);
        g.DrawImage(lower, 0, 0);              // layer 1
        g.SetBatching(true, -1);
        g.SetDrawMode(kDrawModeAdditive);
        g.DrawImage(higher, 0, 0);             // layer 0, mode 1
        g.SetDrawMode(kDrawModeNormal);
        g.DrawImage(higher, 1, 1);             // layer 0, mode 0
        g.DrawImage(lower, 2, 2);              // layer 0, mode 0
        g.DrawImage(higher, 3, 3);             // layer 0, mode 0, same group as (1, 1)
        g.SetDrawMode(kDrawModeMultiply);
    }
    // Layer 0 goes out before layer 1. Within layer 0 normal mode goes before additive, and within
    // a mode the lower key goes first. So the order is lower at (2, 2), higher's two normal draws,
    // higher additive, then lower at (0, 0) from layer 1. The multiply mode set last has no draws
    // and sends nothing.
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].mImage, lower);
    EXPECT_EQ(Calls()[0].mState.mDrawMode, kDrawModeNormal);
    EXPECT_EQ(Calls()[1].mImage, higher);
    EXPECT_EQ(Calls()[1].mRecords.size(), 2u);
    EXPECT_EQ(Calls()[2].mImage, higher);
    EXPECT_EQ(Calls()[2].mState.mDrawMode, kDrawModeAdditive);
    EXPECT_EQ(Calls()[3].mImage, lower);
    EXPECT_EQ(Calls()[3].mRecords[0].mX, 0);
}

TEST_F(GraphicsStateTest, MatrixDrawsAreBatchedOnlyWhenTheyStayInsideTheClip)
{
    Image* image = mImages.Make(20, 20);
    Matrix4 turned;
    turned.RotateZ(float(std::numbers::pi / 4));   // corners reach 14.1 from the centre
    Graphics g(&mDestination);
    g.SetClipRect(0, 0, 50, 50);
    g.SetBatching(true, 0);
    g.DrawImage(image, 0, 0);
    g.DrawImageMatrix(image, turned, FloatRect(0, 0, 20, 20), 25, 25);
    EXPECT_TRUE(Calls().empty()) << "inside the clip: recorded";

    // At x 12 the left corner reaches about -2.1, past the clip's left edge, so this draw is not
    // batched.
    g.DrawImageMatrix(image, turned, FloatRect(0, 0, 20, 20), 12, 25);
    ASSERT_EQ(Calls().size(), 2u) << "the pending batch goes first, then the draw itself";
    EXPECT_EQ(Calls()[0].mWhat, "DrawImageBatch");
    EXPECT_EQ(Calls()[0].mRecords.size(), 2u);
    // Plain and matrix draws are marked apart within one batch.
    EXPECT_TRUE(Calls()[0].mRecords[0].mPlain);
    EXPECT_FALSE(Calls()[0].mRecords[1].mPlain);
    EXPECT_EQ(Calls()[1].mWhat, "DrawImageMatrix");
    EXPECT_EQ(Calls()[1].mClip, FloatRect(0, 0, 50, 50));
}

TEST_F(GraphicsStateTest, BatchesAreSentWhenTheStateStopsBatching)
{
    Image* image = mImages.Make(4, 4);
    Graphics plain(&mDestination);
    Graphics g(&mDestination);
    g.SetBatching(true, 0);
    g.DrawImage(image, 0, 0);
    // Copying a state that does not batch sends the held draw.
    g.CopyState(plain);
    EXPECT_EQ(Calls().size(), 1u) << "copying a non-batching state";

    g.SetBatching(true, 0);
    g.DrawImage(image, 0, 0);
    // Setting the effect already in use leaves the batch held.
    g.SetShaderEffect(nullptr);
    EXPECT_EQ(Calls().size(), 1u) << "the same effect again changes nothing";
    g.SetBatching(false, 0);
    EXPECT_EQ(Calls().size(), 2u) << "switching batching off";
}

TEST_F(GraphicsStateTest, MaskedDrawsAreClippedAlikeBatchedOrNot)
{
    Image* image = mImages.Make(20, 10);
    Image* mask = mImages.Make(40, 40);
    for (const bool batched : {false, true}) {
        mDestination.mCalls.clear();
        {
            Graphics g(&mDestination);
            g.SetClipRect(10, 0, 50, 50);
            g.SetBatching(batched, 0);
            // The clip starts at x 10, so 10 of the image's 20 columns are cut. The mask source is
            // twice as wide as the image source, so 20 of its 40 columns go, leaving (20, 0, 20,
            // 20).
            g.DrawImageWithSecondImage(image, 0, 0, FloatRect(0, 0, 20, 10), mask, FloatRect(0, 0, 40, 20));
        }
        ASSERT_EQ(Calls().size(), 1u);
        if (batched) {
            ASSERT_EQ(Calls()[0].mMasked.size(), 1u);
            const MaskedRecord& record = Calls()[0].mMasked[0];
            EXPECT_EQ(record.mX, 10);
            EXPECT_EQ(record.mSource, FloatRect(10, 0, 10, 10));
            EXPECT_EQ(record.mSecondSource, FloatRect(20, 0, 20, 20)) << "cut in proportion";
        } else {
            EXPECT_EQ(Calls()[0].mWhat, "DrawImageWithSecondTextureClipped");
            EXPECT_EQ(Calls()[0].mClip, FloatRect(10, 0, 50, 50));
        }
    }
}

TEST_F(GraphicsStateTest, MatricesMultiplyAfterTheCurrentOne)
{
    Graphics g(&mDestination);
    Matrix4 move;
    move.Translate(10, 0, 0);
    Matrix4 scale;
    scale.Scale(2, 2, 1);
    g.MultiplyMatrix(move);
    g.MultiplyMatrix(scale);
    const Vector3 point = g.GetState().mDrawState.mMatrix.TransformPoint(Vector3{1, 1, 0});
    EXPECT_FLOAT_EQ(point.x, 22);   // moved first, then scaled
    EXPECT_FLOAT_EQ(point.y, 2);
    // The flag is set even though the draws so far carry no matrix of their own.
    EXPECT_TRUE(g.GetState().mDrawState.mHasMatrix);
}

TEST_F(GraphicsStateTest, LayerModeAddsUpAndEndsInNormalMode)
{
    // Without an image destination no layer image is made, but the modes behave the same.
    Graphics g(&mDestination);
    g.SetDrawMode(kDrawModeMultiply);
    // Layer mode forces additive, whatever mode was set before or is set during it.
    g.SetLayerMode(true);
    EXPECT_EQ(g.GetDrawMode(), kDrawModeAdditive);
    g.SetDrawMode(kDrawModeSubtractive);
    EXPECT_EQ(g.GetDrawMode(), kDrawModeAdditive);
    g.SetLayerMode(false);
    // Leaving layer mode gives normal mode, not the multiply mode set before it.
    EXPECT_EQ(g.GetDrawMode(), kDrawModeNormal);
    EXPECT_EQ(g.GetDestination(), &mDestination);
}

} // namespace
