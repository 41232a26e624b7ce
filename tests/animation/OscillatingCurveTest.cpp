/*
 * Checks the periodic curves by their values: the sine and zigzag waves at sample times within one
 * period and before 0, and the Perlin noise for seeding, bounds, smoothness, zeros at whole
 * numbers and a 256-unit period. The noise is built by InitPerlinNoise from the generator state
 * that SeedRandom sets, so each noise test seeds and then initialises before sampling.
 */
#include "animation/OscillatingCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/PerlinNoise.h"
#include "app/MersenneRandom.h"

namespace {

TEST(OscillatingCurveTest, WavesAlongOnePeriod)
{
    struct Case {
        double t;
        float sine;
        float zigZag;
    };
    // Both waves have period 1 and reach their peak of 1 at a quarter period. The sine at 0.1 is
    // sin(36 degrees) = 0.5878, and the zigzag rises 4 per unit, so it is 0.4 there.
    const Case cases[] = {
        {0.0, 0.0f, 0.0f},   {0.1, 0.58778524f, 0.4f}, {0.25, 1.0f, 1.0f},   {0.5, 0.0f, 0.0f},
        {0.75, -1.0f, -1.0f}, {0.9, -0.58778524f, -0.4f}, {3.25, 1.0f, 1.0f},
        // Before time 0 the waves run on as they would after it.
        {-0.1, -0.58778524f, -0.4f}, {-0.5, 0.0f, 0.0f}, {-0.9, 0.58778524f, 0.4f}, {-1.75, 1.0f, 1.0f},
    };
    SineWave sine;
    ZigZagWave zigZag;
    for (const Case& c : cases) {
        EXPECT_NEAR(sine.Evaluate(c.t), c.sine, 1e-5f) << c.t;
        EXPECT_NEAR(zigZag.Evaluate(c.t), c.zigZag, 1e-5f) << c.t;
    }
}

class PerlinNoiseTest : public testing::Test {
protected:
    // Samples from -300 to 300 at a step of 0.37, so most points fall between whole numbers.
    static std::vector<float> Sample()
    {
        std::vector<float> values;
        for (double t = -300.0; t < 300.0; t += 0.37)
            values.push_back(PerlinNoise1(t));
        return values;
    }
};

TEST_F(PerlinNoiseTest, TheSameGeneratorStateGivesTheSameNoise)
{
    SeedRandom(77);
    InitPerlinNoise();
    const std::vector<float> first = Sample();
    SeedRandom(78);
    InitPerlinNoise();
    const std::vector<float> other = Sample();
    SeedRandom(77);
    InitPerlinNoise();
    EXPECT_EQ(Sample(), first);
    // A different seed must change at least one sample.
    EXPECT_NE(other, first);
}

TEST_F(PerlinNoiseTest, SmoothWithinHalfAUnitAndZeroAtWholeNumbers)
{
    SeedRandom(5);
    InitPerlinNoise();
    float largest = 0.0f;
    for (double t = -600.0; t < 600.0; t += 0.01) {
        const float value = PerlinNoise1(t);
        ASSERT_LE(std::fabs(value), 0.5f) << t;
        // Smooth: with gradients within -1..1 the slope stays below 2.5.
        ASSERT_LE(std::fabs(PerlinNoise1(t + 0.001) - value), 0.0025f) << t;
        largest = std::max(largest, std::fabs(value));
    }
    // The noise must not be flat: some sample must exceed 0.1.
    EXPECT_GT(largest, 0.1f);
    for (int whole = -520; whole <= 520; ++whole)
        ASSERT_EQ(PerlinNoise1(whole), 0.0f) << whole;
    // It repeats every 256 units, also across 0.
    EXPECT_FLOAT_EQ(PerlinNoise1(-0.3), PerlinNoise1(255.7));
    EXPECT_FLOAT_EQ(PerlinNoise1(1.4), PerlinNoise1(257.4));
    // Non-finite input gives 0.
    EXPECT_EQ(PerlinNoise1(INFINITY), 0.0f);
    EXPECT_EQ(PerlinNoise1(NAN), 0.0f);
}

TEST_F(PerlinNoiseTest, TheNoiseWaveIsTheNoise)
{
    SeedRandom(9);
    InitPerlinNoise();
    NoiseWave wave;
    for (double t : {-3.3, 0.5, 17.25})
        EXPECT_EQ(wave.Evaluate(t), PerlinNoise1(t));
}

} // namespace
