/*
 * Builds and applies 4 x 4 row-major transforms in single precision. Translate, Scale and the
 * rotations each fill a fresh identity and hand it to ApplyAfter, which goes through Multiply to
 * put that transform in front of this matrix. The rotations snap their sines and cosines with
 * SnapNearUnit. Inverse works in double through Cofactor before narrowing back to float.
 */
#include "app/Matrix4.h"

#include <cstring>

namespace {

constexpr float kSnapDistance = 1e-5f;

bool IsNear(float value, float target)
{
    return FloatAbs(value - target) < kSnapDistance;
}

} // namespace

float SnapNearUnit(float value)
{
    // Either zero is returned as it is, because -0.0 would otherwise become +0.0 below, and
    // operator== compares bits.
    if (value == 0.0f)
        return value;
    if (IsNear(value, 0.0f))
        value = 0.0f;
    if (IsNear(value, 1.0f))
        value = 1.0f;
    if (IsNear(value, -1.0f))
        value = -1.0f;
    return value;
}

void Matrix4::SetIdentity()
{
    for (int i = 0; i < 16; ++i)
        mElements[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool Matrix4::operator==(const Matrix4& other) const
{
    return std::memcmp(mElements, other.mElements, sizeof(mElements)) == 0;
}

void Matrix4::Multiply(Matrix4& result, const Matrix4& a, const Matrix4& b)
{
    // The product is built in a local, so result may be a or b without reading half-written
    // elements.
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, column);
            product.mElements[4 * row + column] = sum;
        }
    }
    result = product;
}

void Matrix4::ApplyAfter(const Matrix4& transform)
{
    // Order matters: transform * this makes the new transform act on points after the existing
    // ones.
    Multiply(*this, transform, *this);
}

void Matrix4::Translate(float x, float y, float z)
{
    Matrix4 translation;
    translation.mElements[3] = x;
    translation.mElements[7] = y;
    translation.mElements[11] = z;
    ApplyAfter(translation);
}

void Matrix4::Scale(float x, float y, float z)
{
    Matrix4 scale;
    scale.mElements[0] = x;
    scale.mElements[5] = y;
    scale.mElements[10] = z;
    ApplyAfter(scale);
}

void Matrix4::RotateZ(float radians)
{
    // For pi/2 the cosine comes out a tiny non-zero and snaps to 0, and the sine is 1, so elements
    // 1 and 4 become 1 and -1.
    float c = SnapNearUnit(FloatCos(radians));
    float s = SnapNearUnit(FloatSin(radians));
    Matrix4 rotation;
    rotation.mElements[0] = c;
    rotation.mElements[1] = s;
    rotation.mElements[4] = -s;
    rotation.mElements[5] = c;
    ApplyAfter(rotation);
}

void Matrix4::RotateAxis(float radians, float axisX, float axisY, float axisZ)
{
    float lengthSquared = axisX * axisX + axisY * axisY + axisZ * axisZ;
    if (lengthSquared == 0.0f)
        return;
    // A unit axis skips the square root, and any other length is scaled to unit, so (0, 0, 2)
    // becomes (0, 0, 1).
    if (lengthSquared != 1.0f) {
        float inverseLength = 1.0f / FloatSqrt(lengthSquared);
        axisX *= inverseLength;
        axisY *= inverseLength;
        axisZ *= inverseLength;
    }

    float c = SnapNearUnit(FloatCos(radians));
    float s = SnapNearUnit(FloatSin(radians));
    // For the axis (0, 0, 1), tx and ty are 0, so element 10 is t + c = 1 and the rest reduce to
    // the RotateZ pattern.
    float t = 1.0f - c;
    const double tx = t * axisX, ty = t * axisY, tz = t * axisZ;
    const double sx = s * axisX, sy = s * axisY, sz = s * axisZ;
    auto element = [](double value) { return static_cast<float>(value); };
    auto snapped = [](double value) { return SnapNearUnit(static_cast<float>(value)); };

    Matrix4 rotation;
    // Elements 0, 1, 4 and 5 are only narrowed, while 2, 6, 8, 9 and 10 are also snapped; the last
    // row and column stay as the identity left them.
    rotation.mElements[0] = element(tx * axisX + c);
    rotation.mElements[1] = element(tx * axisY + sz);
    rotation.mElements[2] = snapped(tx * axisZ - sy);
    rotation.mElements[4] = element(tx * axisY - sz);
    rotation.mElements[5] = element(ty * axisY + c);
    rotation.mElements[6] = snapped(ty * axisZ + sx);
    rotation.mElements[8] = snapped(tx * axisZ + sy);
    rotation.mElements[9] = snapped(ty * axisZ - sx);
    rotation.mElements[10] = snapped(tz * axisZ + c);
    ApplyAfter(rotation);
}

void Matrix4::RotateAxisDegrees(float degrees, float axisX, float axisY, float axisZ)
{
    const double radiansPerDegree = 3.1415927410125732 / 180.0;
    RotateAxis(static_cast<float>(degrees * radiansPerDegree), axisX, axisY, axisZ);
}

double Matrix4::Cofactor(int row, int column) const
{
    // The 3 x 3 minor left when the row and column are struck out.
    double minor[3][3];
    for (int r = 0, mr = 0; r < 4; ++r) {
        if (r == row)
            continue;
        for (int c = 0, mc = 0; c < 4; ++c) {
            if (c != column)
                minor[mr][mc++] = At(r, c);
        }
        ++mr;
    }
    double determinant = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1])
                       - minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0])
                       + minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
    // The sign follows row + column, so cofactor (0, 1) is the negated minor.
    return ((row + column) % 2 == 0) ? determinant : -determinant;
}

Matrix4& Matrix4::Inverse(Matrix4& result) const
{
    double cofactors[4][4];
    double expansion = 0.0;
    // Every cofactor is kept: row 0 gives the determinant, and all sixteen form the adjugate.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            cofactors[row][column] = Cofactor(row, column);
    }
    for (int column = 0; column < 4; ++column)
        expansion += At(0, column) * cofactors[0][column];

    const float determinant = static_cast<float>(expansion);
    // A determinant that narrows to 0 in float counts as singular, and result is returned as it
    // was.
    if (determinant == 0.0f)
        return result;
    // The inverse is the adjugate (transposed cofactors) over the determinant.
    // Adding +0 turns the -0 that signs produce into 0, so that inverses
    // compare equal to matrices built directly.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result.mElements[4 * row + column] = static_cast<float>(cofactors[column][row] / determinant) + 0.0f;
    }
    return result;
}

Vector3 Matrix4::TransformPoint(const Vector3& point) const
{
    const float* e = mElements;
    return {
        e[0] * point.x + e[1] * point.y + e[2] * point.z + e[3],
        e[4] * point.x + e[5] * point.y + e[6] * point.z + e[7],
        e[8] * point.x + e[9] * point.y + e[10] * point.z + e[11],
    };
}

Vector4 Matrix4::TransformVector4(const Vector4& vector) const
{
    const float in[4] = {vector.x, vector.y, vector.z, vector.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = 0.0f;
        for (int k = 0; k < 4; ++k)
            out[row] += At(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}
