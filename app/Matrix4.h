#pragma once

#include "app/FloatMath.h"

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Vector4&) const = default;
};

// Values within 1e-5 of 0, 1 or -1 become exactly that value, so that sines
// and cosines of right angles give exact permutation matrices.
float SnapNearUnit(float value);

// A 4 x 4 transform, row-major (element 4r + c is row r, column c). Points are
// column vectors multiplied from the right, so the translation sits in
// elements 3, 7 and 11. Translate, Scale and the rotations multiply from the
// left: each applies after the transforms already in the matrix.
class Matrix4 {
public:
    Matrix4() { SetIdentity(); }

    void SetIdentity();

    // Bitwise comparison: 0.0 and -0.0 differ.
    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }

    // result = a * b; the result may be either operand.
    static void Multiply(Matrix4& result, const Matrix4& a, const Matrix4& b);

    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);
    void RotateZ(float radians);
    // Rotation about an axis of any non-zero length; a zero axis names no
    // rotation and leaves the matrix as it is.
    void RotateAxis(float radians, float axisX, float axisY, float axisZ);
    void RotateAxisDegrees(float degrees, float axisX, float axisY, float axisZ);

    // Writes the inverse into result and returns it; a singular matrix leaves
    // result untouched.
    Matrix4& Inverse(Matrix4& result) const;

    // The point (x, y, z, 1) transformed, without division by w.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector4 TransformVector4(const Vector4& vector) const;

    float mElements[16];

private:
    float At(int row, int column) const { return mElements[4 * row + column]; }
    // Replaces this matrix by transform * this.
    void ApplyAfter(const Matrix4& transform);
    double Cofactor(int row, int column) const;
};
