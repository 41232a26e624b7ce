#pragma once

#include "app/Matrix4.h"

class ShaderEffectBase;

// Blend mode of every draw. Scripts name 1, 2, 3, 4 and 6 "additive",
// "multiply", "overlay", "subtractive" and "none".
enum DrawMode {
    kDrawModeNormal = 0,       // premultiplied source over the target
    kDrawModeAdditive = 1,
    kDrawModeMultiply = 2,
    kDrawModeOverlay = 3,      // keeps the blend factors of the draw before
    kDrawModeSubtractive = 4,
    kDrawModeStraightAlpha = 5,// source not premultiplied
    kDrawModeOpaque = 6,       // no blending
};

// The part of a drawing context handed with every draw to the renderer.
struct DrawState {
    int mDrawMode = kDrawModeNormal;
    bool mCull = false;
    ShaderEffectBase* mEffect = nullptr;
    bool mHasMatrix = false;
    Matrix4 mMatrix;   // meaningful only with mHasMatrix

    // Equal when everything that reaches the device is equal; the matrix
    // counts only when both carry one.
    bool SameAs(const DrawState& other) const
    {
        return mDrawMode == other.mDrawMode && mCull == other.mCull && mEffect == other.mEffect &&
               mHasMatrix == other.mHasMatrix && (!mHasMatrix || mMatrix == other.mMatrix);
    }
};
