/*
 * Tests `WidgetTransform`, which has two forms. In the simple form, position, scale, angle and
 * offset fields build a matrix that is cached until `mDirty` is set, and `ForDrawing` gives a
 * plain view when nothing is scaled or rotated. The operations `Scale`, `Translate` and
 * `RotateAxisDegrees` apply in the order they are called; all of them switch to matrix mode except
 * a scale that only mirrors x or has no negative factor. `Reset` returns to the identity and keeps
 * matrix mode only when it was forced.
 */
#include "animation/WidgetTransform.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Maps the point (x, y, 0) through the transform's current matrix.
Vector3 Place(WidgetTransform& transform, float x, float y)
{
    return transform.GetMatrix().TransformPoint(Vector3{x, y, 0});
}

TEST(WidgetTransformTest, StartsAsAPlainIdentity)
{
    WidgetTransform transform;
    EXPECT_EQ(transform.GetMatrix(), Matrix4());
    const GraphicsTransform view = transform.ForDrawing();
    EXPECT_TRUE(view.mPlain);
    EXPECT_EQ(view.mCentreX, 0);
    EXPECT_EQ(view.mCentreY, 0);
}

TEST(WidgetTransformTest, MatrixIsBuiltFromTheSimpleFields)
{
    struct Case {
        const char* what;
        bool scaled, rotated;
        float angle;
        float offsetX;
        float pointX, pointY;
        float expectedX, expectedY;
    };
    // Position (10, 20), scale (2, 3) where scaled.
    const Case cases[] = {
        {"moved", false, false, 0, 0, 1, 1, 11, 21},
        {"scaled, then moved", true, false, 0, 0, 1, 1, 12, 23},
        {"scale wins over rotation", true, true, 1, 0, 1, 1, 12, 23},
        {"moved, then turned a quarter about the origin", false, true, float(std::numbers::pi / 2), 0, 0, 0, 20, -10},
        {"offset after everything", true, false, 0, 5, 1, 1, 17, 23},
    };
    for (const Case& c : cases) {
        WidgetTransform transform;
        transform.mTranslateX = 10;
        transform.mTranslateY = 20;
        transform.mScaleX = 2;
        transform.mScaleY = 3;
        transform.mScaled = c.scaled;
        transform.mRotated = c.rotated;
        transform.mAngle = c.angle;
        transform.mOffsetX = c.offsetX;
        const Vector3 placed = Place(transform, c.pointX, c.pointY);
        EXPECT_FLOAT_EQ(placed.x, c.expectedX) << c.what;
        EXPECT_FLOAT_EQ(placed.y, c.expectedY) << c.what;
        // The drawing view is plain only when neither flag is set.
        EXPECT_EQ(transform.ForDrawing().mPlain, !c.scaled && !c.rotated) << c.what;
    }
}

TEST(WidgetTransformTest, MatrixIsRebuiltOnlyWhenDirty)
{
    WidgetTransform transform;
    transform.mTranslateX = 4;
    EXPECT_FLOAT_EQ(Place(transform, 0, 0).x, 4);
    transform.mTranslateX = 9;
    // Writing a field does not mark the matrix dirty. The cached matrix from the first call is
    // still used until `mDirty` is set by hand.
    EXPECT_FLOAT_EQ(Place(transform, 0, 0).x, 4) << "not marked dirty: the built matrix stands";
    transform.mDirty = true;
    EXPECT_FLOAT_EQ(Place(transform, 0, 0).x, 9);
}

TEST(WidgetTransformTest, PlainViewCentresOnPositionPlusOffset)
{
    WidgetTransform transform;
    transform.mTranslateX = 10;
    transform.mTranslateY = 20;
    transform.mOffsetX = 1;
    transform.mOffsetY = -2;
    const GraphicsTransform view = transform.ForDrawing();
    EXPECT_TRUE(view.mPlain);
    // The plain view's centre is the position plus the offset: (10 + 1, 20 - 2).
    EXPECT_EQ(view.mCentreX, 11);
    EXPECT_EQ(view.mCentreY, 18);
    transform.mMatrixMode = true;
    // Matrix mode alone makes the view non-plain, even though no scale or rotation is set.
    EXPECT_FALSE(transform.ForDrawing().mPlain);
}

} // namespace

