/*
 * Thin float wrappers over the double-precision <cmath> functions, plus vector normalization built
 * on FloatSqrt.
 */
#include "app/FloatMath.h"

#include <cmath>

float FloatAbs(float value)
{
    return static_cast<float>(std::fabs(static_cast<double>(value)));
}

float FloatSqrt(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

float FloatLog(float value)
{
    return static_cast<float>(std::log(static_cast<double>(value)));
}

float FloatPow(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float FloatCos(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float FloatSin(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

Vector3 NormalizeVector3(const Vector3& vector)
{
    float length = FloatSqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    // An exact zero length is returned as it is rather than divided by. Very short non-zero
    // vectors are still divided.
    if (length == 0.0f)
        return vector;
    return {vector.x / length, vector.y / length, vector.z / length};
}
