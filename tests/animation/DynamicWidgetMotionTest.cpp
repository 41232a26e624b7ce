/*
 * Exercises the per-update animations of a DynamicWidget by stepping it and reading its fields.
 * The animations covered are moves and queued moves, fades, rotation and spin, frame playback,
 * blinking, scale queues, when-done actions, time scale, opacity waves, zoom, shear, circling and
 * thrown arcs. The fixture clears mAutoDelete and attaches the widget to a plain parent in SetUp,
 * so that a removal when an animation is done can be observed. StepsUntilIdle counts updates until
 * IsAnimating turns false, and it is capped so that a widget that never settles still ends the
 * test.
 */
#include "tests/animation/AnimatedWidgetFixture.h"

#include <cmath>

namespace {

class DynamicWidgetMotionTest : public AnimatedWidgetTest {
protected:
    DynamicWidgetMotionTest() { mWidget.mAutoDelete = false; }
    void SetUp() override { mParent.AddChild(&mWidget); }
    void TearDown() override
    {
        // A test may already have taken the widget off its parent, so it is detached only while it
        // still has one.
        if (mWidget.mParent)
            mParent.RemoveChild(&mWidget);
    }

    // Steps until the widget stops animating; the number of steps taken.
    int StepsUntilIdle(int limit = 1000)
    {
        int steps = 0;
        // If the limit is reached, the returned count equals the limit, which the zoom test uses
        // to tell that the widget never stopped.
        while (mWidget.IsAnimating() && steps < limit) {
            Step(mWidget);
            ++steps;
        }
        return steps;
    }

    Widget mParent;
    // An 80 x 20 sheet split into four 20-wide cels; the frame tests below step through cels 0 to
    // 3.
    DynamicWidget mWidget{0, 0, mImages.Make(80, 20, 1, 4), 1};
};

TEST_F(DynamicWidgetMotionTest, MoveWithoutSpeedPlacesAtOnceAndTheAutomaticSpeedGrowsWithTheDistance)
{
    // With a speed of 0 the widget is placed at once, and the fourth argument is added to x: 10 +
    // 5 lands at 15.
    mWidget.MoveTo(10, 20, kLeaveUnchanged, 5, 0, 0, false, 0);
    EXPECT_EQ(mWidget.mX, 15);
    EXPECT_EQ(mWidget.mY, 20);
    EXPECT_FALSE(mWidget.IsAnimating());

    mWidget.MoveTo(115, 20, kLeaveUnchanged, 0, 0, 0, false);
    // For a distance of 100 the automatic speed is ln(100) x 1.8 - 0.1, about 8.189, so the move
    // takes ceil(100 / 8.189) = 13 steps.
    const float speed = std::log(100.0f) * 1.8f - 0.1f;
    EXPECT_FLOAT_EQ(mWidget.mVelocityX, speed);
    EXPECT_EQ(StepsUntilIdle(), int(std::ceil(100 / speed)));
    EXPECT_EQ(mWidget.mX, 115) << "lands on the target";
}

TEST_F(DynamicWidgetMotionTest, AnAutomaticMoveBelowAPixelStillArrives)
{
    // A distance of only half a pixel must still finish within a single update.
    mWidget.MoveTo(0.5f, 0, kLeaveUnchanged, 0, 0, 0, false);
    EXPECT_EQ(StepsUntilIdle(), 1);
    EXPECT_EQ(mWidget.mX, 0.5f);
}

TEST_F(DynamicWidgetMotionTest, AnAcceleratedMoveSnapsOnlyOnTheStepThatCrossesTheTarget)
{
    // Starting from rest with an acceleration of 1, the position after n steps is n(n + 1) / 2.
    // That gives 91 after 13 steps, and the 14th step, which would reach 105, is clamped to 100.
    mWidget.MoveTo(100, 0, kLeaveUnchanged, 0, 0, 0, false, 0, 1);
    Step(mWidget, 13);
    EXPECT_EQ(mWidget.mX, 91) << "1 + 2 + ... + 13";
    Step(mWidget);
    EXPECT_EQ(mWidget.mX, 100);
    EXPECT_FALSE(mWidget.IsAnimating());
}

TEST_F(DynamicWidgetMotionTest, AQueuedMoveStartsInTheUpdateInWhichTheRunningOneArrives)
{
    mWidget.MoveTo(20, 0, kLeaveUnchanged, 0, 0, 0, false, 10);
    // The final true queues this move. The running move arrives after 2 steps at 10 per step, and
    // the queued one starts in that same update, which is why mVelocityY is already 10.
    mWidget.MoveTo(20, 30, kLeaveUnchanged, 0, 0, 0, false, 10, 0, 1, true);
    EXPECT_EQ(mWidget.mMoveQueue.size(), 1u);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mX, 20);
    EXPECT_EQ(mWidget.mVelocityY, 10) << "already under way";
    Step(mWidget, 3);
    EXPECT_EQ(mWidget.mY, 30);
    EXPECT_FALSE(mWidget.IsAnimating());
}