namespace {

Vector3 Mapped(WidgetTransform& transform, float x, float y)
{
    return transform.GetMatrix().TransformPoint(Vector3{x, y, 0});
}

TEST(WidgetTransformOperationsTest, MirroringInXStaysSimpleOtherNegativeScalesUseTheMatrix)
{
    struct Case {
        float sx, sy;
        bool matrixMode;
    };
    // Each row gives the scale factors and whether they force matrix mode: only the x-only mirror
    // and the positive scale stay in the simple form. In both forms, (3, 5) maps to (3·sx, 5·sy).
    const Case cases[] = {{-1, 1, false}, {2, 3, false}, {-2, 1, true}, {1, -1, true}};
    for (const Case& c : cases) {
        WidgetTransform transform;
        transform.Scale(c.sx, c.sy);
        EXPECT_EQ(transform.mMatrixMode, c.matrixMode) << c.sx << ", " << c.sy;
        const Vector3 p = Mapped(transform, 3, 5);
        EXPECT_FLOAT_EQ(p.x, 3 * c.sx) << c.sx << ", " << c.sy;
        EXPECT_FLOAT_EQ(p.y, 5 * c.sy) << c.sx << ", " << c.sy;
    }
}

TEST(WidgetTransformOperationsTest, OperationsApplyInTheOrderTheyAreMade)
{
    WidgetTransform transform;
    transform.Translate(10, 0, 0);
    transform.Scale(2, 2);
    EXPECT_TRUE(transform.mMatrixMode);
    // Moved first, then scaled: (1 + 10) x 2.
    EXPECT_FLOAT_EQ(Mapped(transform, 1, 0).x, 22);

    WidgetTransform scaledFirst;
    scaledFirst.Scale(2, 2);
    scaledFirst.Translate(10, 0, 0);
    // Scaled first, then moved: 1 x 2 + 10 = 12.
    EXPECT_FLOAT_EQ(Mapped(scaledFirst, 1, 0).x, 12);

    WidgetTransform turned;
    turned.Translate(-5, 0, 0);
    // Moving (7, 0) by -5 gives (2, 0), the half turn gives (-2, 0), and moving by +5 gives (3,
    // 0). The 1e-5 tolerance covers rounding in the 180-degree rotation.
    turned.RotateAxisDegrees(180, 0, 0, 1);
    turned.Translate(5, 0, 0);
    // A half turn about (5, 0) takes (7, 0) to (3, 0).
    EXPECT_NEAR(Mapped(turned, 7, 0).x, 3, 1e-5);
    EXPECT_NEAR(Mapped(turned, 7, 0).y, 0, 1e-5);
}

TEST(WidgetTransformOperationsTest, ResetReturnsToTheSimpleFormUnlessMatrixModeWasForced)
{
    WidgetTransform transform;
    transform.Translate(4, 0, 0);
    transform.Reset();
    EXPECT_FALSE(transform.mMatrixMode);
    EXPECT_EQ(transform.GetMatrix(), Matrix4());

    // Setting element 1 to 0.5 makes x take half of y, so (0, 2) lands at x 1.
    transform.ForceMatrixMode().mMatrix.mElements[1] = 0.5f;
    EXPECT_FLOAT_EQ(Mapped(transform, 0, 2).x, 1);
    transform.Reset();
    EXPECT_TRUE(transform.mMatrixMode);
    EXPECT_EQ(transform.GetMatrix(), Matrix4()) << "the reset matrix is the identity";
    transform.Scale(-1, 1);
    EXPECT_FLOAT_EQ(Mapped(transform, 3, 0).x, -3) << "multiplied into the matrix";
    // After `Reset` the forced matrix mode stays. The mirror is multiplied into the matrix, and
    // the simple `mScaled` flag is never set.
    EXPECT_FALSE(transform.mScaled);
}

} // namespace
