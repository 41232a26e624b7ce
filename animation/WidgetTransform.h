#pragma once

#include "app/Matrix4.h"
#include "graphics/GraphicsTransform.h"

// The 2D transform of an animated widget. The simple form (translation,
// scale or rotation, then an offset) is kept as fields and turned into the
// matrix only when read; in matrix mode the matrix itself is the transform
// and every further operation is multiplied into it. A pure scale stays in
// the simple form, which is the common case and skips the matrix products.
struct WidgetTransform {
    WidgetTransform() { Reset(); }

    // Back to the simple identity; straight into matrix mode once
    // ForceMatrixMode was called.
    void Reset();
    void EnterMatrixMode();
    // Sets matrix mode for good, so the caller can write matrix elements.
    WidgetTransform& ForceMatrixMode();

    // Each applies after what the transform already does.
    void Scale(float sx, float sy);
    void Translate(float x, float y, float z);
    void RotateAxisDegrees(float degrees, float axisX, float axisY, float axisZ);

    // Rebuilds the matrix from the simple fields first when they changed.
    const Matrix4& GetMatrix();
    // The view the drawing context draws through.
    GraphicsTransform ForDrawing();

    Matrix4 mMatrix;
    bool mDirty = true;
    bool mMatrixMode = false;
    bool mAlwaysMatrix = false;
    bool mRotated = false;
    bool mScaled = false;
    float mTranslateX = 0;
    float mTranslateY = 0;
    // A translation applied after everything else: the centre offset.
    float mOffsetX = 0;
    float mOffsetY = 0;
    float mScaleX = 1;
    float mScaleY = 1;
    float mAngle = 0;   // radians, about z

private:
    void RebuildMatrix();
};
