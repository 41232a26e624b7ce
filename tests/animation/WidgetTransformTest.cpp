#include "animation/WidgetTransform.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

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
        EXPECT_EQ(transform.ForDrawing().mPlain, !c.scaled && !c.rotated) << c.what;
    }
}

TEST(WidgetTransformTest, MatrixIsRebuiltOnlyWhenDirty)
{
    WidgetTransform transform;
    transform.mTranslateX = 4;
    EXPECT_FLOAT_EQ(Place(transform, 0, 0).x, 4);
    transform.mTranslateX = 9;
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
    EXPECT_EQ(view.mCentreX, 11);
    EXPECT_EQ(view.mCentreY, 18);
    transform.mMatrixMode = true;
    EXPECT_FALSE(transform.ForDrawing().mPlain);
}

} // namespace
