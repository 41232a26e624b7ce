// Scripts are data: no value in one may end the program, exhaust memory,
// hold up a frame or start a wait that never ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "animation/EasingCurve.h"
#include "animation/MotionRecords.h"
#include "animation/ScriptNumbers.h"
#include "tests/animation/ScriptCommandFixture.h"
#include "tests/animation/TestAnimator.h"

namespace {

// A script object hit nowhere that counts its hit tests, so every point
// "get-point" and "pick" try is counted.
class CountingShape : public DynamicWidget {
public:
    // The shape gets a 20 x 20 picture at the origin with full opacity.
    explicit CountingShape(Image* image) : DynamicWidget(0, 0, image, 1.0f) {}

    using DynamicWidget::Contains;
    // Every point is a miss, so point searches use up all their tries and each try is counted.
    bool Contains(float, float) override
    {
        ++mHitTests;
        return false;
    }

    int mHitTests = 0;
};

// A root that persists with "shape" registered on it; the commands of a
// test run as its next script.
class ScriptBoundsTest : public ScriptCommandTest {
protected:
    void SetUp() override
    {
        // sb-spark pauses 5 steps, which gives pick an animation to place.
        mHost.LoadScripts("<animation name=\"sb-spark\"><pause time=\"5\"/></animation>");
        // persist keeps this root, so RunMore can later run each test's commands on it.
        AnimationWidget& root = Run("<persist/>");
        mShape = new CountingShape(mHost.MakeImage(20, 20));
        // It is registered under 'shape', the name every case targets.
        root.RegisterScriptObject("shape", mShape);
    }

    AnimationWidget& Root() { return *mHost.Root(); }

    CountingShape* mShape = nullptr;
};

// A command with a value past what it can take, run a hundred times.
struct HostileCase {
    const char* mName;
    std::string mCommand;
    const char* mReport;  // how the one report begins
    // What the command did: within its bounds.
    std::function<void(CountingShape&, AnimationWidget& root)> mCheck;
};

class HostileCommandTest : public ScriptBoundsTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCommandTest, IsSkippedOrClampedLoggedOnceAndTheScriptGoesOn)
{
    const HostileCase& hostile = GetParam();
    // A hundred repeats must still give only one report, and the define after the loop must still
    // run.
    EXPECT_NO_THROW(RunMore("<loop count='100'>" + hostile.mCommand + "</loop><define after='1'/>"));
    EXPECT_EQ(Root().GetVariable("after"), "1");
    ASSERT_EQ(mHost.Problems().size(), 1u) << testing::PrintToString(mHost.Problems());
    // rfind at position 0 tests that the report begins with the expected text.
    EXPECT_EQ(mHost.Problems()[0].rfind(hostile.mReport, 0), 0u) << mHost.Problems()[0];
    hostile.mCheck(*mShape, Root());
}

// Three hundred words, one a line in a narrow picture.
const std::string kTallText = [] {
    std::string text;
    for (int word = 0; word < 300; ++word)
        text += "a ";
    return text;
}();

