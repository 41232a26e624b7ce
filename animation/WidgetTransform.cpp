/*
 * Keeps a widget's transform in one of two forms. Either it is separate translation, scale and
 * angle fields rebuilt lazily into a matrix, or, once matrix mode begins, it is the matrix alone.
 * A scale stays in field form when it can. Translation and axis rotation always enter matrix mode,
 * which first folds the fields into the matrix so later products build on them.
 */
#include "animation/WidgetTransform.h"

const Matrix4& WidgetTransform::GetMatrix()
{
    RebuildMatrix();
    return mMatrix;
}

void WidgetTransform::RebuildMatrix()
{
    // Without a change marked by mDirty the matrix is returned as it is, including any products
    // multiplied in during matrix mode.
    if (!mDirty)
        return;
    mDirty = false;
    mMatrix.SetIdentity();
    mMatrix.mElements[3] = mTranslateX;
    mMatrix.mElements[7] = mTranslateY;
    // Scale and rotation are exclusive here: when both flags are set, only the scale is built.
    if (mScaled) {
        mMatrix.mElements[0] = mScaleX;
        mMatrix.mElements[5] = mScaleY;
    } else if (mRotated) {
        mMatrix.RotateZ(mAngle);
    }
    // The offset is applied after the scale or rotation, as the last step.
    if (mOffsetX != 0 || mOffsetY != 0)
        mMatrix.Translate(mOffsetX, mOffsetY, 0);
}

GraphicsTransform WidgetTransform::ForDrawing()
{
    GraphicsTransform view;
    // The view is plain only for a pure translation: no rotation, no scale and no matrix mode.
    view.mPlain = !mRotated && !mScaled && !mMatrixMode;
    view.mCentreX = mTranslateX + mOffsetX;
    view.mCentreY = mTranslateY + mOffsetY;
    view.mMatrix = GetMatrix();
    return view;
}

void WidgetTransform::Reset()
{
    mTranslateX = 0;
    mTranslateY = 0;
    mOffsetX = 0;
    mOffsetY = 0;
    mScaleX = 1;
    mScaleY = 1;
    mAngle = 0;
    mDirty = true;
    mMatrixMode = false;
    mRotated = false;
    mScaled = false;
    if (mAlwaysMatrix)
        EnterMatrixMode();
}

void WidgetTransform::EnterMatrixMode()
{
    if (mMatrixMode)
        return;
    mMatrixMode = true;
    // Rebuilding here folds the current fields into the matrix before any product is multiplied
    // onto it.
    RebuildMatrix();
}

WidgetTransform& WidgetTransform::ForceMatrixMode()
{
    mAlwaysMatrix = true;
    EnterMatrixMode();
    return *this;
}

void WidgetTransform::Scale(float sx, float sy)
{
    // A mirror in x (exactly -1) still fits the simple form; any other
    // negative scale goes through the matrix.
    const float newScaleX = sx * mScaleX;
    // With a translation already present, a later scale would have to scale that translation too,
    // which the fields cannot express. Example: (-1, 1) on an unscaled transform stays simple with
    // mScaleX = -1, while a following (2, 1) gives -2 and enters matrix mode.
    const bool staysSimple = !mMatrixMode && !mRotated && mTranslateX == 0 && mTranslateY == 0 &&
                             (newScaleX >= 0 || newScaleX == -1.0f) && sy >= 0;
    if (staysSimple) {
        mScaleX = newScaleX;
        mScaleY *= sy;
        mDirty = true;
        mScaled = true;
        return;
    }
    EnterMatrixMode();
    // This product applies to the matrix that EnterMatrixMode has just brought up to date.
    mMatrix.Scale(sx, sy, 1);
}

void WidgetTransform::Translate(float x, float y, float z)
{
    EnterMatrixMode();
    mMatrix.Translate(x, y, z);
}

void WidgetTransform::RotateAxisDegrees(float degrees, float axisX, float axisY, float axisZ)
{
    EnterMatrixMode();
    mMatrix.RotateAxisDegrees(degrees, axisX, axisY, axisZ);
}
