#include "animation/OscillatingCurve.h"

#include <cmath>

#include "animation/PerlinNoise.h"

float SineWave::Evaluate(double t) const
{
    return static_cast<float>(std::sin(2.0 * 3.1415926 * t));
}

float ZigZagWave::Evaluate(double t) const
{
    // The phase within the period counts from the period's start also for
    // negative times, so the wave runs on unbroken through 0.
    const double u = 4.0 * (t - std::floor(t));
    if (u < 1.0)
        return static_cast<float>(u);
    if (u < 3.0)
        return static_cast<float>(2.0 - u);
    return static_cast<float>(u - 4.0);
}

float NoiseWave::Evaluate(double t) const
{
    return PerlinNoise1(t);
}
