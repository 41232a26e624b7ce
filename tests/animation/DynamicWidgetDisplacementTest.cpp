/*
 * Checks how a DynamicWidget's bob waves, sway and drift combine into GetDisplacement, the offset
 * added to the widget's place when it is drawn. Each test drives the widget with the fixture's
 * Step and then reads its fields directly. The assertions therefore pin both the visible position
 * and the timing state behind it, such as a wave's mTime, mSwayTime and mDriftRate.
 */
#include "tests/animation/AnimatedWidgetFixture.h"

#include <cmath>
#include <numbers>

#include "app/MersenneRandom.h"

namespace {

class DynamicWidgetDisplacementTest : public AnimatedWidgetTest {
protected:
    // Where the widget shows: its place moved by its displacement.
    FloatPoint Shown() const
    {
        // The displacement is not stored in mX and mY; it is added on top of them only for
        // display.
        const FloatPoint d = mWidget.GetDisplacement();
        return FloatPoint{mWidget.mX + d.mX, mWidget.mY + d.mY};
    }

    DynamicWidget mWidget{100, 50, mImages.Make(20, 20), 1};
};

TEST_F(DynamicWidgetDisplacementTest, ABobStartedOrStoppedInPlaceKeepsTheWidgetWhereItShows)
{
    SeedRandom(3);
    // A wave started in place gives a nonzero displacement, yet the shown y stays at 50, so the
    // widget's own place must absorb the offset.
    mWidget.AddBobWave(0, 10, 40, 1, 0, true, -1);
    ASSERT_EQ(mWidget.mBobWaves.size(), 1u);
    EXPECT_NE(mWidget.GetDisplacement().mY, 0.0f);
    EXPECT_NEAR(Shown().mY, 50, 1e-4f);
    Step(mWidget, 7);
    const float shownBefore = Shown().mY;
    // A negative index with no amplitude takes every wave away.
    mWidget.AddBobWave(0, 0, 0, 0, 0, true, -1);
    EXPECT_TRUE(mWidget.mBobWaves.empty());
    EXPECT_NEAR(Shown().mY, shownBefore, 1e-4f);
}

TEST_F(DynamicWidgetDisplacementTest, ABobKeepsItsPhaseWhenItsPeriodChangesInPlace)
{
    mWidget.AddBobWave(5, 0, 100, 0, 0, false, 2);
    ASSERT_EQ(mWidget.mBobWaves.size(), 3u);
    Step(mWidget, 50);
    // The phase is time over period-over-pi; with same-pos set, doubling the period must leave
    // this ratio unchanged.
    const float phase = mWidget.mBobWaves[2].mTime / mWidget.mBobWaves[2].mPeriodOverPi;
    mWidget.AddBobWave(5, 0, 200, 0, 0, true, 2);
    EXPECT_FLOAT_EQ(mWidget.mBobWaves[2].mTime / mWidget.mBobWaves[2].mPeriodOverPi, phase);
    // Without same-pos a new period starts from the beginning.
    mWidget.AddBobWave(5, 0, 100, 0, 0, false, 2);
    EXPECT_EQ(mWidget.mBobWaves[2].mTime, 0.0f);
    // At a given time, over pi.
    mWidget.AddBobWave(5, 0, 100, 2, 30, false, 2);
    // A start time of 30 is stored over pi, about 9.549.
    EXPECT_FLOAT_EQ(mWidget.mBobWaves[2].mTime, 30 / std::numbers::pi_v<float>);
}

TEST_F(DynamicWidgetDisplacementTest, ASwayStartsAtRandomOnlyWhenAskedAndStopsInPlace)
{
    mWidget.Sway(6, 4, 0, false, false);
    EXPECT_EQ(mWidget.mSwayTime, 0.0f);
    // A period of 100 is stored over pi, about 31.83, and a non-random sway starts at time 0.
    EXPECT_FLOAT_EQ(mWidget.mSwayPeriod, 100 / std::numbers::pi_v<float>);
    Step(mWidget, 30);
    // The bounce is never below the base.
    EXPECT_GE(mWidget.GetDisplacement().mY, 0.0f);
    const FloatPoint shown = Shown();
    mWidget.Sway(0, 0, 0, false, true);
    EXPECT_NEAR(Shown().mX, shown.mX, 1e-4f);
    EXPECT_NEAR(Shown().mY, shown.mY, 1e-4f);
    mWidget.Sway(6, 4, 50, true, false);
    EXPECT_GE(mWidget.mSwayTime, 0.0f);
    // A random start falls somewhere within one full cycle, [0, 2 pi times the stored period).
    EXPECT_LT(mWidget.mSwayTime, 2 * std::numbers::pi_v<float> * mWidget.mSwayPeriod);
}

TEST_F(DynamicWidgetDisplacementTest, ADriftWithoutRandomnessSetsOffFromTheWidgetsPlace)
{
    mWidget.Drift(8, -8, 0, false);
    // Without randomness the phase is a whole number, and at that phase the x displacement is 0.
    EXPECT_EQ(mWidget.mDriftPhase, std::floor(mWidget.mDriftPhase));
    EXPECT_EQ(mWidget.GetDisplacement().mX, 0.0f);
    EXPECT_DOUBLE_EQ(mWidget.mDriftRate, 0.01);
    Step(mWidget, 30);
    const FloatPoint d = mWidget.GetDisplacement();
    // Along the amplitude's direction only.
    EXPECT_FLOAT_EQ(d.mX, -d.mY);
    mWidget.Drift(8, 0, 50, true);
    EXPECT_DOUBLE_EQ(mWidget.mDriftRate, 1.0 / 50);
}

} // namespace
