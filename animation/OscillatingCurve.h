#pragma once

// A periodic shape over unbounded time, one period per unit of time.
class OscillatingCurve {
public:
    virtual ~OscillatingCurve() = default;
    virtual float Evaluate(double t) const = 0;
};

// From 0 up to 1, down to -1 and back to 0.
class SineWave : public OscillatingCurve {
public:
    float Evaluate(double t) const override;
};

// The sine wave's path in straight lines: 0, 1 at a quarter, 0 at a half, -1
// at three quarters.
class ZigZagWave : public OscillatingCurve {
public:
    float Evaluate(double t) const override;
};

// Smooth noise, 0 at every whole t; see PerlinNoise1.
class NoiseWave : public OscillatingCurve {
public:
    float Evaluate(double t) const override;
};
