/*
 * Tests overlay animations, run through a ScriptHost. One test checks that an overlay nested under
 * an offset child still sits at the screen's corner, sized 1280×720 and at the overlay z-order.
 * The other plays a script that shows an overlay for five steps over a button under the mouse. It
 * checks that the overlay takes the hover and clicks until it ends, and only then lets the script
 * go on.
 */
#include "menus/OverlayAnimation.h"

#include <gtest/gtest.h>

#include "tests/support/script/ScriptHost.h"
#include "widgets/ButtonWidget.h"

namespace {

class OverlayAnimationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // "ov-show" lasts five steps. "ov-plays" shows it with id "cover", waits for it to finish,
        // then defines done.
        mHost.LoadScripts(R"(
            <animation name="ov-show"><pause time="5"/></animation>
            <animation name="ov-menu"><persist/></animation>
            <animation name="ov-plays">
                <overlay animation="ov-show" id="cover" shade="dark"/>
                <wait-for-animations/>
                <define done="1"/>
            </animation>)");
    }

    ScriptHost mHost;
};

TEST_F(OverlayAnimationTest, AnOverlayInsideAnOffsetChildStillCoversTheScreenFromItsCorner)
{
    AnimationWidget& root = mHost.Start("ov-menu");
    root.MoveTo(0, 0, kLeaveUnchanged, 0, 0, 0, false, 0);
    // The child is offset by 100,50, but the overlay's absolute corner is still expected at 0,0.
    auto* offset = new AnimationWidget("ov-menu", 100, 50, false);
    root.AddChild(offset);
    auto* overlay = new OverlayAnimation("ov-show");
    offset->AddChild(overlay);
    const FloatPoint corner = overlay->GetAbsolutePosition();
    EXPECT_EQ(corner.mX, 0);
    EXPECT_EQ(corner.mY, 0);
    EXPECT_EQ(overlay->mWidth, 1280);
    EXPECT_EQ(overlay->mHeight, 720);
    EXPECT_EQ(overlay->mZOrder, OverlayAnimation::kOverlayOrder);
}

TEST_F(OverlayAnimationTest, AnOverlaySwallowsTheMouseWhileItPlaysAndGivesTheHoverBackWhenItEnds)
{
    // Records each action it receives, so a click that reaches the button shows up in mActions.
    class ActingRoot : public AnimationWidget {
    public:
        using AnimationWidget::AnimationWidget;
        void DoAction(const std::string& action, const std::string&, ObjectHandle) override
        {
            mActions.push_back(action);
        }
        std::vector<std::string> mActions;
    };
    auto* root = new ActingRoot("ov-plays", 0, 0, false);
    ScriptBinding binding;
    binding.mName = "below";
    binding.mKind = BindingKind::Action;
    binding.mTarget = "pressed";
    ButtonWidget& below = mHost.AddScriptButton(*root, binding, 10, 10, 40, 40);
    // The mouse is over the button before the root is added, so the overlay comes up under a hover
    // that already exists.
    mHost.MoveMouse(20, 20);
    mHost.Add(root);
    // The overlay came up over the button under the mouse.
    auto* overlay = dynamic_cast<OverlayAnimation*>(root->FindScriptObject("cover"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetVariable("shade"), "dark");
    EXPECT_FALSE(below.mIsOver);
    mHost.ClickAt(20, 20);
    EXPECT_TRUE(root->mActions.empty());
    // Four steps are still inside the five-step pause, so the script has not passed its wait.
    mHost.Step(4);
    EXPECT_FALSE(root->HasVariable("done"));
    // The fifth step ends the overlay: it is removed and the button gets its hover back.
    mHost.Step();
    EXPECT_TRUE(below.mIsOver);
    EXPECT_EQ(root->FindScriptObject("cover"), nullptr);
    // The script's wait ends one step after the overlay goes.
    mHost.Step();
    EXPECT_EQ(root->GetVariable("done"), "1");
    mHost.ClickAt(20, 20);
    // With the overlay gone, the click reaches the button and triggers its "pressed" action.
    EXPECT_EQ(root->mActions, std::vector<std::string>{"pressed"});
}

} // namespace
