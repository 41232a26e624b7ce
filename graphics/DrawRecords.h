#pragma once

#include "app/Matrix4.h"
#include "graphics/Color.h"
#include "graphics/Geometry.h"

#include <cstdint>

// One queued draw of an image, collected to be drawn with others of the same
// image in one pass.
struct ImageRecord {
    bool mPlain = true;    // false: drawn through mMatrix, centred on the origin
    float mX = 0;
    float mY = 0;
    FloatRect mSource;
    Color mColor;
    Matrix4 mMatrix;
};

// One queued draw of an image masked by a second, single-tile image.
struct MaskedRecord {
    float mX = 0;
    float mY = 0;
    FloatRect mSource;
    FloatRect mSecondSource;
    Color mColor;
};

// A corner of a textured triangle: u, v run from 0 to 1 over the whole image;
// a colour of 0 takes the colour of the draw.
struct TriVertex {
    float mX = 0;
    float mY = 0;
    float mU = 0;
    float mV = 0;
    uint32_t mColor = 0;
};

struct TriangleRecord {
    TriVertex mVertices[3];
};
