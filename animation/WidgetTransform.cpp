#include "animation/WidgetTransform.h"

const Matrix4& WidgetTransform::GetMatrix()
{
    RebuildMatrix();
    return mMatrix;
}

void WidgetTransform::RebuildMatrix()
{
    if (!mDirty)
        return;
    mDirty = false;
    mMatrix.SetIdentity();
    mMatrix.mElements[3] = mTranslateX;
    mMatrix.mElements[7] = mTranslateY;
    if (mScaled) {
        mMatrix.mElements[0] = mScaleX;
        mMatrix.mElements[5] = mScaleY;
    } else if (mRotated) {
        mMatrix.RotateZ(mAngle);
    }
    if (mOffsetX != 0 || mOffsetY != 0)
        mMatrix.Translate(mOffsetX, mOffsetY, 0);
}

GraphicsTransform WidgetTransform::ForDrawing()
{
    GraphicsTransform view;
    view.mPlain = !mRotated && !mScaled && !mMatrixMode;
    view.mCentreX = mTranslateX + mOffsetX;
    view.mCentreY = mTranslateY + mOffsetY;
    view.mMatrix = GetMatrix();
    return view;
}
