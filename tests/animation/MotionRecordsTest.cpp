/*
 * Checks the motion records a DynamicWidget runs each step: named sine oscillations, eased tweens,
 * rate-based propels and the bob, sway and drift waves that feed its displacement. Each test steps
 * a widget through the fixture's Step and compares properties with values computed by hand. The
 * helpers build an oscillation with a SineWave and a single target, or a tween over a single
 * property range, both bound to the fixture's widget. Removing, replacing and clearing
 * oscillations by name is checked alongside how records end and how the transform and displacement
 * come out.
 */
#include "tests/animation/AnimatedWidgetFixture.h"

#include "animation/PerlinNoise.h"

#include <cmath>
#include <numbers>

namespace {

class MotionRecordsTest : public AnimatedWidgetTest {
protected:
    // Wraps one property and amplitude in a SineWave oscillation record on mWidget; the caller
    // still has to hand it to SetOscillation.
    std::unique_ptr<OscillationRecord> Oscillation(const std::string& name, float period, double time, float* property,
                                                   float amplitude)
    {
        auto record = std::make_unique<OscillationRecord>(&mWidget, name, period, time, std::make_unique<SineWave>(),
                                                          false);
        record->AddTarget(property, amplitude);
        return record;
    }

    std::unique_ptr<TweenRecord> Tween(std::unique_ptr<EasingCurve> curve, float duration, float* property, float from,
                                       float to)
    {
        return std::make_unique<TweenRecord>(std::move(curve), &mWidget, duration,
                                             std::vector<PropertyRange>{{property, from, to}}, false);
    }

    // A 10x10 image from the fixture's mImages.
    DynamicWidget mWidget{0, 0, mImages.Make(10, 10), 1};
};

TEST_F(MotionRecordsTest, ASineOscillationComesBackAfterItsPeriod)
{
    mWidget.SetOscillation(Oscillation("bob", 200, 0.25, &mWidget.mY, 8));
    // The checks fall at steps 1, 100 and 200: 99 steps later the value is the negative, and one
    // full period of 200 after the first check it is +8 again.
    Step(mWidget);
    EXPECT_NEAR(mWidget.mY, 8, 0.01);
    Step(mWidget, 99);
    EXPECT_NEAR(mWidget.mY, -8, 0.01);
    Step(mWidget, 100);
    EXPECT_NEAR(mWidget.mY, 8, 0.01);
}

TEST_F(MotionRecordsTest, AnOscillatingPropertyKeepsItsBaseUnderATween)
{
    // Both records last 40 steps, so the sine term is back at zero exactly when the linear 0 to
    // 100 tween ends.
    mWidget.SetOscillation(Oscillation("wave", 40, 0, &mWidget.mX, 5));
    mWidget.AddTween(Tween(std::make_unique<Linear>(), 40, &mWidget.mX, 0, 100));
    Step(mWidget, 40);
    // The tween's end plus the oscillation back at its start.
    EXPECT_NEAR(mWidget.mX, 100, 1e-3);
    // Removing the oscillation and stepping on must leave the tween's end value, not shift it by
    // whatever the wave added last.
    mWidget.RemoveOscillation("wave");
    Step(mWidget, 10);
    EXPECT_NEAR(mWidget.mX, 100, 1e-3);
}

TEST_F(MotionRecordsTest, UnnamedOscillationsAreNumberedAndANameReplacesItsRecord)
{
    float property = 0;
    const auto first = Oscillation("", 10, 0, &property, 1);
    const auto second = Oscillation("", 10, 0, &property, 1);
    // The number is read back from the first name, so the test holds whatever the counter had
    // reached before; only consecutive numbering is asserted.
    const int number = std::stoi(first->mName.substr(std::string("oscillation-").size()));
    EXPECT_EQ(first->mName, "oscillation-" + std::to_string(number));
    EXPECT_EQ(second->mName, "oscillation-" + std::to_string(number + 1));

    mWidget.SetOscillation(Oscillation("spin", 10, 0, &property, 1));
    // Same name with amplitude 2: the second record replaces the first, so one record remains and
    // its target value is 2.
    mWidget.SetOscillation(Oscillation("spin", 20, 0, &property, 2));
    ASSERT_NE(mWidget.FindOscillation("spin"), nullptr);
    EXPECT_EQ(mWidget.FindOscillation("spin")->mTargets[0].mValue, 2);
    EXPECT_EQ(mWidget.mOscillations.size(), 1u);
    // An unknown name is expected to be a harmless no-op.
    mWidget.RemoveOscillation("absent");
    mWidget.ClearOscillations();
    EXPECT_EQ(mWidget.FindOscillation("spin"), nullptr);
}

TEST_F(MotionRecordsTest, ALinearPropelMovesByItsValueEachStepWhateverTheRate)
{
    // With value 3 and 10 steps the expected 30 is the same for rates 1, 0.5 and 4.
    for (float rate : {1.0f, 0.5f, 4.0f}) {
        DynamicWidget widget(0, 0, nullptr, 1);
        widget.AddPropel(std::make_unique<PropelRecord>(&widget, rate, std::make_unique<Linear>(),
                                                        std::vector<PropertyTarget>{{&widget.mX, 3}}, false));
        Step(widget, 10);
        EXPECT_NEAR(widget.mX, 30, 1e-3) << rate;
        // A propel alone does not make IsAnimating true, yet StopMotion still empties mPropels.
        EXPECT_FALSE(widget.IsAnimating()) << "propels do not count";
        widget.StopMotion();
        EXPECT_TRUE(widget.mPropels.empty());
    }
}

TEST_F(MotionRecordsTest, RecordsWithoutTimeLeaveThePropertyUntouched)
{
    // A propel at rate 0 and an oscillation of period 0 have no time to run in.
    mWidget.AddPropel(std::make_unique<PropelRecord>(&mWidget, 0.0f, std::make_unique<Linear>(),
                                                     std::vector<PropertyTarget>{{&mWidget.mX, 3}}, false));
    // Period 0 with amplitude 5 must still leave mY at exactly 0 rather than any sine sample.
    mWidget.SetOscillation(Oscillation("still", 0, 0, &mWidget.mY, 5));
    Step(mWidget, 5);
    EXPECT_EQ(mWidget.mX, 0);
    EXPECT_EQ(mWidget.mY, 0);
}

TEST_F(MotionRecordsTest, TweensReachTheirEndExactlyOnTheirLastStepAndAreDropped)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<EasingCurve>()> curve;
        float duration;
        // Number of Step calls until the end value is reached; a 0-duration tween still needs one.
        int steps;
    };
    const Case cases[] = {
        {"linear over 50", [] { return std::make_unique<Linear>(); }, 50, 50},
        {"in-sine over 30", [] { return std::make_unique<InSine>(); }, 30, 30},
        // This curve stops mid-wobble at t = 1; the tween still ends on its end value.
        {"in-elastic over 20", [] { return std::make_unique<InElastic>(100.0f, 5 * 2.25f * 3.1415925f, 0.7f); }, 20, 20},
        {"out in-expo over 7", [] { return std::make_unique<OutCurve>(std::make_unique<InExpo>(10.0f)); }, 7, 7},
        {"in-quad over 0", [] { return std::make_unique<InQuad>(); }, 0, 1},
    };
    for (const Case& c : cases) {
        DynamicWidget widget(0, 0, nullptr, 1);
        widget.AddTween(std::make_unique<TweenRecord>(c.curve(), &widget, c.duration,
                                                      std::vector<PropertyRange>{{&widget.mAlpha, 1, 0.3f}}, false));
        // Every step before the last must stay off the end value, so a curve that lands early
        // fails here.
        for (int step = 1; step < c.steps; ++step) {
            Step(widget);
            EXPECT_NE(widget.mAlpha, 0.3f) << c.what << " step " << step;
        }
        EXPECT_TRUE(widget.IsAnimating()) << c.what;
        Step(widget);
        // Exact equality: the last step writes the end value itself, not a curve sample near it.
        EXPECT_EQ(widget.mAlpha, 0.3f) << c.what;
        EXPECT_TRUE(widget.mTweens.empty()) << c.what;
        EXPECT_FALSE(widget.IsAnimating()) << c.what;
    }
}

