// A transition animates a picture of the screen it replaces and goes when
// its script ends.
#include "menus/Transition.h"

#include <gtest/gtest.h>

#include "animation/DynamicWidget.h"
#include "graphics/Image.h"
#include "tests/menus/MenuTestApp.h"

namespace {

// Fixture for transitions. It needs a renderer, since a transition captures the screen into an
// image.
class TransitionTest : public MenuTest {
protected:
    void SetUp() override
    {
        mApp.Init();
        ASSERT_TRUE(mApp.mRenderer);
        // "fade-away" sets the screenshot to alpha 0.5 and lasts three steps. "no-such-transition"
        // has an empty script.
        mHost.LoadScripts(R"(
            <animation name="fade-away"><set id="screenshot" property="alpha" value="0.5"/><pause time="3"/></animation>
            <animation name="no-such-transition"/>)");
    }
};

TEST_F(TransitionTest, ThePictureOfTheScreenIsTheScriptsToAnimateUntilItEnds)
{
    // The same behaviour is expected whether drawWidgets is false or true.
    for (bool drawWidgets : {false, true}) {
        Show(new Menu(nullptr, false, false));
        auto* transition = Show(new Transition("fade-away", drawWidgets));
        DynamicWidget* screenshot = transition->FindScriptObject("screenshot");
        ASSERT_NE(screenshot, nullptr) << drawWidgets;
        ASSERT_NE(transition->GetCapturedImage(), nullptr) << drawWidgets;
        // The script's "screenshot" widget shows the captured 1280×720 image, and the script has
        // set its alpha.
        EXPECT_EQ(screenshot->mImage, transition->GetCapturedImage());
        EXPECT_EQ(transition->GetCapturedImage()->GetWidth(), 1280);
        EXPECT_EQ(transition->GetCapturedImage()->GetHeight(), 720);
        EXPECT_FLOAT_EQ(screenshot->mAlpha, 0.5f);
        EXPECT_EQ(transition->mZOrder, 1);

        // Four steps run past the three-step pause, so the transition has removed itself.
        mHost.Step(4);
        EXPECT_FALSE(IsDialog(transition)) << drawWidgets;
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

TEST_F(TransitionTest, ATransitionWithoutAScriptGoesAtOnce)
{
    // An empty script ends at once, so the transition is removed during Show.
    auto* transition = Show(new Transition("no-such-transition", false));
    EXPECT_FALSE(IsDialog(transition));
    EXPECT_EQ(transition->mParent, nullptr);
}

} // namespace
