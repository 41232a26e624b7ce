#include <gtest/gtest.h>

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

} // namespace
} // namespace testing_support