// Each check shows that none of the refused command took effect, except where a bound clamps. Bob
// with index -1 appends a wave each time until kMaxWaves are held, then refuses. Appending s to
// itself starts from 'ss', because an unset variable reads as its own name, and doubles each run
// until it reaches 65536 characters after 16 runs; the next doubling is refused. Dividing 1 by 0
// stores 'inf', which fade then reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Bounds, HostileCommandTest,
    testing::Values(
        HostileCase{"HugeRectangle", "<add-rect id='huge' width='50000' height='50000'/>",
                    "Picture of 50000 x 50000 pixels is too large, command skipped (\"add-rect\"",
                    [](CountingShape&, AnimationWidget& root) { EXPECT_EQ(root.FindScriptObject("huge"), nullptr); }},
        HostileCase{"HugeTextWidth",
                    "<add text='wide' lookup='false' font='sc-font' width='100000' force-width='true' id='words'/>",
                    "Value \"100000\" of \"width\" is out of range, command skipped (\"add\"",
                    [](CountingShape&, AnimationWidget& root) { EXPECT_EQ(root.FindScriptObject("words"), nullptr); }},
        HostileCase{"TextTallerThanAnyPicture",
                    "<add text='" + kTallText + "' lookup='false' font='sc-font' width='30' id='words'/>",
                    "Picture of 28 x 4808 pixels is too large, command skipped (\"add\"",
                    [](CountingShape&, AnimationWidget& root) { EXPECT_EQ(root.FindScriptObject("words"), nullptr); }},
        HostileCase{"BobIndex", "<bob id='shape' height='2' index='200000000'/>",
                    "Value \"200000000\" of \"index\" is out of range, command skipped (\"bob\"",
                    [](CountingShape& shape, AnimationWidget&) { EXPECT_TRUE(shape.mBobWaves.empty()); }},
        HostileCase{"BobAppendedPastTheLimit", "<bob id='shape' height='2' index='-1'/>",
                    "Value \"-1\" of \"index\" is out of range, command skipped (\"bob\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_EQ(shape.mBobWaves.size(), size_t(DynamicWidget::kMaxWaves));
                    }},
        HostileCase{"FadeInOutIndex", "<fade-in-out id='shape' index='2147483647' amplitude='0.5' center='0.2'/>",
                    "Value \"2147483647\" of \"index\" is out of range, command skipped (\"fade-in-out\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_TRUE(shape.mOpacityWaves.empty());
                        EXPECT_EQ(shape.mBaseOpacity, 1.0f);
                    }},
        HostileCase{"FlashInterval", "<flash id='shape' interval='2000000000' cycles='2'/>",
                    "Value \"2000000000\" of \"interval\" is out of range, command skipped (\"flash\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_EQ(shape.mBlinkPeriod, 0);
                        EXPECT_FALSE(shape.IsAnimating());
                    }},
        HostileCase{"FlashStart", "<flash id='shape' interval='5' timer-init='2147483647'/>",
                    "Value \"2147483647\" of \"timer-init\" is out of range, command skipped (\"flash\"",
                    [](CountingShape& shape, AnimationWidget&) { EXPECT_EQ(shape.mBlinkPeriod, 0); }},
        HostileCase{"TesselateRows", "<tesselate id='shape' cols='4' rows='2000000000'/>",
                    "Value \"2000000000\" of \"rows\" is out of range, command skipped (\"tesselate\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_FALSE(shape.mTesselated);
                        EXPECT_EQ(shape.mTessRows, 0);
                    }},
        HostileCase{"CyclesThatNeverRunOut", "<cycle id='shape' rate='2' cycles='-1'/>",
                    "Value \"-1\" of \"cycles\" is out of range, command skipped (\"cycle\"",
                    [](CountingShape& shape, AnimationWidget&) { EXPECT_FALSE(shape.IsAnimating()); }},
        HostileCase{"GetPointTries", "<get-point id='shape' tries='2000000000' found='found'/>",
                    "Value \"2000000000\" of \"tries\" is out of range, command skipped (\"get-point\"",
                    [](CountingShape& shape, AnimationWidget& root) {
                        EXPECT_EQ(shape.mHitTests, 0);
                        EXPECT_FALSE(root.HasVariable("found"));
                    }},
        HostileCase{"PickPoints", "<pick id='shape' animation='sb-spark' points='3000000'/>",
                    "Value \"3000000\" of \"points\" is out of range, command skipped (\"pick\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_EQ(shape.mHitTests, 0);
                        EXPECT_TRUE(shape.mChildren.empty());
                    }},
        HostileCase{"PickTriesForEveryPoint", "<pick id='shape' animation='sb-spark' points='200' tries='100'/>",
                    "Value \"100\" of \"tries\" is out of range, command skipped (\"pick\"",
                    [](CountingShape& shape, AnimationWidget&) { EXPECT_EQ(shape.mHitTests, 0); }},
        HostileCase{"TextDoubledByAppending", "<append name='s' value1='s' value2='s'/>",
                    "Value \"ssssssssssssssssssssssssssssssssssssssss...\" of \"value2\" is out of range",
                    [](CountingShape&, AnimationWidget& root) { EXPECT_EQ(root.GetVariable("s").size(), 65536u); }},
        HostileCase{"NotANumber", "<set-velocity id='shape' horiz='nan'/>",
                    "Number \"nan\" is not finite, read as 0 (\"set-velocity\"",
                    [](CountingShape& shape, AnimationWidget&) {
                        EXPECT_EQ(shape.mVelocityX, 0.0f);
                        EXPECT_FALSE(shape.IsAnimating());
                    }},
        HostileCase{"InfinityFromAVariable",
                    "<divide name='q' value1='1' value2='0'/><fade id='shape' opacity='q' speed='0'/>",
                    "Number \"inf\" is not finite, read as 0 (\"fade\"",
                    [](CountingShape& shape, AnimationWidget&) { EXPECT_EQ(shape.mBaseOpacity, 0.0f); }}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.mName); });

