#include <gtest/gtest.h>

#include <functional>

#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/ToolbarLevel.h"

namespace testing_support {
namespace {

// Three buttons, one of them locked by a feature the level does not have
// (the fixture level has no customers).
const char* const kTutorialScripts = R"(
    <animation name="toolbar">
        <toolbar button="build" x="100" y="600" image="btn" action="add-worker"/>
        <toolbar button="hire" x="200" y="600" image="btn" action="add-worker"/>
        <toolbar button="judge" x="300" y="600" image="btn" action="add-worker" requires="customers"/>
    </animation>
    <animation name="tutorial-1">
        <wait-for-button-click id="hire"/>
        <wait-for-toolbar load="never"/>
    </animation>)";

class TutorialToolbarTest : public testing::Test {
protected:
    void Begin()
    {
        mLevel.Step();
        mTutorial = new Tutorial("tutorial-1", &Bar());
        mLevel.Screen().AddChild(mTutorial);
    }

    TutorialToolbar& Bar() { return mLevel.Bar(); }
    bool Disabled(const char* name) { return Bar().FindButton(name)->mDisabled; }
    void Press(const char* name)
    {
        const int id = Bar().FindButton(name)->mId;
        mLevel.Host().Press(id);
        mLevel.Host().Release(id);
    }

    ToolbarLevel<TutorialToolbar> mLevel{kTutorialScripts, true};
    Tutorial* mTutorial = nullptr;
};

TEST_F(TutorialToolbarTest, RestrictedRebuildsKeepOnlyAllowedButtonsAndNeverEnableALockedOne)
{
    mLevel.Step();
    EXPECT_FALSE(Disabled("build"));
    EXPECT_TRUE(Disabled("judge"));
    Bar().SetButtonDisabled("build", false);
    Bar().SetButtonDisabled("judge", false);
    Bar().SetRestricted(true);
    EXPECT_FALSE(Disabled("build"));
    EXPECT_TRUE(Disabled("hire"));
    EXPECT_EQ(Bar().FindButton("hire")->mDisabledImage, nullptr);

    Bar().RestartScript();
    EXPECT_FALSE(Disabled("build"));
    EXPECT_TRUE(Disabled("hire"));
    EXPECT_TRUE(Disabled("judge"));

    // Lifting the restriction rebuilds everything unrestricted.
    Bar().SetRestricted(false);
    EXPECT_FALSE(Disabled("hire"));
    EXPECT_TRUE(Disabled("judge"));
}

TEST_F(TutorialToolbarTest, AReleasedButtonWorksForOnePressAndTheTutorialHearsIt)
{
    Begin();
    ASSERT_TRUE(mTutorial->IsWaitingFor(Tutorial::kWaitButtonClick));
    Bar().SetRestricted(true);
    ASSERT_TRUE(Disabled("hire"));
    Bar().ReleaseButton("hire");
    EXPECT_FALSE(Disabled("hire"));
    const int hired = mLevel.GetOffice().GetHiredWorkers();

    Press("build");
    EXPECT_TRUE(mTutorial->IsWaitingFor(Tutorial::kWaitButtonClick));
    Press("hire");
    EXPECT_EQ(mLevel.GetOffice().GetHiredWorkers(), hired + 1);
    EXPECT_TRUE(mTutorial->IsWaitingFor(Tutorial::kWaitToolbar));
    EXPECT_TRUE(Disabled("hire"));
    EXPECT_FALSE(Bar().IsReleased("hire"));
    Press("hire");
    EXPECT_EQ(mLevel.GetOffice().GetHiredWorkers(), hired + 1);
}

TEST_F(TutorialToolbarTest, ToolbarScriptsStartedOrCalledReachTheTutorial)
{
    Begin();
    mTutorial->OnButtonClicked("hire");
    ASSERT_TRUE(mTutorial->IsWaitingFor(Tutorial::kWaitToolbar));
    Bar().StartScriptByName("toolbar");
    EXPECT_TRUE(mTutorial->IsWaitingFor(Tutorial::kWaitToolbar));
    Bar().CallScriptByName("never");
    EXPECT_FALSE(mTutorial->IsWaitingFor(Tutorial::kWaitToolbar));
}

TEST_F(TutorialToolbarTest, SkippingUnlocksEverythingAndRemovesTheTutorial)
{
    Begin();
    Bar().SetRestricted(true);
    ASSERT_TRUE(Disabled("hire"));
    auto* grid = dynamic_cast<TutorialGrid*>(&mLevel.GetGrid());
    grid->SetItemsLocked(true);
    grid->SetFeatureDisabled("bands", true);

    ButtonWidget* skip = mTutorial->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    skip->mListener->ButtonPress(skip->mId);
    mLevel.Step();
    EXPECT_EQ(CurrentTutorial(), nullptr);
    EXPECT_FALSE(Bar().IsRestricted());
    EXPECT_FALSE(Disabled("hire"));
    EXPECT_FALSE(grid->AreItemsLocked());
    EXPECT_TRUE(grid->IsFeatureEnabled("bands"));
}

// The generic bar with its gear and an item's bar whose back arrow stands
// over the gear's place, as on a level's screen; the gear hires, so its
// click can be counted.
const char* const kGearScripts = R"(
    <animation name="toolbar">
        <toolbar button="hire" x="100" y="600" image="btn" action="add-worker"/>
        <toolbar button="options" x="200" y="600" image="btn" action="add-worker"/>
    </animation>
    <animation name="item_bar">
        <toolbar button="back" x="210" y="595" image="btn2" call="item_bar_back"/>
    </animation>
    <animation name="item_bar_back">
        <load-generic/>
    </animation>)";