TEST_F(DynamicWidgetMotionTest, FadesEndExactlyOnTheirTargets)
{
    // Fading from 1 to 0.5 at 0.02 per step nominally takes 25 steps; float rounding may need a
    // 26th, hence the range.
    mWidget.FadeTo(0.5f, 0.02f, false);
    const int steps = StepsUntilIdle();
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 26);
    EXPECT_EQ(mWidget.mOpacity, 0.5f);

    // Landing exactly on the target is not past it: one more step.
    mWidget.FadeTo(1, 0.25f, false);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mOpacity, 1);
    EXPECT_TRUE(mWidget.IsAnimating());
    Step(mWidget);
    EXPECT_FALSE(mWidget.IsAnimating());
    EXPECT_EQ(mWidget.mOpacity, 1);
}

TEST_F(DynamicWidgetMotionTest, RotationEndsExactlyAndSpinningGoesOnWhileIdle)
{
    // Turning 90 degrees at 2 per step takes 45 steps and leaves no rotation pending.
    mWidget.Rotate(90, 2, 0);
    EXPECT_EQ(StepsUntilIdle(), 45);
    EXPECT_EQ(mWidget.mAngle, 90);
    EXPECT_EQ(mWidget.mRotationLeft, 0);

    // A spin does not count as animating, but it still turns the widget: 10 steps at 3 degrees
    // take 90 to 120.
    mWidget.Spin(3, 0);
    EXPECT_FALSE(mWidget.IsAnimating());
    Step(mWidget, 10);
    EXPECT_EQ(mWidget.mAngle, 120);
}

