#pragma once

// Single-precision helpers: each computes in double precision and rounds the
// result to float, so results do not depend on the float library in use.

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vector3&) const = default;
};

float FloatAbs(float value);
float FloatSqrt(float value);
float FloatLog(float value);
float FloatPow(float base, float exponent);
float FloatCos(float radians);
float FloatSin(float radians);

inline float Abs(float value) { return FloatAbs(value); }
inline float Sqrt(float value) { return FloatSqrt(value); }

// The vector divided by its length; a vector of length 0 comes back unchanged.
Vector3 NormalizeVector3(const Vector3& vector);
