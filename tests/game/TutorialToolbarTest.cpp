#include <gtest/gtest.h>

#include <functional>

#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "resources/ImageTable.h"
#include "tests/game/ToolbarLevel.h"

namespace testing_support {
namespace {

// Three buttons, one of them locked by a feature the level does not have
// (the fixture level has no customers), and a clear area that only shows a
// tip.
const char* const kTutorialScripts = R"(
    <animation name="toolbar">
        <toolbar button="build" x="100" y="600" image="btn" action="add-worker"/>
        <toolbar button="hire" x="200" y="600" image="btn" action="add-worker"/>
        <toolbar button="judge" x="300" y="600" image="btn" action="add-worker" requires="customers"/>
        <toolbar button="tip" x="400" y="600" image="btn"/>
    </animation>
    <animation name="tutorial-1">
        <wait-for-button-click id="hire"/>
        <wait-for-toolbar load="never"/>
    </animation>)";

class TutorialToolbarTest : public testing::Test {
protected:
    TutorialToolbarTest()
    {
        mLevel.Host().DefineImage("locked", 10, 10);
        mGreyFace = mLevel.DefineImage("DisabledItemButtonUp", 64, 64);
        for (const char* state : {"Over", "Down", "Disabled"})
            mLevel.DefineImage(std::string("DisabledItemButton") + state, 64, 64);
        // Made again with the pictures of the locked look.
        Bar().RestartScript();
    }

    void Begin()
    {
        mLevel.Step();
        mTutorial = new Tutorial("tutorial-1", &Bar());
        mLevel.Screen().AddChild(mTutorial);
    }

    TutorialToolbar& Bar() { return mLevel.Bar(); }
    bool Disabled(const char* name) { return Bar().FindButton(name)->mDisabled; }
    // The look of a button the level does not have: the grey face under the
    // lock.
    bool LooksLocked(const char* name)
    {
        const ToolbarButton* button = Bar().FindButton(name);
        return button->mUpImage == mGreyFace && button->mChildren.size() == 1;
    }
    // Its own face and nothing over it.
    bool LooksItself(const char* name)
    {
        const ToolbarButton* button = Bar().FindButton(name);
        return button->mUpImage == LookupImage("btn").get() && button->mChildren.empty();
    }
    void Press(const char* name)
    {
        const int id = Bar().FindButton(name)->mId;
        mLevel.Host().Press(id);
        mLevel.Host().Release(id);
    }

    ToolbarLevel<TutorialToolbar> mLevel{kTutorialScripts, true};
    Tutorial* mTutorial = nullptr;
    Image* mGreyFace = nullptr;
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
    EXPECT_TRUE(LooksLocked("hire"));

    Bar().RestartScript();
    EXPECT_FALSE(Disabled("build"));
    EXPECT_TRUE(Disabled("hire"));
    EXPECT_TRUE(Disabled("judge"));

    // Lifting the restriction rebuilds everything unrestricted.
    Bar().SetRestricted(false);
    EXPECT_FALSE(Disabled("hire"));
    EXPECT_TRUE(Disabled("judge"));
}

// A button the lesson keeps out of use looks as one the level does not
// have, the grey face under the lock, and gets its own face back whenever
// the lesson lets it go. An area that only shows a tip is out of use too,
// with no face to lock.
TEST_F(TutorialToolbarTest, AButtonKeptOutOfUseLooksLockedUntilTheLessonLetsItGo)
{
    mLevel.Step();
    Bar().SetButtonDisabled("build", false);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool restricted;
        bool hireLocked;
    };
    const Case cases[] = {
        {"the lesson locks the bar", [this] { Bar().SetRestricted(true); }, true, true},
        {"it releases the button for one press", [this] { Bar().ReleaseButton("hire"); }, true, false},
        {"the button is pressed", [this] { Press("hire"); }, true, true},
        {"the lesson allows it", [this] { Bar().SetButtonDisabled("hire", false); }, true, false},
        {"the lesson disallows it", [this] { Bar().SetButtonDisabled("hire", true); }, true, true},
        {"the bar is rebuilt", [this] { Bar().RestartScript(); }, true, true},
        {"the lesson lifts its lock", [this] { Bar().SetRestricted(false); }, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.act();
        EXPECT_EQ(Disabled("hire"), test.hireLocked);
        EXPECT_EQ(LooksLocked("hire"), test.hireLocked);
        EXPECT_EQ(LooksItself("hire"), !test.hireLocked);
        EXPECT_TRUE(LooksItself("build"));
        EXPECT_TRUE(LooksLocked("judge"));
        EXPECT_EQ(Disabled("tip"), test.restricted);
        EXPECT_TRUE(LooksItself("tip"));
    }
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