TEST_F(MotionRecordsTest, ATweenOfTheScaleRebuildsTheTransform)
{
    mWidget.AddTween(std::make_unique<TweenRecord>(std::make_unique<Linear>(), &mWidget, 2,
                                                   std::vector<PropertyRange>{{&mWidget.mScaleX, 1, 3}}, true));
    mWidget.BuildTransform();
    Step(mWidget, 2);
    EXPECT_TRUE(mWidget.mTransformDirty);
    EXPECT_FLOAT_EQ(mWidget.BuildTransform().GetMatrix().TransformPoint(Vector3{1, 0, 0}).x, 3);
}

TEST_F(MotionRecordsTest, BobSwayAndDriftFollowTheirWavesStepByStep)
{
    // PerlinNoise1 is used below to compute the expected drift.
    InitPerlinNoise();
    auto configure = [](DynamicWidget& widget) {
        // A period of 40/pi makes the bob follow sin(step * pi / 40); at step 40 that is 1, adding
        // 3 to x and 2 to y.
        widget.mBobWaves.push_back(BobWave{3, 2, 0, 40 / std::numbers::pi_v<float>});
        widget.mSwayX = 5;
        widget.mSwayY = 1;
        widget.mSwayPeriod = 60 / std::numbers::pi_v<float>;
        widget.mDriftX = 4;
        widget.mDriftY = -4;
        // Drift samples PerlinNoise1 at step * 0.125, scaled by +4 on x and -4 on y.
        widget.mDriftRate = 0.125;
    };
    DynamicWidget first(0, 0, nullptr, 1);
    DynamicWidget second(0, 0, nullptr, 1);
    configure(first);
    configure(second);
    for (int step = 1; step <= 80; ++step) {
        Step(first);
        Step(second);
        const float bob = std::sin(step * std::numbers::pi_v<float> / 40);
        const float sway = std::sin(step * std::numbers::pi_v<float> / 60);
        const float drift = PerlinNoise1(step * 0.125);
        const FloatPoint d = first.GetDisplacement();
        EXPECT_NEAR(d.mX, 3 * bob + 5 * sway + 4 * drift, 1e-3) << step;
        // The y sway uses the magnitude of the wave, so with mSwayY = 1 it is never negative.
        EXPECT_NEAR(d.mY, 2 * bob + std::fabs(sway) - 4 * drift, 1e-3) << step;
        // Two widgets configured alike must give bit-identical displacement, so nothing
        // per-instance enters the waves.
        EXPECT_EQ(d.mX, second.GetDisplacement().mX) << step;
        EXPECT_EQ(d.mY, second.GetDisplacement().mY) << step;
    }
    // Waves alone do not count as animating.
    EXPECT_FALSE(first.IsAnimating());
}

TEST_F(MotionRecordsTest, WavesOfPeriodZeroStandStill)
{
    // Nonzero amplitudes with period 0 must still give zero displacement.
    mWidget.mBobWaves.push_back(BobWave{3, 3, 5, 0});
    mWidget.mSwayX = 2;
    mWidget.mSwayPeriod = 0;
    Step(mWidget, 3);
    const FloatPoint d = mWidget.GetDisplacement();
    EXPECT_EQ(d.mX, 0);
    EXPECT_EQ(d.mY, 0);
}

} // namespace
