/*
 * Runs animation scripts through the ScriptCommandTest host and checks what each widget command
 * does: the widget it targets, flag bits, the layer new objects go into and its push/pop stack,
 * finding opaque points, picking, attaching, moving, replacing, sibling order, merging and handing
 * "do" to the owner. The constructor registers three images and a short "oc-spark" animation that
 * every test can use. Tests then read objects back by id, buttons by name and variables from the
 * root widget, and some step the host further to see removals and ended scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "tests/animation/ScriptCommandFixture.h"
#include "widgets/FlagsMod.h"

namespace {

// Opaque and fully transparent pictures; "oc-spark" lives a little while.
class ObjectCommandsTest : public ScriptCommandTest {
protected:
    // oc-solid is 20x10 and oc-big 40x30; the 0u fill makes oc-clear the transparent one.
    ObjectCommandsTest()
    {
        mHost.DefineImage("oc-solid", 20, 10);
        mHost.DefineImage("oc-clear", 20, 10, 0u);
        mHost.DefineImage("oc-big", 40, 30);
        // oc-spark pauses 5 steps, so after Step(7) its widgets are gone.
        mHost.LoadScripts("<animation name=\"oc-spark\"><pause time=\"5\"/></animation>");
    }

    // Counts every AnimationWidget child, which is how sparks spawned by pick show up.
    static int CountSparks(const Widget& parent)
    {
        return int(std::count_if(parent.mChildren.begin(), parent.mChildren.end(),
                                 [](Widget* child) { return dynamic_cast<AnimationWidget*>(child) != nullptr; }));
    }
};

TEST_F(ObjectCommandsTest, WidgetCommandsWithoutATargetActOnTheLayerAndWithADeadOneOnNothing)
{
    // hide without an id hides the root; after set-layer, disable without an id hits the layer 'o'
    // and not the root; the unknown 'ghost' changes nothing.
    AnimationWidget& root = Run("<add image='oc-solid' id='o'/><hide id='ghost'/><define between='1'/><hide/>"
                                "<set-layer id='o'/><disable/>");
    EXPECT_FALSE(root.mVisible);
    EXPECT_FALSE(root.mDisabled);
    EXPECT_TRUE(Object("o")->mDisabled);
    EXPECT_EQ(root.GetVariable("between"), "1");
    // The script has one odd command, the hide of the unknown 'ghost', and exactly one problem is
    // expected.
    EXPECT_EQ(mHost.Problems().size(), 1u);
}

TEST_F(ObjectCommandsTest, FlagCommandsSetAndClearTheirBits)
{
    Run("<add image='oc-solid' id='o'/><mouse-visible id='o'/><crossfade id='o'/><crossfade id='o' disable='true'/>"
        "<crossfade id='o' disable='false'/><batch id='o' depth='3'/><allow-mouse id='o' disable='true'"
        " enable='true'/><set-priority id='o' priority='7'/>");
    const DynamicWidget* object = Object("o");
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->mMouseVisible);
    EXPECT_EQ(object->mWidgetFlagsMod.mAddFlags, WIDGETFLAGS_LAYER | WIDGETFLAGS_BATCH | WIDGETFLAGS_MOUSE);
    EXPECT_EQ(object->mWidgetFlagsMod.mRemoveFlags, WIDGETFLAGS_MOUSE);
    EXPECT_EQ(object->mBatchLayer, 3);
    EXPECT_EQ(object->mPriority, 7);
}

TEST_F(ObjectCommandsTest, TheLayerTakesNewObjectsAndTheStackGivesBackTheOneBefore)
{
    // Trace: inside goes into panel; push saves panel; deeper goes into inside; the first pop
    // gives panel back; the second pop, with nothing left pushed, keeps panel, so beside lands
    // there too.
    AnimationWidget& root =
        Run("<add image='oc-big' id='panel'/><set-layer id='panel'/><add image='oc-solid' id='inside'/>"
            "<push-layer/><set-layer id='inside'/><add image='oc-solid' id='deeper'/><pop-layer/><pop-layer/>"
            "<add image='oc-solid' id='beside'/>");
    EXPECT_EQ(Object("inside")->mParent, Object("panel"));
    EXPECT_EQ(Object("deeper")->mParent, Object("inside"));
    EXPECT_EQ(Object("beside")->mParent, Object("panel"));
    EXPECT_EQ(Object("panel")->mParent, &root);
}

TEST_F(ObjectCommandsTest, ALayerThatIsRemovedGivesWayToTheScriptsOwnWidget)
{
    // Trace: removing the current layer 'other' sends a to the root; popping back to the removed
    // 'other' sends b to the root; removing panel and popping back to it sends c to the root, and
    // the layerless hide hides the root.
    AnimationWidget& root = Run("<add image='oc-big' id='panel'/><add image='oc-big' id='other'/>"
                                "<set-layer id='panel'/><push-layer/><set-layer id='other'/><push-layer/>"
                                "<remove id='other'/><add image='oc-solid' id='a'/><pop-layer/>"
                                "<add image='oc-solid' id='b'/><pause time='2'/><remove id='panel'/><pop-layer/>"
                                "<add image='oc-solid' id='c'/><hide/>");
    EXPECT_EQ(Object("a")->mParent, &root);
    EXPECT_EQ(Object("b")->mParent, &root);
    mHost.Step(3);
    // The removed layers are deleted by now; nothing points at them.
    EXPECT_EQ(Object("panel"), nullptr);
    EXPECT_EQ(Object("c")->mParent, &root);
    EXPECT_FALSE(root.mVisible);
}

TEST_F(ObjectCommandsTest, APointInsideIsFoundOnlyOnOpaquePixels)
{
    // The 20 tries on the clear image find nothing, so px and py keep -1 and hit is 0.
    AnimationWidget& root = Run("<define px='-1' py='-1'/><add image='oc-clear' x='50' id='clear'/>"
                                "<add image='oc-solid' x='50' y='50' id='solid'/>"
                                "<get-point id='clear' x='px' y='py' found='hit' tries='20'/>"
                                "<get-point id='solid' x='qx' y='qy' found='hit2'/>");
    EXPECT_EQ(root.GetVariable("px"), "-1");
    EXPECT_EQ(root.GetVariable("py"), "-1");
    EXPECT_EQ(root.GetVariable("hit"), "0");
    EXPECT_EQ(root.GetVariable("hit2"), "1");
    const int x = std::stoi(root.GetVariable("qx"));
    const int y = std::stoi(root.GetVariable("qy"));
    // qx and qy fall inside the 20x10 image, not around its placement at (50,50), so the point is
    // in the image's own coordinates.
    EXPECT_TRUE(x >= 0 && x < 20 && y >= 0 && y < 10) << x << "," << y;
}

TEST_F(ObjectCommandsTest, PickScattersAtMostItsPointsOverTheShape)
{
    Run("<add image='oc-clear' id='clear'/><add image='oc-solid' x='10' y='20' id='solid'/>"
        "<add image='oc-big' x='100' y='100' id='holder'/>"
        "<pick id='solid' animation='oc-spark' points='3'/><pick id='clear' animation='oc-spark' points='3'/>"
        "<pick id='solid' animation='oc-spark' target='holder'/>");
    EXPECT_EQ(CountSparks(*Object("solid")), 3);
    EXPECT_EQ(CountSparks(*Object("clear")), 0);
    ASSERT_EQ(CountSparks(*Object("holder")), 1);
    // At the same place on screen as a point of the picked shape.
    const Widget* spark = Object("holder")->mChildren.front();
    // The solid shape covers screen x 10 to 30 and y 20 to 30; the holder sits at (100,100), so
    // the spark's local position is that range minus 100.
    EXPECT_TRUE(spark->mX >= 10 - 100 && spark->mX < 30 - 100 && spark->mY >= 20 - 100 && spark->mY < 30 - 100);
    // They go once their script ends.
    mHost.Step(7);
    EXPECT_EQ(CountSparks(*Object("solid")), 0);
}

TEST_F(ObjectCommandsTest, AttachKeepsThePlaceOnScreenAndRefusesToMakeACycle)
{
    // The attach of c to o would form a cycle, c to c attaches to itself and 'ghost' does not
    // exist; none of these may change anything.
    Run("<add image='oc-solid' x='10' y='10' id='o'/><add image='oc-big' x='100' y='50' id='c'/>"
        "<attach id='o' to='c'/><attach id='c' to='o'/><attach id='c' to='c'/><attach id='o' to='ghost'/>");
    DynamicWidget* object = Object("o");
    DynamicWidget* container = Object("c");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(object->mParent, container);
    // Screen position kept: (10,10) seen from c at (100,50) is (-90,-40).
    EXPECT_FLOAT_EQ(object->mX, -90);
    EXPECT_FLOAT_EQ(object->mY, -40);
    EXPECT_EQ(container->mParent, mHost.Root());
    // Still registered: commands find it in its new place.
    RunMore("<move id='o' x='5' speed='0'/>");
    EXPECT_FLOAT_EQ(object->mX, 5);
}

TEST_F(ObjectCommandsTest, AnAttachedButtonKeepsItsBindingAndItsPlace)
{
    mHost.LoadScripts("<animation name=\"oc-clicked\"><define clicked=\"1\"/></animation>");
    AnimationWidget& root =
        Run("<add image='oc-big' x='100' y='50' id='c'/>"
            "<add button='b' image='oc-solid' x='10' y='10' call='oc-clicked'/><attach button='b' to='c'/>"
            "<move button='b' dx='1'/>");
    ButtonWidget* button = Button("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mParent, Object("c"));
    // -90 from keeping the screen place, then +1 from the move's dx.
    EXPECT_FLOAT_EQ(button->mX, 10 - 100 + 1);
    EXPECT_FLOAT_EQ(button->mY, 10 - 50);
    // The click still reaches the script named in 'call' after the attach.
    mHost.Click(button->mId);
    EXPECT_EQ(root.GetVariable("clicked"), "1");
}

TEST_F(ObjectCommandsTest, ButtonMoveAnchorsAtItsPoint)
{
    // oc-solid is 20x10: centring on x 100 gives a left of 90, a bottom at 60 gives a top of 50,
    // and dy 2 makes 52.
    Run("<add button='b' image='oc-solid' x='10' y='10'/><move button='b' x='100' y='60' align='center'"
        " valign='bottom' dy='2'/>");
    EXPECT_FLOAT_EQ(Button("b")->mX, 90);
    EXPECT_FLOAT_EQ(Button("b")->mY, 52);
}

TEST_F(ObjectCommandsTest, ReplaceKeepsTheCentre)
{
    // The 20x10 image at (100,100) has its centre at (110,105); the 40x30 image keeps that centre.
    Run("<add image='oc-solid' x='100' y='100' id='o'/><replace id='o' image='oc-big'/>");
    const DynamicWidget* object = Object("o");
    EXPECT_FLOAT_EQ(object->GetCenterX(), 110);
    EXPECT_FLOAT_EQ(object->GetCenterY(), 105);
    EXPECT_EQ(object->mWidth, 40);
}

TEST_F(ObjectCommandsTest, OrderCommandsReorderTheSiblings)
{
    // Trace with behind meaning earlier in mChildren: abc, c behind a gives cab, a in front of b
    // gives cba... then b to the back gives bca.
    AnimationWidget& root = Run("<add image='oc-solid' id='a'/><add image='oc-solid' id='b'/>"
                                "<add image='oc-solid' id='c'/><put-behind id1='c' id2='a'/>"
                                "<put-in-front id1='a' id2='b'/><bring-to-back id='b'/>");
    const auto order = [this, &root] {
        std::string names;
        for (Widget* child : root.mChildren)
            names += child == Object("a") ? "a" : child == Object("b") ? "b" : "c";
        return names;
    };
    EXPECT_EQ(order(), "bca");
}

TEST_F(ObjectCommandsTest, SetDepthSortsTheSiblingsByDepth)
{
    AnimationWidget& root = Run("<add image='oc-solid' depth='5' id='a'/><add image='oc-solid' id='b'/>"
                                "<set-depth id='b' depth='9'/><bring-to-front id='a'/>");
    // Depth 9 keeps b last even after bring-to-front a, so depth wins over the bring-to-front
    // command.
    EXPECT_EQ(root.mChildren.back(), Object("b"));
    EXPECT_EQ(root.mChildren.front(), Object("a"));
}

TEST_F(ObjectCommandsTest, MergeCopiesTheReceiversSharedImageOnlyTheFirstTime)
{
    const auto shared = mHost.DefineImage("oc-receiver", 64, 64);
    Run("<add image='oc-receiver' id='r'/><add image='oc-solid' id='a'/><add image='oc-solid' id='b'/>"
        "<add image='oc-solid' id='kept'/><merge id='a' with='r'/>");
    DynamicWidget* receiver = Object("r");
    ASSERT_NE(receiver, nullptr);
    Image* copy = receiver->mImage;
    EXPECT_NE(copy, shared.get());
    EXPECT_TRUE(receiver->mOwnsImage);
    EXPECT_EQ(Object("a"), nullptr);
    // Later merges draw into the same copy; remove='false' keeps the merged object.
    RunMore("<merge id='b' with='r'/><merge id='kept' with='r' remove='false'/>");
    EXPECT_EQ(receiver->mImage, copy);
    EXPECT_EQ(Object("b"), nullptr);
    EXPECT_NE(Object("kept"), nullptr);
}

// Game code's side of "do".
class ActingWidget : public AnimationWidget {
public:
    explicit ActingWidget(const std::string& script) : AnimationWidget(script, 0, 0, false) {}
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override
    {
        mActions.push_back(action + "/" + parameter + "/" + object.ToText());
    }
    std::vector<std::string> mActions;
};

TEST_F(ObjectCommandsTest, DoAsksTheOwnerToActUnlessItNamesAnObject)
{
    // The do with an id goes to object 'o' and never reaches the owner; only the one without an id
    // is recorded.
    mHost.LoadScripts("<animation name=\"oc-do\"><add image=\"oc-solid\" id=\"o\"/>"
                      "<do id=\"o\" action=\"never\"/><do action=\"build\" parameter=\"stall\" object=\"12\"/>"
                      "</animation>");
    auto* widget = new ActingWidget("oc-do");
    mHost.Add(widget);
    EXPECT_EQ(widget->mActions, std::vector<std::string>{"build/stall/12"});
}

} // namespace