TEST_F(DynamicWidgetMotionTest, ToAndFroFramesPlayTheirCyclesAndStopOnTheFirst)
{
    // In mode 0 the recorded frames run forward to the last cel and back to the first; after that
    // the rate is 0 and the widget is idle.
    mWidget.PlayFrames(5, 2, 0, 0, -1, 0);
    std::vector<int> shown{mWidget.mFrames.mFrame};
    for (int step = 0; step < 100; ++step) {
        Step(mWidget);
        if (mWidget.mFrames.mFrame != shown.back())
            shown.push_back(mWidget.mFrames.mFrame);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(mWidget.mFrames.mRate, 0);
    EXPECT_FALSE(mWidget.IsAnimating());
}

TEST_F(DynamicWidgetMotionTest, LoopsWrapAndTheirLastCycleKeepsTheFrameShown)
{
    struct Case {
        int mode, cycles, first, last;
        int steps;
        std::vector<int> frames;
    };
    // Fields are mode, cycles, first cel, last cel, steps to take and the frames expected after
    // each step. Mode 1 wraps forward. Mode -1, starting at cel 1, wraps back to the last cel, 3.
    // With one cycle the widget stays on cel 3.
    const Case cases[] = {
        {1, 0, 0, -1, 6, {1, 2, 3, 0, 1, 2}},
        {-1, 0, 1, 3, 4, {3, 2, 1, 3}},
        {1, 1, 0, -1, 6, {1, 2, 3, 3, 3, 3}},
        // A last cel past the image plays to the image's last cel.
        {1, 0, 0, 9, 5, {1, 2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        DynamicWidget widget(0, 0, mImages.Make(80, 20, 1, 4), 1);
        // A backward loop is started from cel 1, the first of its range, so its first step shows
        // the wrap to cel 3.
        widget.SetFrame(c.mode == -1 ? 1 : 0);
        widget.PlayFrames(1, c.cycles, c.mode, c.first, c.last, 0);
        std::vector<int> frames;
        for (int i = 0; i < c.steps; ++i) {
            Step(widget);
            frames.push_back(widget.mFrames.mFrame);
        }
        EXPECT_EQ(frames, c.frames) << "mode " << c.mode << " cycles " << c.cycles;
    }
}

TEST_F(DynamicWidgetMotionTest, BlinkHidesThenAlternatesForItsCyclesAndEndsShown)
{
    // The negative third argument hides the widget for 20 steps first. Then 3 cycles alternate
    // shown and hidden for 10 steps each, 60 steps in all, and it ends shown after 80 of the 90
    // steps.
    mWidget.Blink(10, 3, -20);
    std::vector<bool> visible;
    for (int step = 0; step < 90; ++step) {
        visible.push_back(mWidget.mVisible);
        Step(mWidget);
    }
    for (int step = 0; step < 20; ++step)
        EXPECT_FALSE(visible[step]) << step;
    for (int half = 0; half < 6; ++half)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(visible[20 + half * 10 + i], half % 2 == 0) << half << " " << i;
    EXPECT_TRUE(mWidget.mVisible);
    EXPECT_FALSE(mWidget.IsAnimating());
}

TEST_F(DynamicWidgetMotionTest, ScaleSegmentsRunInOrderUntilANewScaleDropsTheRest)
{
    mWidget.ScaleTo(2, 0.5f, false);
    mWidget.ScaleTo(1, 0.25f, true);
    mWidget.ScaleTo(1.5f, 0.5f, true);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mScaleX, 2);
    EXPECT_EQ(mWidget.mScaleSpeedX, -0.25f) << "the next segment starts in the same update";
    Step(mWidget, 4);
    EXPECT_EQ(mWidget.mScaleY, 1);
    mWidget.ScaleTo(3, 1, false);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mScaleX, 3);
    EXPECT_FALSE(mWidget.IsAnimating());
    EXPECT_TRUE(mWidget.mScaleQueueX.empty());
}

TEST_F(DynamicWidgetMotionTest, WhenDoneActionsWaitForTheEndOrHappenAtOnceWhenIdle)
{
    // With nothing animating, the hide happens at once rather than waiting for an end.
    mWidget.SetHideWhenDone(true);
    EXPECT_FALSE(mWidget.mVisible) << "idle: at once";
    mWidget.SetVisible(true);

    mWidget.FadeTo(0.5f, 0.25f, false);
    mWidget.SetHideWhenDone(true);
    // Two steps reach 0.5 and the third notices the end, but the hide only comes on the following
    // idle update, and the flag is cleared afterwards.
    Step(mWidget, 3);
    EXPECT_EQ(mWidget.mOpacity, 0.5f);
    EXPECT_TRUE(mWidget.mVisible) << "the fade ended late in this update";
    Step(mWidget);
    EXPECT_FALSE(mWidget.mVisible) << "the first idle update";
    EXPECT_FALSE(mWidget.mHideWhenDone);

    // The true argument removes the widget from its parent when the fade is done; two steps are
    // not yet enough, four are.
    mWidget.FadeTo(1, 0.25f, true);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mParent, &mParent);
    Step(mWidget, 2);
    EXPECT_EQ(mWidget.mParent, nullptr);
}

TEST_F(DynamicWidgetMotionTest, TimeScaleSlowsEveryChange)
{
    // At half time scale a speed of 1 moves 0.5 per step, so 4 steps cover 2; the widget's clock
    // also advances only 0.5 per step.
    mWidget.SetTimeScale(0.5f, 0);
    mWidget.MoveTo(10, 0, kLeaveUnchanged, 0, 0, 0, false, 1);
    Step(mWidget, 4);
    EXPECT_EQ(mWidget.mX, 2);
    EXPECT_EQ(mWidget.mClock, 2);
}

