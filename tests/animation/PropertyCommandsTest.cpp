/*
 * Runs each 'set' or 'change' case through a TestAnimator on an object registered as 'obj', with
 * variable v holding 42. It then steps the object and compares x, y, opacity and angle. A case's
 * steps are calls to UpdateFractionStep(1), so times in the cases count such steps. The last test
 * follows one eased change step by step and checks that the transform is marked for rebuilding
 * after each step.
 */
#include <gtest/gtest.h>

#include "animation/DynamicWidget.h"
#include "tests/animation/TestAnimator.h"

namespace {

// One "set" or "change" on an object at x 20, y 30, opacity 0.5, angle 0,
// the object stepped some update steps, and what its properties are then.
struct PropertyCase {
    const char* mName;
    const char* mCommand;
    std::map<std::string, std::string> mArguments;
    int mSteps;
    float mX, mY, mOpacity, mAngle;
};

class PropertyCommandTest : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyCommandTest, WritesWhatItNames)
{
    const PropertyCase& test = GetParam();
    // The last argument is the starting opacity, 0.5.
    DynamicWidget object(0, 0, nullptr, 0.5f);
    object.mX = 20;
    object.mY = 30;
    TestAnimator animator;
    animator.SetVariable("v", "42");
    animator.RegisterScriptObject("obj", &object);
    auto arguments = test.mArguments;
    // Every case's command targets the registered object, whatever its own arguments say.
    arguments["id"] = "obj";
    animator.StartScript(Script("s", {Command(test.mCommand, arguments)}));
    for (int i = 0; i < test.mSteps; ++i)
        object.UpdateFractionStep(1.0f);
    EXPECT_FLOAT_EQ(object.mX, test.mX);
    EXPECT_FLOAT_EQ(object.mY, test.mY);
    EXPECT_NEAR(object.mOpacity, test.mOpacity, 1e-5f);
    EXPECT_FLOAT_EQ(object.mAngle, test.mAngle);
}

// The cases trace from x 20, y 30. A single value fills every property listed, and offsets add: 20
// + 5 and 30 - 5. An unknown name still takes its number, so x gets 1 and y gets 3, and extra
// numbers are dropped. A change from start 1 to 0 over 4 steps is back at 0.5 after 2 steps. One
// offset of 100 is added to both x and y, and a change with no time runs 50 steps.
INSTANTIATE_TEST_SUITE_P(
    Commands, PropertyCommandTest,
    ::testing::Values(
        PropertyCase{"SetOneValueForTwo", "set", {{"property", "x,y"}, {"value", "10"}}, 0, 10, 10, 0.5f, 0},
        PropertyCase{"SetOffsets", "set", {{"property", "x, y"}, {"offset", "5,-5"}}, 0, 25, 25, 0.5f, 0},
        PropertyCase{"SetNothingToSet", "set", {{"property", "x,y"}}, 0, 20, 30, 0.5f, 0},
        PropertyCase{"SetSkipsANameThatIsNoPropertyKeepingItsPlace", "set",
                     {{"property", "x,bogus,y"}, {"value", "1,2,3"}}, 0, 1, 3, 0.5f, 0},
        PropertyCase{"SetIgnoresExtraNumbers", "set", {{"property", "angle"}, {"value", "7,8,9"}}, 0, 20, 30, 0.5f, 7},
        PropertyCase{"SetReadsVariablesInNumberLists", "set", {{"property", "x,y"}, {"value", "v,1e2"}}, 0, 42, 0,
                     0.5f, 0},
        PropertyCase{"SetPropertyNamesAreNeverVariables", "set", {{"property", "v"}, {"value", "1"}}, 0, 20, 30, 0.5f,
                     0},
        PropertyCase{"ChangeToAnEndOverItsTime", "change", {{"property", "opacity"}, {"end", "0"}, {"time", "100"}},
                     100, 20, 30, 0, 0},
        PropertyCase{"ChangeFromAStartJumpsFirst", "change",
                     {{"property", "opacity"}, {"start", "1"}, {"end", "0"}, {"time", "4"}}, 2, 20, 30, 0.5f, 0},
        PropertyCase{"ChangeByOffsetsEachFromItsOwnValue", "change",
                     {{"property", "x,y"}, {"offset", "100"}, {"time", "10"}}, 10, 120, 130, 0.5f, 0},
        PropertyCase{"ChangeTakesFiftyStepsByDefault", "change", {{"property", "angle"}, {"end", "90"}}, 50, 20, 30,
                     0.5f, 90},
        PropertyCase{"ChangeWithoutEndOrOffsetStaysPut", "change", {{"property", "x"}, {"time", "3"}}, 3, 20, 30, 0.5f,
                     0}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.mName); });

TEST(PropertyCommandsTest, AChangeRunsAlongItsCurveAndAnAngleRebuildsTheTransformEachStep)
{
    DynamicWidget object(0, 0, nullptr, 1.0f);
    TestAnimator animator;
    animator.RegisterScriptObject("obj", &object);
    animator.StartScript(Script("s", {Command("change", {{"id", "obj"},
                                                         {"property", "angle,opacity"},
                                                         {"end", "90,0"},
                                                         {"time", "10"},
                                                         {"curve", "in-quad"}})}));
    // The change starts moving the object as soon as the script runs.
    EXPECT_TRUE(object.IsAnimating());
    for (int i = 0; i < 5; ++i) {
        // BuildTransform clears the dirty mark first, which shows that each step's new angle marks
        // the transform again.
        object.BuildTransform();
        object.UpdateFractionStep(1.0f);
        EXPECT_TRUE(object.mTransformDirty) << i;
    }
    // Halfway along an in-quad curve: a quarter of the way.
    EXPECT_NEAR(object.mAngle, 22.5f, 1e-3f);
    // in-quad gives 0.5 squared = 0.25 of each change: 90 x 0.25 = 22.5 degrees, and opacity 1 -
    // 0.25.
    EXPECT_NEAR(object.mOpacity, 0.75f, 1e-5f);
}

} // namespace
