#pragma once

#include "app/Matrix4.h"

// What the drawing context reads of an animated widget's transform. The
// animation layer owns the transform itself and hands this view down, so the
// framework never depends on the layer above it.
struct GraphicsTransform {
    // Only moves the image: no rotation, no scale, no matrix of its own.
    bool mPlain = true;
    // Where a plain transform centres the image: position plus centre offset.
    float mCentreX = 0;
    float mCentreY = 0;
    // The whole transform; used when not plain and by mesh draws.
    Matrix4 mMatrix;
};