TEST_F(DynamicWidgetMotionTest, OpacityWavesStayWithinTheRange)
{
    // Over 60 steps the observed opacity stays between 0.4 and 1. The wave then ends, and a
    // zero-amplitude wave at index -1 removes every wave.
    mWidget.SetOpacityRange(0.9f, 0.2f, 1);
    mWidget.AddOpacityWave(-1, 0.5f, 20, 0, kLeaveUnchanged);
    float lowest = 10;
    float highest = -10;
    for (int step = 0; step < 60; ++step) {
        Step(mWidget);
        lowest = std::min(lowest, mWidget.mOpacity);
        highest = std::max(highest, mWidget.mOpacity);
    }
    EXPECT_EQ(highest, 1);
    EXPECT_NEAR(lowest, 0.4f, 1e-3);
    EXPECT_FALSE(mWidget.IsAnimating());
    mWidget.AddOpacityWave(-1, 0, 0, 0, kLeaveUnchanged);
    EXPECT_TRUE(mWidget.mOpacityWaves.empty());
}

TEST_F(DynamicWidgetMotionTest, AZoomOntoItsOwnScaleAboutAPivotKeepsThePositionFinite)
{
    // With the pivot at the top-left corner, zooming onto the scale the widget already has must
    // finish without moving x.
    mWidget.SetCenter(0, 0, kLeaveUnchanged);
    mWidget.ZoomTo(1, 0.1f);
    Step(mWidget, 3);
    EXPECT_EQ(mWidget.mX, 0);
    EXPECT_EQ(mWidget.mScaleX, 1);
    EXPECT_FALSE(mWidget.IsAnimating());

    mWidget.ZoomTo(2, 0.1f);
    // The zoom to 2 must settle before the 1000-step cap and leave x finite.
    const int steps = StepsUntilIdle();
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(mWidget.mScaleX, 2);
    EXPECT_TRUE(std::isfinite(mWidget.mX));
}

TEST_F(DynamicWidgetMotionTest, ShearMovesToItsTargetAndCircleEndsOnItsAngle)
{
    // A shear of 0.5 reached at 0.1 per step takes 5 steps.
    mWidget.SetShear(0.5f, 0, 0, 0, 0.1f, 0, 1);
    EXPECT_EQ(StepsUntilIdle(), 5);
    EXPECT_EQ(mWidget.mShearX, 0.5f);

    mWidget.MoveTo(110, 100, kLeaveUnchanged, 0, 0, 0, false, 0);
    // Circling (100, 100) from (110, 100) by 90 degrees at 10 per step takes 9 steps and ends at
    // (100, 90), above the centre, since screen y grows downward.
    mWidget.CircleAround(100, 100, 90, 10);
    EXPECT_EQ(StepsUntilIdle(), 9);
    EXPECT_NEAR(mWidget.mX, 100, 1e-4);
    EXPECT_NEAR(mWidget.mY, 90, 1e-4) << "a positive angle turns up the screen";
}

TEST_F(DynamicWidgetMotionTest, AThrownArcLandsOnItsTarget)
{
    mWidget.MoveTo(0, 100, kLeaveUnchanged, 0, 0, 0, false, 0);
    // A thrown arc from (0, 100) to (50, 100) over 10 steps, with -40 as the height, lands exactly
    // on its target.
    mWidget.ThrowArc(50, 100, 0, 10, kLeaveUnchanged, false, -40);
    // Since y grows downward, the highest point is the smallest y, so it starts at the ends' y and
    // is lowered with std::min.
    float highest = 100;
    const int steps = StepsUntilIdle();
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(mWidget.mX, 50);
    EXPECT_EQ(mWidget.mY, 100);
    mWidget.ThrowArc(0, 100, 0, 10, kLeaveUnchanged, false, -40);
    for (int step = 0; step < 5; ++step) {
        Step(mWidget);
        highest = std::min(highest, mWidget.mY);
    }
    EXPECT_LE(highest, 61) << "at least 40 above the ends";
}

} // namespace