class GearUnderTheRestingMouseTest : public testing::Test {
protected:
    GearUnderTheRestingMouseTest()
    {
        mLevel.Step();
        // A point that both the gear and the back arrow cover.
        const FloatPoint gear = Gear()->GetAbsolutePosition();
        mX = static_cast<int>(gear.mX) + 30;
        mY = static_cast<int>(gear.mY) + 10;
    }

    TutorialToolbar& Bar() { return mLevel.Bar(); }
    ToolbarButton* Gear() { return Bar().FindButton("options"); }
    WidgetManager& Mouse() { return mLevel.Host().Manager(); }
    void ShowItemBar()
    {
        Bar().StartScriptByName("item_bar");
        EXPECT_EQ(Mouse().FindWidgetAt(float(mX), float(mY), nullptr, nullptr), Bar().FindButton("back"));
    }
    void PressHere() { Mouse().OnMouseDown(mX, mY, 1); }
    void ReleaseHere() { Mouse().OnMouseUp(mX, mY, 1); }

    ToolbarLevel<TutorialToolbar> mLevel{kGearScripts, true};
    int mX = 0;
    int mY = 0;
};

// However the gear comes under the resting mouse (a rebuild of the bar, the
// lock of the lesson lifted), it shows as hovered and takes the first click
// there with no move of the mouse.
TEST_F(GearUnderTheRestingMouseTest, TheGearRebuiltOrUnlockedUnderTheMouseAnswersItsFirstClick)
{
    struct Case {
        const char* what;
        bool restricted;
        std::function<void()> bringGear;
    };
    const Case cases[] = {
        {"the back arrow closes the item's bar", false,
         [this] {
             ShowItemBar();
             PressHere();
             ReleaseHere();
         }},
        {"the held back arrow goes with a reset of the bar", false,
         [this] {
             ShowItemBar();
             PressHere();
             Bar().ResetToolbar();
             mLevel.Step();
             ReleaseHere();
         }},
        {"the lesson lifts its lock", true, [this] { Bar().SetRestricted(false); }},
        {"the lesson allows the gear", true,
         [this] { Bar().SetButtonDisabled("options", false); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Bar().SetButtonDisabled("options", true);
        Bar().SetRestricted(test.restricted);
        Bar().ResetToolbar();
        ASSERT_EQ(Gear()->mDisabled, test.restricted);
        mLevel.Host().MoveMouse(mX, mY);

        test.bringGear();
        mLevel.Step();
        ASSERT_NE(Gear(), nullptr);
        EXPECT_FALSE(Gear()->mDisabled);
        EXPECT_TRUE(Gear()->mIsOver);
        const int hired = mLevel.GetOffice().GetHiredWorkers();
        PressHere();
        ReleaseHere();
        EXPECT_EQ(mLevel.GetOffice().GetHiredWorkers(), hired + 1);
    }
}

} // namespace
} // namespace testing_support