TEST_F(ScriptBoundsTest, AtTheirBoundsPointsAreTriedInFull)
{
    RunMore("<get-point id='shape' tries='10000' found='found'/>");
    // Every try misses, so get-point uses all 10000 tries and writes found as 0.
    EXPECT_EQ(mShape->mHitTests, 10000);
    EXPECT_EQ(Root().GetVariable("found"), "0");
    RunMore("<pick id='shape' animation='sb-spark' points='100'/>");
    // The 100 points add another 10000 hit tests, 100 per point, and nothing is reported at these
    // bounds.
    EXPECT_EQ(mShape->mHitTests, 20000);
    EXPECT_TRUE(mHost.Problems().empty());
}

// A change that a "wait" waits for: it ends within the steps.
struct EndingWait {
    const char* mName;
    const char* mCommand;
    int mSteps;
};

class EndingWaitTest : public ScriptBoundsTest, public testing::WithParamInterface<EndingWait> {};

TEST_P(EndingWaitTest, EndsWithinItsSteps)
{
    // The wait holds back the define until the command's change is over.
    RunMore(std::string(GetParam().mCommand) + "<wait/><define after='1'/>");
    int steps = 0;
    // 1000 steps bound the loop, so a wait that never ends fails the test instead of hanging it.
    for (; steps < 1000 && !Root().HasVariable("after"); ++steps)
        mHost.Step();
    EXPECT_LE(steps, GetParam().mSteps);
    EXPECT_EQ(Root().GetVariable("after"), "1");
}

// Without a rate or an interval, a cycle or a flash ends at once. A fade and an expand to a value
// read as 0 run at the default speed, and 52 and 102 steps are the most allowed. The move ends at
// once.
INSTANTIATE_TEST_SUITE_P(
    Waits, EndingWaitTest,
    testing::Values(EndingWait{"CycleWithoutRate", "<cycle id='shape' rate='0' cycles='1'/>", 0},
                    EndingWait{"CycleMaskWithoutRate", "<cycle-mask id='shape' cycles='3'/>", 0},
                    EndingWait{"FlashWithoutInterval", "<flash id='shape' interval='0' cycles='2'/>", 0},
                    // A number that is no finite number reads as 0: the change
                    // runs its course at the default speed.
                    EndingWait{"FadeToNotANumber", "<fade id='shape' opacity='nan'/>", 52},
                    EndingWait{"ExpandToNotANumber", "<expand id='shape' scale='nan'/>", 102},
                    EndingWait{"MoveToInfinity", "<move id='shape' x='inf' y='1e40'/>", 0}),
    [](const testing::TestParamInfo<EndingWait>& info) { return std::string(info.param.mName); });

TEST(ScriptTimesTest, APauseLongerThanAFloatCountsEndsAfterTheLongestWait)
{
    TestAnimator animator;
    // A pause of 1e30 steps is longer than a float can count to by adding 1 at a time.
    animator.StartScript(
        Script("endless", {Command("pause", {{"time", "1e30"}}), Command("define", {{"after", "1"}})}));
    int steps = 0;
    for (; steps <= kMaxScriptSteps && !animator.HasVariable("after"); ++steps)
        animator.UpdateScript(1.0f);
    // steps counts the updates made before 'after' appeared, so the pause ended on update
    // kMaxScriptSteps.
    EXPECT_EQ(steps, kMaxScriptSteps);
}

TEST(ScriptTimesTest, AChangeLongerThanAFloatCountsEndsAfterTheLongestTime)
{
    DynamicWidget widget(0, 0, nullptr, 1.0f);
    // A linear tween of x from 0 to 100 lasting 1e9 steps, applied one step at a time.
    TweenRecord tween(std::make_unique<Linear>(), &widget, 1e9f, {PropertyRange{&widget.mX, 0, 100}}, false);
    int steps = 1;
    // steps starts at 1 so that it names the Apply call that reports the end. That end falls at
    // kMaxScriptSteps, with x at its end value of 100.
    for (; steps <= kMaxScriptSteps && !tween.Apply(1.0f); ++steps) {
    }
    EXPECT_EQ(steps, kMaxScriptSteps);
    EXPECT_EQ(widget.mX, 100);
}

} // namespace
