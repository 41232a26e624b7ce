/*
 * Drives script commands that change one object's state (clip, time, shear, mask, when-done,
 * define-in) and the analyze command through the shared ScriptCommandTest fixture. Each test runs
 * a command string on a fresh root, then reads the object's fields or the root's variables. Some
 * tests step the host between checks, so a value is read once at the start and again after a
 * counted number of update steps. Analyze writes real numbers with six decimals and counts as bare
 * integers, and writes nothing for a value it cannot find.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/Image.h"
#include "tests/animation/ScriptCommandFixture.h"
#include "widgets/FlagsMod.h"

namespace {

class ObjectStateCommandsTest : public ScriptCommandTest {
protected:
    // Every test here adds the 20 x 10 "os-box", so the half-size offsets below are 10 and 5.
    ObjectStateCommandsTest() { mHost.DefineImage("os-box", 20, 10); }
};

TEST_F(ObjectStateCommandsTest, ClipSetsOnlyTheEdgesGivenAndAbsolutePositionsMoveWithTheObject)
{
    Run("<add image='os-box' x='40' id='o'/><clip id='o' x2='30'/>"
        "<clip id='o' x1='100' y2='15' position='absolute'/>");
    const DynamicWidget* object = Object("o");
    EXPECT_FLOAT_EQ(object->mAbsClip.mX2, 30);
    // Edges that the clip does not name stay at the open bound of plus or minus 1e6.
    EXPECT_FLOAT_EQ(object->mAbsClip.mX1, -1e6f);
    EXPECT_FLOAT_EQ(object->mAbsClip.mY1, -1e6f);
    EXPECT_FLOAT_EQ(object->mAbsClip.mY2, 1e6f);
    // The absolute clip lands in the other rectangle, measured from the object: 100 less its x of
    // 40 is 60, and y2 stays 15 because the object sits at y 0.
    EXPECT_FLOAT_EQ(object->mRelClip.mX1, 60);
    EXPECT_FLOAT_EQ(object->mRelClip.mY2, 15);
    EXPECT_FLOAT_EQ(object->mRelClip.mX2, 1e6f);
}

TEST_F(ObjectStateCommandsTest, TimeSlowsTheObjectStepByStepOrAtOnce)
{
    Run("<add image='os-box' id='slow'/><add image='os-box' id='now'/><time id='slow' rate='0.5'/>"
        "<time id='now' rate='0.5' speed='0'/>");
    // speed='0' applies the rate at once.
    EXPECT_FLOAT_EQ(Object("now")->mTimeScale, 0.5f);
    mHost.Step(10);
    // Without a speed, the rate moves 0.01 a step from 1, so after 10 steps it is 0.9.
    EXPECT_NEAR(Object("slow")->mTimeScale, 0.9f, 1e-4f);
    mHost.Step(45);
    // After 55 steps in all, the 50-step run down to 0.5 has ended, and the rate stays there
    // instead of going on to 0.45.
    EXPECT_FLOAT_EQ(Object("slow")->mTimeScale, 0.5f);
}

TEST_F(ObjectStateCommandsTest, ShearTurnsAboutThePivotItsArgumentsGive)
{
    Run("<add image='os-box' id='a'/><add image='os-box' id='b'/>"
        "<shear id='a' x='0.5' speed='0' align='left' valign='bottom'/>"
        "<shear id='b' y='0.25' x-offset='4' y-offset='1'/>");
    const DynamicWidget* a = Object("a");
    EXPECT_FLOAT_EQ(a->mShearX, 0.5f);
    EXPECT_FLOAT_EQ(a->mShearY, 0);
    // The pivot is measured from the object's centre: the left edge of the 20-wide box is -10 and
    // the bottom of the 10-high box is +5.
    EXPECT_FLOAT_EQ(a->mShearPivotX, -10);
    EXPECT_FLOAT_EQ(a->mShearPivotY, 5);
    const DynamicWidget* b = Object("b");
    // Offsets count from the top-left corner, which is at (-10, -5) from the centre, so x-offset 4
    // and y-offset 1 give (-6, -4).
    EXPECT_FLOAT_EQ(b->mShearPivotX, 4 - 10);
    EXPECT_FLOAT_EQ(b->mShearPivotY, 1 - 5);
    // Without a speed, the shear moves 0.01 a step toward its goal, so b is still animating.
    EXPECT_FLOAT_EQ(b->mShearSpeedY, 0.01f);
    EXPECT_TRUE(b->IsAnimating());
}

TEST_F(ObjectStateCommandsTest, SetMaskTakesTheImageOrNone)
{
    const auto mask = mHost.DefineImage("os-mask", 8, 8);
    Run("<add image='os-box' id='o'/><set-mask id='o' image='os-mask'/>");
    EXPECT_EQ(Object("o")->mMaskImage, mask.get());
    // A set-mask that names no image clears the mask.
    RunMore("<set-mask id='o'/>");
    EXPECT_EQ(Object("o")->mMaskImage, nullptr);
}

TEST_F(ObjectStateCommandsTest, WhenDoneActsAtOnceOnAStillObjectAndLaterOnAMovingOne)
{
    AnimationWidget& root = Run("<add image='os-box' id='still'/><add image='os-box' id='moving'/>"
                                "<move id='moving' x='10' speed='1'/><when-done id='still' remove='true'/>"
                                "<when-done id='moving' remove='true' hide='false'/>");
    // A still object acts on when-done right away, so 'still' is already gone.
    EXPECT_EQ(Object("still"), nullptr);
    DynamicWidget* moving = Object("moving");
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->mParent, &root);
    // Moving 10 units at 1 a step, the object still has its parent after 9 steps and is removed by
    // the 11th.
    mHost.Step(9);
    EXPECT_EQ(moving->mParent, &root);
    mHost.Step(2);
    EXPECT_EQ(Object("moving"), nullptr);
}

TEST_F(ObjectStateCommandsTest, WhenDoneEndsCrossfadingAndRecursionOfAStillObject)
{
    Run("<add image='os-box' id='o'/><crossfade id='o'/><recursive id='o'/>"
        "<when-done id='o' stop-crossfading='true' stop-recursion='1' hide='true'/>");
    const DynamicWidget* object = Object("o");
    // crossfade sets the layer flag and recursive sets both recursive modes. The when-done options
    // clear them, and hide='true' hides the object, all at once because it does not move.
    EXPECT_EQ(object->mWidgetFlagsMod.mAddFlags & WIDGETFLAGS_LAYER, 0);
    EXPECT_FALSE(object->mRecursiveTransform);
    EXPECT_FALSE(object->mRecursiveColor);
    EXPECT_FALSE(object->mVisible);
}

TEST_F(ObjectStateCommandsTest, DefineInHandsVariablesToAnotherScriptOnly)
{
    // The 50-step pause keeps the child script alive while define-in runs.
    mHost.LoadScripts("<animation name=\"os-child\"><pause time=\"50\"/></animation>");
    Run("<define who='me'/><play animation='os-child' id='child'/><add image='os-box' id='plain'/>"
        "<define-in id='child' name='who' count='3'/><define-in id='plain' name='x'/>");
    auto* child = Object<AnimationWidget>("child");
    ASSERT_NE(child, nullptr);
    // Each argument other than id becomes a variable in the child, with variable names
    // substituted: name='who' reads the root's who, which is 'me'.
    EXPECT_EQ(child->GetVariable("name"), "me");
    EXPECT_EQ(child->GetVariable("count"), "3");
    EXPECT_FALSE(child->HasVariable("id"));
}

// --- analyze ---

TEST_F(ObjectStateCommandsTest, AnalyzeWritesAnObjectsValuesUnderTheNamesAsWritten)
{
    mHost.DefineImage("os-strip", 64, 32, 0xFF000000u, 2, 4);
    AnimationWidget& root =
        Run("<define px='py'/><add image='os-strip' x='10' y='20' id='o'/><set-frame id='o' frame='5'/>"
            "<flip id='o'/><set-velocity id='o' horiz='3' vert='4'/>"
            "<fade-in-out id='o' index='1' amplitude='0.1' timer='0.5'/>"
            "<analyze id='o' x='px' right='r' center-y='cy' width='w' frame='f' image='i' cols='c' frames='n'"
            " flip-x='fx' flip-y='fy' speed='s' changing='ch' offset-x='ox' opacity-timer-1='t1'"
            " opacity-timer-7='t7'/>");
    // Target variable names are taken as written: px is set even though it holds 'py', and py
    // stays unset.
    EXPECT_EQ(root.GetVariable("px"), "10.000000");
    EXPECT_FALSE(root.HasVariable("py"));
    // The strip's 64 x 32 picture in 2 rows and 4 columns gives 16 x 16 cels. So right is 10 + 16
    // = 26 and center-y is 20 + 8 = 28. Speed is the length of the velocity, sqrt(3*3 + 4*4) = 5.
    EXPECT_EQ(root.GetVariable("r"), "26.000000");
    EXPECT_EQ(root.GetVariable("cy"), "28.000000");
    EXPECT_EQ(root.GetVariable("w"), "16");
    EXPECT_EQ(root.GetVariable("f"), "5");
    EXPECT_EQ(root.GetVariable("i"), "os-strip");
    EXPECT_EQ(root.GetVariable("c"), "4");
    EXPECT_EQ(root.GetVariable("n"), "8");
    EXPECT_EQ(root.GetVariable("fx"), "1");
    EXPECT_EQ(root.GetVariable("fy"), "0");
    EXPECT_EQ(root.GetVariable("s"), "5.000000");
    EXPECT_EQ(root.GetVariable("ch"), "1");
    EXPECT_EQ(root.GetVariable("ox"), "0.000000");
    // t1 is the timer given to opacity wave 1.
    EXPECT_EQ(root.GetVariable("t1"), "0.500000");
    // A wave the object does not have tells nothing.
    EXPECT_FALSE(root.HasVariable("t7"));
}

TEST_F(ObjectStateCommandsTest, AnalyzeOfAnImagelessObjectMeasuresNoCels)
{
    // An empty image name gives an object with no picture: its image name reads empty and its cel
    // counts are 0.
    AnimationWidget& root = Run("<add image='' id='o'/><analyze id='o' image='i' cols='c' frames='n'/>");
    EXPECT_EQ(root.GetVariable("i"), "");
    EXPECT_EQ(root.GetVariable("c"), "0");
    EXPECT_EQ(root.GetVariable("n"), "0");
}

TEST_F(ObjectStateCommandsTest, AnalyzeOfAButtonWritesOnlyTheStatesItHasPicturesFor)
{
    AnimationWidget& root = Run("<add button='plain' type='os-none' text='ab' lookup='false' x='10' y='4'/>"
                                "<add button='framed' image='os-box' x='50'/>"
                                "<analyze button='plain' up-image='u1' x='x1' bottom='b1' height='h1'/>"
                                "<analyze button='framed' up-image='u2' down-image='d2' over-image='o2'/>");
    EXPECT_FALSE(root.HasVariable("u1"));
    // The plain button has no pictures, so no up-image is written, yet its position and size are:
    // bottom 20 is y 4 plus height 16.
    EXPECT_EQ(root.GetVariable("x1"), "10.000000");
    EXPECT_EQ(root.GetVariable("b1"), "20.000000");
    EXPECT_EQ(root.GetVariable("h1"), "16");
    EXPECT_EQ(root.GetVariable("u2"), "os-box");
    // Without a pressed picture the button shows its normal one pressed.
    EXPECT_EQ(root.GetVariable("d2"), "os-box");
    // There is no over picture and none is borrowed, so o2 stays unset.
    EXPECT_FALSE(root.HasVariable("o2"));
}

TEST_F(ObjectStateCommandsTest, AnalyzeMeasuresImagesAndTextsWithoutATarget)
{
    mHost.DefineImage("os-sheet", 256, 128, 0xFF000000u, 2, 4);
    mHost.DefineString("os-greeting", "Hello [player]");
    mApplication.mPlayerName = "Bo";
    AnimationWidget& root =
        Run("<analyze image='os-sheet' width='w' height='h' frames='f' rows='r'/>"
            "<analyze image='os-nowhere' width='w0' frames='f0'/>"
            "<analyze font='sc-font' text='os-greeting' width='tw' height='th' ascent='ta'/>"
            "<analyze font='sc-font' text='aaa bbb' lookup='false' maxwidth='30' width='ww' height='wh'/>"
            "<analyze width='untouched'/>");
    // The 256 x 128 sheet in 2 rows and 4 columns has 64 x 64 cels and 8 frames. An unknown image
    // measures 0.
    EXPECT_EQ(root.GetVariable("w"), "64");
    EXPECT_EQ(root.GetVariable("h"), "64");
    EXPECT_EQ(root.GetVariable("f"), "8");
    EXPECT_EQ(root.GetVariable("r"), "2");
    EXPECT_EQ(root.GetVariable("w0"), "0");
    EXPECT_EQ(root.GetVariable("f0"), "0");
    // 'Hello [player]' becomes 'Hello Bo', which is 8 characters at 6 pixels each.
    EXPECT_EQ(root.GetVariable("tw"), std::to_string(8 * 6));
    EXPECT_EQ(root.GetVariable("th"), "16");
    EXPECT_EQ(root.GetVariable("ta"), "12");
    // 'aaa bbb' is 42 pixels wide, over maxwidth 30, so it wraps to two lines: the widest is 3 x 6
    // = 18 and the height is 2 x 16 = 32.
    EXPECT_EQ(root.GetVariable("ww"), "18");
    EXPECT_EQ(root.GetVariable("wh"), "32");
    // With neither an image nor a text there is nothing to measure, and no variable is written.
    EXPECT_FALSE(root.HasVariable("untouched"));
}

} // namespace
