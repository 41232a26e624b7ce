/*
 * Checks what the toolbar keeps when its script runs again: the hovered button and an unchanged
 * meter stay the same objects, while the other button, a hovered button that moved or changed its
 * image, and a meter with another front or source are made anew. The fixture sets the variables
 * for the hire button's x and image and the meter's source and front, runs the script again, then
 * hovers the hire button. The meter's source is a registered float; its handle text is both the
 * "progress" variable and the key FindMeter looks the meter up by.
 */
#include <gtest/gtest.h>

#include "game/Meter.h"
#include "tests/game/ToolbarLevel.h"

namespace testing_support {
namespace {

// A hovered button whose place, target and look come from variables, a
// second button, and a meter whose source and front come from variables.
const char* const kRebuildScripts = R"(
    <animation name="toolbar">
        <toolbar button="hire" x="hire-x" y="600" image="hire-image" action="add-worker" hover="hire_hover"/>
        <toolbar button="other" x="400" y="600" image="btn" action="add-worker"/>
        <meter x="10" y="650" value="progress" base="bar" front="front"/>
    </animation>
    <animation name="hire_hover">
        <append name="hovers" value1="hover" value2="ed"/>
    </animation>)";

class RebuildTest : public testing::Test {
protected:
    RebuildTest()
    {
        // 100 is the base value that the replacement test later changes to 120 and then restores.
        mLevel.Bar().SetVariable("hire-x", std::string("100"));
        mLevel.Bar().SetVariable("hire-image", std::string("btn"));
        mLevel.Bar().SetVariable("progress", mProgressEntry.GetHandle().ToText());
        mLevel.Bar().SetVariable("front", std::string("barfront"));
        mLevel.Bar().RestartScript();
        // Hovering runs hire_hover, which appends "hover" and "ed" to the hovers variable.
        mLevel.Host().Hover(Hire()->mId);
    }

    ToolbarButton* Hire() { return mLevel.Bar().FindButton("hire"); }
    ToolbarButton* Other() { return mLevel.Bar().FindButton("other"); }
    Meter* Bar() { return mLevel.Bar().FindMeter(mProgressEntry.GetHandle().ToText()); }

    ToolbarLevel<> mLevel{kRebuildScripts};
    float mProgress = 0.0f;
    // Declared after mProgress, so the float exists when its address is registered.
    RegisteredObject<float> mProgressEntry{&mProgress};
};

TEST_F(RebuildTest, TheHoveredButtonAndAnUnchangedMeterAreTheSameObjectsAfterARebuild)
{
    ToolbarButton* hire = Hire();
    ToolbarButton* other = Other();
    ASSERT_TRUE(hire != nullptr && other != nullptr && Bar() != nullptr);
    const Handle<Widget> hireHandle = hire->GetHandle();
    const Handle<Widget> otherHandle = other->GetHandle();
    const Handle<Widget> meterHandle = Bar()->GetHandle();
    EXPECT_EQ(mLevel.Bar().GetVariable("hovers"), "hovered");
    mProgress = 1.0f;
    mLevel.Step(10);
    // After 10 steps the shown value has risen above 0 without reaching 1, since it rises further
    // after the rebuild.
    const float shown = Bar()->GetShownValue();
    EXPECT_GT(shown, 0.0f);
    // Cleared so that the later "hovered" proves the hover script ran again on the kept button.
    mLevel.Bar().SetVariable("hovers", std::string());

    mLevel.Bar().RestartScript();
    mLevel.Step();

    EXPECT_EQ(Hire(), hireHandle.Get());
    EXPECT_TRUE(Hire()->mIsOver);
    EXPECT_NE(Hire()->mZOrder, ToolbarInterface::kKeptButtonZOrder);
    // Both the binding found by name and the one found by id lead to the kept button and its
    // action.
    EXPECT_EQ(mLevel.Bar().FindBinding("hire")->GetButton(), Hire());
    EXPECT_EQ(mLevel.Bar().FindBindingById(Hire()->mId)->mTarget, "add-worker");
    EXPECT_EQ(mLevel.Bar().GetVariable("hovers"), "hovered");
    EXPECT_EQ(Bar(), meterHandle.Get());
    EXPECT_GT(Bar()->GetShownValue(), shown);
    // Only one meter and one hire button are left in the panel.
    int meters = 0;
    int buttons = 0;
    for (Widget* child : mLevel.Bar().mChildren) {
        meters += dynamic_cast<Meter*>(child) != nullptr;
        buttons += dynamic_cast<ToolbarButton*>(child) != nullptr;
    }
    EXPECT_EQ(meters, 1);
    // Two buttons: the kept hire button and the remade other one.
    EXPECT_EQ(buttons, 2);
    // The button not under the mouse is made anew.
    EXPECT_EQ(otherHandle.Get(), nullptr);
    EXPECT_NE(Other(), nullptr);

    // The kept button works as before.
    mLevel.Host().Press(Hire()->mId);
    mLevel.Host().Release(Hire()->mId);
    // Reaching 3 hired workers shows the kept button's press still went through.
    EXPECT_EQ(mLevel.GetOffice().GetHiredWorkers(), 3);
}

TEST_F(RebuildTest, AHoveredButtonThatMovesOrChangesItsLookIsReplaced)
{
    struct Change {
        const char* variable;
        const char* value;
    };
    // Each change is tried alone: the x moves to 120, or the image becomes btn2.
    for (const Change change : {Change{"hire-x", "120"}, Change{"hire-image", "btn2"}}) {
        SCOPED_TRACE(change.variable);
        const Handle<Widget> before = Hire()->GetHandle();
        mLevel.Bar().SetVariable(change.variable, std::string(change.value));
        mLevel.Bar().RestartScript();
        mLevel.Step();
        EXPECT_EQ(before.Get(), nullptr);
        ASSERT_NE(Hire(), nullptr);
        // Back to the base values and hovered again, so the next change starts from the same kept
        // button.
        mLevel.Bar().SetVariable("hire-x", std::string("100"));
        mLevel.Bar().SetVariable("hire-image", std::string("btn"));
        mLevel.Bar().RestartScript();
        mLevel.Host().Hover(Hire()->mId);
    }
}

TEST_F(RebuildTest, AMeterWithAnotherFrontOrSourceIsReplaced)
{
    const Handle<Widget> first = Bar()->GetHandle();
    // barfront becomes bar.
    mLevel.Bar().SetVariable("front", std::string("bar"));
    mLevel.Bar().RestartScript();
    mLevel.Step();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(Bar(), nullptr);

    const Handle<Widget> second = Bar()->GetHandle();
    float other = 0.5f;
    RegisteredObject<float> otherEntry{&other};
    // Another float as the source, so the meter is looked up by a different handle text.
    mLevel.Bar().SetVariable("progress", otherEntry.GetHandle().ToText());
    mLevel.Bar().RestartScript();
    mLevel.Step();
    EXPECT_EQ(second.Get(), nullptr);
    // The old source's text now finds no meter at all.
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_NE(mLevel.Bar().FindMeter(otherEntry.GetHandle().ToText()), nullptr);
}

} // namespace
} // namespace testing_support
