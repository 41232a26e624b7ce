/*
 * Checks that motion and effect script commands reach DynamicWidget the same way direct setter
 * calls do, and how long a wait after each motion lasts. In the mapping suite, each case runs one
 * command through a TestAnimator on one widget and calls the expected setters on a twin built by
 * the same Prepared. Describe turns both widgets into text, which is then compared. The random
 * generator is reseeded before each side, so commands that draw at random get the same numbers.
 * Two single tests cover analyze-oscillation and a shader constant whose float is destroyed. The
 * wait suite runs scripts through the host and counts update steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <typeinfo>

#include "animation/EasingCurve.h"
#include "animation/OscillatingCurve.h"
#include "app/MersenneRandom.h"
#include "tests/animation/AnimatedWidgetFixture.h"
#include "tests/animation/ScriptCommandFixture.h"
#include "tests/animation/TestAnimator.h"

namespace {

// Everything a motion or effect command may change in a widget, as text,
// so two widgets compare field by field and a difference reads plainly.
std::string Describe(const DynamicWidget& w)
{
    std::ostringstream out;
    // Each field group goes on its own line, so a failed EXPECT_EQ shows the differing group next
    // to its twin.
    out << "pos " << w.mX << "," << w.mY << "," << w.mZ << " size " << w.mWidth << "x" << w.mHeight << " visible "
        << w.mVisible << "\ntarget " << w.mTargetX << "," << w.mTargetY << "," << w.mTargetZ << " velocity "
        << w.mVelocityX << "," << w.mVelocityY << "," << w.mVelocityZ << " accel " << w.mAccelX << "," << w.mAccelY
        << "," << w.mAccelZ << " drag " << w.mDrag << " queued " << w.mMoveQueue.size() << "\narc " << w.mArcActive
        << w.mArcTurns << " " << w.mArcA << "," << w.mArcB << "," << w.mArcC << " offset " << w.mArcAngleOffset
        << "\ncircle " << w.mCircleCenterX << "," << w.mCircleCenterY << " " << w.mCircleAngle << " " << w.mCircleSpeed
        << " " << w.mCircleEnd << " " << w.mCircleRadius << "\nangle " << w.mAngle << " left " << w.mRotationLeft
        << " speed " << w.mRotationSpeed << " accel " << w.mRotationAccel << " max " << w.mRotationMaxSpeed << " axis "
        << w.mAxisX << "," << w.mAxisY << "," << w.mAxisZ << " spinning " << w.mSpinning << "\npivot " << w.mPivotX
        << "," << w.mPivotY << "," << w.mPivotZ << " mirror " << w.mMirrorX << "," << w.mMirrorY << "\nscale "
        << w.mScaleX << "," << w.mScaleY << " speeds " << w.mScaleSpeedX << "," << w.mScaleSpeedY << " targets "
        << w.mScaleTargetX << "," << w.mScaleTargetY << " queued " << w.mScaleQueueX.size() << ","
        << w.mScaleQueueY.size() << "\npulse " << w.mPulseBase << " " << w.mPulseAmplitude << " " << w.mPulsePhase
        << " " << w.mPulseRate << " zoom " << w.mZoomTarget << " " << w.mZoomRate << " " << w.mZoomTime
        << "\nopacity " << w.mOpacity << " base " << w.mBaseOpacity << " range " << w.mMinOpacity << ".."
        << w.mMaxOpacity << " fade " << w.mFadeTarget << " " << w.mFadeSpeed << " alpha " << w.mAlpha << " "
        << w.mAlphaTarget << " " << w.mAlphaSpeed << " noise " << w.mOpacityNoise << " " << w.mOpacityNoiseRate
        << " " << w.mOpacityNoisePhase << "\nwaves";
    for (const OpacityWave& wave : w.mOpacityWaves)
        out << " (" << wave.mAmplitude << " " << wave.mPhase << " " << wave.mRate << ")";
    out << "\nbobs";
    for (const BobWave& wave : w.mBobWaves)
        out << " (" << wave.mAmplitudeX << "," << wave.mAmplitudeY << " " << wave.mTime << " " << wave.mPeriodOverPi
            << ")";
    out << "\nsway " << w.mSwayX << "," << w.mSwayY << " " << w.mSwayTime << " " << w.mSwayPeriod << " drift "
        << w.mDriftX << "," << w.mDriftY << " " << w.mDriftPhase << " " << w.mDriftRate << "\nblink "
        << w.mBlinkCounter << " " << w.mBlinkPeriod << " " << w.mBlinkCycles;
    // Both frame cycles are printed with the same layout, the picture's first and then the mask's.
    for (const FrameCycle* frames : {&w.mFrames, &w.mMaskFrames})
        out << "\nframes " << frames->mFrame << " " << frames->mCycles << " " << frames->mStep << " "
            << frames->mMode << " " << frames->mFirst << ".." << frames->mLast << " " << frames->mTimer << " "
            << frames->mRate;
    out << "\nmask rect " << w.mUseMaskRect << " " << w.mMaskRect.mX << "," << w.mMaskRect.mY << " "
        << w.mMaskRect.mWidth << "x" << w.mMaskRect.mHeight << "\ndraw mode " << w.mDrawMode << " cull " << w.mCull
        << " tessellated " << w.mTesselated << " " << w.mTessCols << "x" << w.mTessRows << " recursive "
        << w.mRecursiveTransform << w.mRecursiveColor << " shader " << (w.mShader != nullptr) << " constants";
    for (const auto& [name, value] : w.mShaderConstants)
        out << " " << name << (value.Get() != nullptr ? "" : "(gone)");
    out << "\nshear " << w.mShearX << "," << w.mShearY << " targets " << w.mShearTargetX << "," << w.mShearTargetY
        << " speeds " << w.mShearSpeedX << "," << w.mShearSpeedY;
    out << "\ntweens " << w.mTweens.size() << " propels";
    for (const auto& propel : w.mPropels) {
        const auto& curve = *propel->mCurve;
        // The curve's dynamic type name stands in for the curve, so the compared text holds its
        // class but not its state.
        out << " (" << typeid(curve).name() << " rate " << propel->mRate << " transform "
            << propel->mTransformChanged;
        for (const PropertyTarget& target : propel->mTargets)
            out << " " << (target.mProperty - &w.mX) << ":" << target.mValue;
        out << ")";
    }
    out << " oscillations";
    for (const auto& [name, oscillation] : w.mOscillations) {
        // Unnamed records are numbered by a counter of the whole run.
        const auto& curve = *oscillation->mCurve;
        // Named records such as "w" print their name. The curve's type, time and rate follow.
        out << " (" << (name.starts_with("oscillation-") ? "unnamed" : name) << " " << typeid(curve).name() << " " << oscillation->mTime << " " << oscillation->mRate;
        for (const PropertyTarget& target : oscillation->mTargets)
            out << " " << (target.mProperty - &w.mX) << ":" << target.mValue;
        out << ")";
    }
    return out.str();
}

// A float plus a registry entry that points at it. The entry's handle can be written as text for
// float-ptr, and once the Value is destroyed that handle finds nothing.
struct Value {
    float mValue = 7.5f;
    RegisteredObject<float> mEntry{&mValue};
};

// One command with its arguments, and the setter calls on the widget it
// stands for, defaults written out.
struct MotionCase {
    const char* mName;
    const char* mCommand;
    // Command arguments without "id". The test adds id="o" before running the command.
    std::map<std::string, std::string> mArguments;
    // The expected effect, applied directly to the twin widget.
    std::function<void(DynamicWidget&)> mSetter;
};

// Short name for the value that tells a setter to leave a coordinate or field as it is.
constexpr float kKeep = kLeaveUnchanged;

class MotionCommandMappingTest : public AnimatedWidgetTest, public testing::WithParamInterface<MotionCase> {
protected:
    // Both widgets start alike: a picture of four cels and a mask of two, a
    // move under way with another queued, and an oscillation "w".
    std::unique_ptr<DynamicWidget> Prepared()
    {
        // The widget is 100, 50 with the four-cel picture, so each cel is 20 wide and 20 high. The
        // alignment cases subtract from these sizes.
        auto widget = std::make_unique<DynamicWidget>(100, 50, mPicture, 1.0f);
        widget->mAutoDelete = false;
        widget->mMaskImage = mMask;
        // A move toward (300, 200) at speed 2 is under way, and the next call queues a move back
        // to the origin. The last argument is the one the "queue" argument maps to.
        widget->MoveTo(300, 200, kKeep, 0, 0, 0, false, 2);
        widget->MoveTo(0, 0, kKeep, 0, 0, 0, false, 2, 0, 1, true);
        // Rate 50 and time 0 on a sine curve. The cases that name "w" replace or remove this
        // record, and stop-oscillations clears it.
        auto oscillation =
            std::make_unique<OscillationRecord>(widget.get(), "w", 50, 0.0, std::make_unique<SineWave>(), false);
        oscillation->AddTarget(&widget->mY, 3);
        widget->SetOscillation(std::move(oscillation));
        return widget;
    }

    Image* mPicture = mImages.Make(80, 20, 1, 4);
    Image* mMask = mImages.Make(40, 20, 1, 2);
};

TEST_P(MotionCommandMappingTest, RunsItsSetterWithItsDefaults)
{
    const MotionCase& test = GetParam();
    // Both widgets come from Prepared, so any difference in Describe comes only from the command
    // against the setters.
    auto scripted = Prepared();
    auto direct = Prepared();
    TestAnimator animator;
    animator.RegisterScriptObject("o", scripted.get());
    auto arguments = test.mArguments;
    arguments["id"] = "o";
    // Commands that draw at random draw the same numbers as the setters.
    SeedRandom(11);
    animator.StartScript(Script("motion", {Command(test.mCommand, arguments)}));
    SeedRandom(11);
    test.mSetter(*direct);
    EXPECT_EQ(Describe(*scripted), Describe(*direct));
}

// A float that game code registered, alive for the whole run: the cases
// name it before any test runs.
Value& RegisteredValue()
{
    // Allocated on first use and never deleted. The cases are built when the suite is
    // instantiated, before any test runs, and their handle text must keep finding this float for
    // the whole run.
    static Value* const value = new Value;
    return *value;
}

// Worked mappings: align right subtracts the full cel width, so x 10 becomes 10 - 20. valign
// center subtracts half the height, so y 20 becomes 20 - 10. In the arc case, align center turns x
// 200 into 190. A dy adds to the current y, so set-target dy 7 from y 50 gives 57, and arc dy 30
// gives 80. Missing arguments take the defaults written out in each setter call.
INSTANTIATE_TEST_SUITE_P(
    Commands, MotionCommandMappingTest,
    testing::Values(
        MotionCase{"Move", "move", {}, [](DynamicWidget& w) { w.MoveTo(kKeep, kKeep, kKeep, 0, 0, 0, false, -1, 0, 1); }},
        MotionCase{"MoveAnchored",
                   "move",
                   {{"x", "10"}, {"y", "20"}, {"z", "1"}, {"align", "right"}, {"valign", "center"}, {"dx", "2"},
                    {"dy", "3"}, {"dz", "4"}, {"speed", "3"}, {"accel", "0.5"}, {"decay", "0.9"}, {"queue", "true"}},
                   [](DynamicWidget& w) { w.MoveTo(10 - 20, 20 - 10, 1, 2, 3, 4, false, 3, 0.5f, 0.9f, true); }},
        MotionCase{"MoveAnchoredWithoutXKeepsX", "move", {{"align", "right"}, {"y", "20"}, {"speed", "0"}},
                   [](DynamicWidget& w) { w.MoveTo(kKeep, 20, kKeep, 0, 0, 0, false, 0, 0, 1); }},
        MotionCase{"Arc", "arc", {}, [](DynamicWidget& w) { w.ThrowArc(100, 50, 0, 0, kKeep, false, 0); }},
        MotionCase{"ArcTurning",
                   "arc",
                   {{"x", "200"}, {"dy", "30"}, {"time", "50"}, {"min-dy", "-30"}, {"max-dy", "-10"}, {"angle", "15"}},
                   [](DynamicWidget& w) { w.ThrowArc(200, 80, -10, 50, 15, false, -30); }},
        MotionCase{"ArcFromTheCurrentAngle", "arc",
                   {{"x", "200"}, {"align", "center"}, {"time", "50"}, {"min-dy", "-30"}, {"angle", "init"}},
                   [](DynamicWidget& w) { w.ThrowArc(190, 50, 0, 50, 0, true, -30); }},
        MotionCase{"Circle", "circle", {{"x", "10"}, {"y", "20"}, {"angle", "90"}, {"speed", "2"}},
                   [](DynamicWidget& w) { w.CircleAround(10, 20, 90, 2); }},
        MotionCase{"CircleStill", "circle", {}, [](DynamicWidget& w) { w.CircleAround(0, 0, 0, 0); }},
        MotionCase{"Decay", "decay", {}, [](DynamicWidget& w) { w.SetDrag(1); }},
        MotionCase{"DecayBy", "decay", {{"rate", "0.5"}}, [](DynamicWidget& w) { w.SetDrag(0.5f); }},
        MotionCase{"Accelerate", "accelerate", {{"vert", "2"}}, [](DynamicWidget& w) { w.SetAcceleration(0, 2, 0); }},
        MotionCase{"SetVelocityKeepsWhatIsNotGiven", "set-velocity", {{"vert", "3"}},
                   [](DynamicWidget& w) { w.mVelocityY = 3; }},
        MotionCase{"SetTarget", "set-target", {{"x", "5"}, {"dy", "7"}},
                   [](DynamicWidget& w) { w.SetTarget(5, 57, kKeep); }},
        MotionCase{"Stop", "stop", {},
                   [](DynamicWidget& w) {
                       // stop empties the queue as well as the running motion, so the queued move
                       // from Prepared is gone too.
                       w.ClearMoveQueue();
                       w.StopMotion();
                   }},
        MotionCase{"Rotate", "rotate", {}, [](DynamicWidget& w) { w.Rotate(0, -1, 0); }},
        MotionCase{"RotateAboutAnAxis", "rotate", {{"x", "1"}, {"angle", "90"}, {"speed", "2"}, {"accel", "0.1"}},
                   [](DynamicWidget& w) {
                       // A nonzero x makes (1, 0, 0) the axis before the rotation starts. With no
                       // axis given, Rotate alone runs with speed -1.
                       w.SetRotationAxis(1, 0, 0);
                       w.Rotate(90, 2, 0.1f);
                   }},
        MotionCase{"Spin", "spin", {{"z", "1"}, {"velocity", "3"}},
                   [](DynamicWidget& w) {
                       // z 1 sets the axis (0, 0, 1) and velocity 3 goes to Spin. An axis of zero
                       // length, as in the empty rotation-axis case, leaves the old axis in place.
                       w.SetRotationAxis(0, 0, 1);
                       w.Spin(3, 0);
                   }},
        MotionCase{"RotationAxis", "rotation-axis", {{"y", "2"}}, [](DynamicWidget& w) { w.SetRotationAxis(0, 2, 0); }},
        MotionCase{"RotationAxisOfNoLengthKeepsTheOld", "rotation-axis", {}, [](DynamicWidget&) {}},
        MotionCase{"SetCenter", "set-center", {{"x", "5"}}, [](DynamicWidget& w) { w.SetCenter(5, kKeep, kKeep); }},
        MotionCase{"Flip", "flip", {}, [](DynamicWidget& w) { w.Flip(false); }},
        MotionCase{"FlipVertically", "flip", {{"dir", "vertical"}}, [](DynamicWidget& w) { w.Flip(true); }},
        MotionCase{"Scale", "scale", {{"horiz", "3"}}, [](DynamicWidget& w) { w.ScaleBy(3, 1); }},
        MotionCase{"ScaleByAFactor", "scale", {{"factor", "2"}, {"horiz", "3"}},
                   [](DynamicWidget& w) { w.ScaleBy(2, 2); }},
        MotionCase{"Expand", "expand", {}, [](DynamicWidget& w) { w.ScaleTo(0, 0.01f, false); }},
        MotionCase{"ExpandQueued", "expand", {{"scale", "2"}, {"speed", "0.1"}, {"queue", "true"}},
                   [](DynamicWidget& w) { w.ScaleTo(2, 0.1f, true); }},
        MotionCase{"Zoom", "zoom", {{"scale", "0.5"}, {"speed", "0.1"}}, [](DynamicWidget& w) { w.ZoomTo(0.5f, 0.1f); }},
        MotionCase{"ScaleInOut", "scale-in-out", {}, [](DynamicWidget& w) { w.Pulse(0, 0, 0, 0); }},
        MotionCase{"ScaleInOutFromTheBottom", "scale-in-out",
                   {{"center", "1"}, {"amplitude", "0.2"}, {"speed", "50"}, {"start", "bottom"}},
                   [](DynamicWidget& w) { w.Pulse(1, 0.2f, 50, -1); }},
        MotionCase{"Fade", "fade", {}, [](DynamicWidget& w) { w.FadeTo(0, -1, false); }},
        MotionCase{"FadeOut", "fade-out", {{"opacity", "0.5"}, {"speed", "0.1"}},
                   [](DynamicWidget& w) { w.FadeTo(0.5f, 0.1f, true); }},
        MotionCase{"FadeInOut", "fade-in-out", {}, [](DynamicWidget& w) { w.AddOpacityWave(0, 0, 0, 0, kKeep); }},
        MotionCase{"FadeInOutInARange", "fade-in-out",
                   {{"center", "0.5"}, {"min", "0.2"}, {"index", "-1"}, {"amplitude", "0.3"}, {"speed", "40"},
                    {"start", "random"}},
                   [](DynamicWidget& w) {
                       // max is not given here and becomes 100. Start names map to numbers: random
                       // is -2 here, top is 1 and bottom is -1 in the nearby cases.
                       w.SetOpacityRange(0.5f, 0.2f, 100);
                       w.AddOpacityWave(-1, 0.3f, 40, -2, kKeep);
                   }},
        MotionCase{"FadeInOutAtATime", "fade-in-out", {{"amplitude", "0.3"}, {"start", "top"}, {"timer", "2"}},
                   [](DynamicWidget& w) { w.AddOpacityWave(0, 0.3f, 0, 1, 2); }},
        MotionCase{"Flicker", "flicker", {{"center", "1"}, {"max", "1.5"}, {"amplitude", "0.2"}, {"speed", "30"}},
                   [](DynamicWidget& w) {
                       // For flicker a missing min becomes 0, and the given max 1.5 goes through
                       // unchanged.
                       w.SetOpacityRange(1, 0, 1.5f);
                       w.SetOpacityNoise(0.2f, 30);
                   }},
        MotionCase{"FadeAlpha", "fade-alpha", {}, [](DynamicWidget& w) { w.FadeAlpha(0, -1); }},
        MotionCase{"BlendAdditive", "blend", {{"mode", "additive"}}, [](DynamicWidget& w) { w.mDrawMode = 1; }},
        MotionCase{"BlendNone", "blend", {{"mode", "none"}}, [](DynamicWidget& w) { w.mDrawMode = 6; }},
        MotionCase{"BlendOfAnyOtherNameIsNormal", "blend", {{"mode", "sparkly"}},
                   [](DynamicWidget& w) { w.mDrawMode = 0; }},
        MotionCase{"Cull", "cull", {}, [](DynamicWidget& w) { w.mCull = true; }},
        MotionCase{"Tesselate", "tesselate", {{"cols", "4"}}, [](DynamicWidget& w) { w.SetTesselation(4, 1); }},
        MotionCase{"ShaderWithoutShaders", "shader", {{"name", "glow"}},
                   [](DynamicWidget& w) { w.SetShader(nullptr); }},
        MotionCase{"ShaderConstantOfARegisteredFloat", "set-shader-constant",
                   {{"name", "k"}, {"float-ptr", RegisteredValue().mEntry.GetHandle().ToText()}},
                   [](DynamicWidget& w) { w.BindShaderConstant("k", RegisteredValue().mEntry.GetHandle()); }},
        MotionCase{"ShaderConstantOfAForgedNumberBindsNothing", "set-shader-constant",
                   {{"name", "k"}, {"float-ptr", "140737488355328"}}, [](DynamicWidget&) {}},
        MotionCase{"Flash", "flash", {}, [](DynamicWidget& w) { w.Blink(0, 0, -20); }},
        MotionCase{"FlashCycles", "flash", {{"interval", "10"}, {"cycles", "3"}, {"timer-init", "0"}},
                   [](DynamicWidget& w) { w.Blink(10, 3, 0); }},
        MotionCase{"Cycle", "cycle", {}, [](DynamicWidget& w) { w.PlayFrames(0, 0, 1, 0, -1, 0); }},
        MotionCase{"CycleBothWays",
                   "cycle",
                   {{"frame", "2"}, {"rate", "5"}, {"cycles", "1"}, {"dir", "both"}, {"min", "1"}, {"max", "3"},
                    {"timer", "2"}},
                   [](DynamicWidget& w) {
                       // The frame is set first, then played. Direction maps both to 0, forward to
                       // 1 and back to -1, and a missing max becomes -1.
                       w.SetFrame(2);
                       w.PlayFrames(5, 1, 0, 1, 3, 2);
                   }},
        MotionCase{"CycleMaskBack", "cycle-mask", {{"frame", "1"}, {"rate", "4"}, {"dir", "back"}},
                   [](DynamicWidget& w) {
                       w.SetMaskFrame(1);
                       w.PlayMaskFrames(4, 0, -1, 0, -1);
                   }},
        MotionCase{"SetFrame", "set-frame", {{"frame", "3"}}, [](DynamicWidget& w) { w.SetFrame(3); }},
        MotionCase{"SetMaskFrame", "set-mask-frame", {}, [](DynamicWidget& w) { w.SetMaskFrame(0); }},
        MotionCase{"MaskRect", "mask-rect", {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}},
                   [](DynamicWidget& w) {
                       // mask-rect sets the flag and the rect directly. With enable false it only
                       // clears the flag, and the given x is dropped.
                       w.mUseMaskRect = true;
                       w.mMaskRect = FloatRect(1, 2, 3, 4);
                   }},
        MotionCase{"MaskRectOff", "mask-rect", {{"enable", "false"}, {"x", "1"}},
                   [](DynamicWidget& w) { w.mUseMaskRect = false; }},
        MotionCase{"Bob", "bob", {}, [](DynamicWidget& w) { w.AddBobWave(0, 0, 0, 0, 0, false, 0); }},
        MotionCase{"BobAlongAnAngleAtRandom", "bob",
                   {{"amplitude", "10"}, {"angle", "90"}, {"speed", "30"}, {"rand", "true"}, {"same-pos", "true"},
                    {"index", "-1"}},
                   [](DynamicWidget& w) {
                       // At angle 90, amplitude 10 splits into cos(pi/2) * 10 across and 10 down.
                       // The cosine is computed in the same way so the floats match exactly. rand
                       // with same-pos gives mode 1, while rand with a timer gives mode 2.
                       w.AddBobWave(float(std::cos(std::numbers::pi / 2)) * 10, 10, 30, 1, 0, true, -1);
                   }},
        MotionCase{"BobAtATime", "bob", {{"width", "4"}, {"height", "2"}, {"timer", "3"}, {"rand", "true"}},
                   [](DynamicWidget& w) { w.AddBobWave(4, 2, 0, 2, 3, false, 0); }},
        MotionCase{"Sway", "sway", {{"width", "5"}, {"height", "3"}, {"speed", "20"}, {"rand", "true"}},
                   [](DynamicWidget& w) { w.Sway(5, 3, 20, true, false); }},
        MotionCase{"Drift", "drift", {}, [](DynamicWidget& w) { w.Drift(0, 0, 0, false); }},
        MotionCase{"DriftAlongAnAngle", "drift", {{"amplitude", "5"}, {"angle", "0"}, {"speed", "50"}, {"rand", "1"}},
                   [](DynamicWidget& w) { w.Drift(5, 0, 50, true); }},
        MotionCase{"Propel", "propel", {{"property", "x, bogus, angle"}, {"velocity", "2,9,3"}, {"curve", "in-quad"},
                   {"curve-speed", "0.05"}},
                   [](DynamicWidget& w) {
                       // The unknown name "bogus" is dropped together with its velocity 9, leaving
                       // x at 2 and angle at 3. curve-speed 0.05 becomes the rate and "in-quad"
                       // becomes InQuad.
                       w.AddPropel(std::make_unique<PropelRecord>(
                           &w, 0.05f, std::make_unique<InQuad>(),
                           std::vector<PropertyTarget>{{&w.mX, 2}, {&w.mAngle, 3}}, true));
                   }},
        MotionCase{"PropelAlongAnAngle", "propel", {{"property", "y,x"}, {"angle", "0"}, {"amplitude", "4"}},
                   [](DynamicWidget& w) {
                       // With angle 0 and amplitude 4, the first listed property, y, gets 4 and x
                       // gets 0. The rate defaults to 0.01 on a Linear curve.
                       w.AddPropel(std::make_unique<PropelRecord>(
                           &w, 0.01f, std::make_unique<Linear>(),
                           std::vector<PropertyTarget>{{&w.mY, 4}, {&w.mX, 0}}, false));
                   }},
        MotionCase{"Oscillate", "oscillate", {{"property", "y"}, {"amplitude", "4"}},
                   [](DynamicWidget& w) {
                       // Defaults are an empty name, rate 200, time 0 and a sine curve. Describe
                       // prints the counter-numbered name as "unnamed".
                       auto record = std::make_unique<OscillationRecord>(&w, "", 200, 0.0,
                                                                         std::make_unique<SineWave>(), false);
                       record->AddTarget(&w.mY, 4);
                       w.SetOscillation(std::move(record));
                   }},
        MotionCase{"OscillateNamedZigZag", "oscillate",
                   {{"property", "scale-x"}, {"amplitude", "0.5"}, {"curve", "zig-zag"}, {"rate", "100"},
                    {"start", "bottom"}, {"oscillation", "w"}},
                   [](DynamicWidget& w) {
                       // Reusing the name "w" replaces Prepared's record. start bottom becomes
                       // time 0.75, and rate 100 is taken as given.
                       auto record = std::make_unique<OscillationRecord>(&w, "w", 100, 0.75,
                                                                         std::make_unique<ZigZagWave>(), true);
                       // scale-x targets mScaleX with the given amplitude of 0.5.
                       record->AddTarget(&w.mScaleX, 0.5f);
                       w.SetOscillation(std::move(record));
                   }},
        MotionCase{"StopOscillation", "stop-oscillation", {{"oscillation", "w"}},
                   [](DynamicWidget& w) { w.RemoveOscillation("w"); }},
        MotionCase{"StopOscillations", "stop-oscillations", {}, [](DynamicWidget& w) { w.ClearOscillations(); }},
        MotionCase{"Recursive", "recursive", {{"color", "false"}},
                   [](DynamicWidget& w) {
                       // recursive defaults the transform to on, and color is taken as the given
                       // false.
                       w.SetRecursiveTransform(true);
                       w.SetRecursiveColor(false);
                   }}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.mName); });

TEST(MotionCommandTest, AnalyzeOscillationReadsTheTimeOfANamedOneOnly)
{
    DynamicWidget widget(0, 0, nullptr, 1.0f);
    widget.SetOscillation(
        std::make_unique<OscillationRecord>(&widget, "w", 50, 0.25, std::make_unique<SineWave>(), false));
    TestAnimator animator;
    animator.RegisterScriptObject("o", &widget);
    // The second command asks about "v", which the widget does not have.
    animator.StartScript(Script("s", {Command("analyze-oscillation", {{"id", "o"}, {"oscillation", "w"}, {"timer", "t"}}),
                                      Command("analyze-oscillation", {{"id", "o"}, {"oscillation", "v"}, {"timer", "u"}})}));
    // The time 0.25 of "w" is written into t with six decimals. The lookup of "v" writes nothing
    // to u.
    EXPECT_EQ(animator.GetVariable("t"), "0.250000");
    EXPECT_FALSE(animator.HasVariable("u"));
}

TEST(MotionCommandTest, AShaderConstantWhoseFloatIsGoneFindsNothing)
{
    DynamicWidget widget(0, 0, nullptr, 1.0f);
    auto value = std::make_unique<Value>();
    TestAnimator animator;
    animator.RegisterScriptObject("o", &widget);
    animator.StartScript(Script(
        "s", {Command("set-shader-constant", {{"id", "o"}, {"name", "k"}, {"float-ptr", value->mEntry.GetHandle().ToText()}})}));
    // Binding through the handle text puts exactly one constant "k" in place, pointing at the live
    // float.
    ASSERT_EQ(widget.mShaderConstants.count("k"), 1u);
    EXPECT_EQ(widget.mShaderConstants["k"].Get(), &value->mValue);
    // Destroying the Value ends its registry entry. The stored handle then resolves to null
    // instead of the old address.
    value.reset();
    EXPECT_EQ(widget.mShaderConstants["k"].Get(), nullptr);
}

// --- waiting for motions ---

// Commands on the object "o" (four cels of 20 x 20) and how many update
// steps pass before a "wait" after them lets the script go on: the script
// runs before its objects in each step, so it sees a change end one step
// after its last one.
struct MotionWaitCase {
    // Test name suffix.
    const char* mName;
    // Commands run after "o" is added and before the wait.
    const char* mCommands;
    // Steps until done appears. 0 means the wait passes within Run itself.
    int mSteps;
    // Whether "o" is still registered after the wait.
    bool mObjectStays;
};

class MotionWaitTest : public ScriptCommandTest, public testing::WithParamInterface<MotionWaitCase> {
protected:
    // An 80 x 20 image in one row of four cels, giving the 20 x 20 cels the cases count with.
    MotionWaitTest() { mHost.DefineImage("mw-cels", 80, 20, 0xFF000000u, 1, 4); }
};

TEST_P(MotionWaitTest, WaitGoesOnWhenTheCountedChangesEnd)
{
    const MotionWaitCase& test = GetParam();
    AnimationWidget& root = Run(std::string("<add image='mw-cels' id='o'/>") + test.mCommands + "<wait/><define done='1'/>");
    int steps = 0;
    // Capped at 1000 steps, so a wait that never ends fails on the count instead of hanging the
    // run.
    while (!root.HasVariable("done") && steps < 1000) {
        mHost.Step();
        ++steps;
    }
    EXPECT_EQ(steps, test.mSteps);
    EXPECT_EQ(Object("o") != nullptr, test.mObjectStays);
}

// Worked counts: a move of 100 at speed 10 and a 90-degree turn at speed 2 take 10 and 45 steps of
// change, plus the one-step lag, giving 11 and 46. Four cels at 5 steps each take 15 steps to
// climb once, giving 16, and 30 to climb and come back, giving 31. Motions with no end (spin,
// oscillate, an endless cycle) don't hold the wait, and neither does an arc with no height.
INSTANTIATE_TEST_SUITE_P(
    Motions, MotionWaitTest,
    testing::Values(MotionWaitCase{"AMoveUntilItArrives", "<move id='o' x='100' speed='10'/>", 11, true},
                    MotionWaitCase{"AJumpNotAtAll", "<move id='o' x='100' speed='0'/>", 0, true},
                    MotionWaitCase{"AQueuedMoveAfterTheRunningOne",
                             "<move id='o' x='50' speed='10'/><move id='o' x='0' speed='10' queue='true'/>", 11,
                             true},
                    MotionWaitCase{"ARotationUntilItHasTurned", "<rotate id='o' angle='90' speed='2'/>", 46, true},
                    MotionWaitCase{"ASpinNotAtAll", "<spin id='o' velocity='3'/>", 0, true},
                    MotionWaitCase{"AnOscillationNotAtAll", "<oscillate id='o' property='x' amplitude='5'/>", 0, true},
                    MotionWaitCase{"AnEndlessCycleNotAtAll", "<cycle id='o' rate='5'/>", 0, true},
                    // Each way, up or down, is one cycle of the frames.
                    MotionWaitCase{"ACycleUpOnce", "<cycle id='o' rate='5' dir='both' cycles='1'/>", 16, true},
                    MotionWaitCase{"ACycleUpAndDown", "<cycle id='o' rate='5' dir='both' cycles='2'/>", 31, true},
                    MotionWaitCase{"AnArcWithoutHeightNotAtAll", "<arc id='o' x='100' time='20'/>", 0, true},
                    MotionWaitCase{"AFadeOutUntilTheObjectHasGone", "<fade-out id='o' speed='0.25'/>", 6, false}),
    [](const testing::TestParamInfo<MotionWaitCase>& info) { return std::string(info.param.mName); });

} // namespace
