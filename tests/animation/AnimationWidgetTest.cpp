/*
 * Exercises AnimationWidget, a widget that runs a named animation script, through a ScriptHost
 * that loads scripts and then attaches, steps, clicks and removes widgets. SetUp loads four short
 * scripts that every test starts or attaches by name. The tests check three things: which widgets
 * leave when their script ends, how a script keeps its progress when its widget moves between
 * parents, and what a widget leaves in the manager once it is detached or deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animation/AnimationWidget.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/ClickListener.h"

namespace {

// Writes down which of its children completed.
class ListeningWidget : public AnimationWidget {
public:
    // Uses a script name that SetUp never loads and turns auto-removal off, so the widget stays
    // under the manager. Its only job is to be a parent whose AnimationComplete records the id of
    // each child that reports.
    ListeningWidget() : AnimationWidget("aw-no-script", 0, 0, false) {}
    void AnimationComplete(int id) override
    {
        // The base handler runs first, so the widget's own completion handling happens before the
        // id is recorded.
        AnimationWidget::AnimationComplete(id);
        mCompleted.push_back(id);
    }
    std::vector<int> mCompleted;
};

class AnimationWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // aw-short appends one + to runs and then pauses for 2. aw-long pauses for 5, defines
        // resumed and persists. aw-self moves its own widget to 33,44. aw-click does nothing but
        // start click listening.
        mHost.LoadScripts(R"(
            <animation name="aw-short"><append name="runs" value1="runs" value2="+"/><pause time="2"/></animation>
            <animation name="aw-long"><pause time="5"/><define resumed="1"/><persist/></animation>
            <animation name="aw-self"><set id="self" property="x,y" value="33,44"/></animation>
            <animation name="aw-click"><click/></animation>)");
    }

    ScriptHost mHost;
};

TEST_F(AnimationWidgetTest, AnAutoRemoveWidgetLeavesInTheUpdateItsScriptEndsAndAnotherStays)
{
    auto* kept = new AnimationWidget("aw-short", 0, 0, false);
    auto* removed = new AnimationWidget("aw-short", 0, 0, true);
    const Handle<Widget> removedHandle = removed->GetHandle();
    mHost.Add(kept);
    mHost.Add(removed);
    // After one Step the pause in aw-short is still running, so neither widget has gone yet.
    mHost.Step();
    EXPECT_NE(removedHandle.Get(), nullptr);
    // By the second Step the script has ended. Only the widget built with auto-removal leaves; the
    // other stays under the manager with its script finished.
    mHost.Step();
    EXPECT_EQ(removedHandle.Get(), nullptr);
    EXPECT_TRUE(kept->IsScriptFinished());
    EXPECT_EQ(kept->mParent, &mHost.Manager());
}

TEST_F(AnimationWidgetTest, SelfNamesTheWidgetItself)
{
    AnimationWidget& widget = mHost.Start("aw-self");
    EXPECT_EQ(widget.mX, 33);
    EXPECT_EQ(widget.mY, 44);
}

TEST_F(AnimationWidgetTest, AWidgetTakenOutAndAddedAgainDoesNotRunItsScriptAgain)
{
    AnimationWidget& widget = mHost.Start("aw-short");
    mHost.Step();
    // Cleared so that the removal does not destroy the widget, which the following lines still
    // use. It is set again once the widget is back under the host.
    widget.mAutoDelete = false;
    widget.RemoveFromParent();
    EXPECT_TRUE(widget.IsScriptFinished());
    mHost.Add(&widget);
    widget.mAutoDelete = true;
    // Five more Steps would give a rerun time to append again, yet runs must still hold a single
    // +. This shows that a finished script does not restart when its widget is attached again.
    mHost.Step(5);
    EXPECT_EQ(widget.GetVariable("runs"), "runs+");
}

TEST_F(AnimationWidgetTest, AWidgetMovedWithItsScriptKeepsItsPlaceAndItsFirstListener)
{
    auto* first = new ListeningWidget;
    auto* second = new ListeningWidget;
    mHost.Add(first);
    mHost.Add(second);
    auto* child = new AnimationWidget("aw-long", 0, 0, false);
    first->AddChild(child);
    mHost.Step(2);
    child->RemoveFromParentKeep();
    // Leaving the manager on the way counts as completing, for the listener.
    EXPECT_EQ(first->mCompleted, std::vector<int>{child->mId});
    second->AddChild(child);
    // Two Steps under first plus two under second leave resumed undefined, and the fifth Step
    // defines it. The 5-unit pause keeps its progress across the move: 2 + 2 + 1 = 5.
    mHost.Step(2);
    EXPECT_FALSE(child->HasVariable("resumed"));
    mHost.Step();
    EXPECT_EQ(child->GetVariable("resumed"), "1");
    child->RemoveFromParent();
    // The final removal reports to first again, giving it two entries, while second, the parent at
    // that moment, gets none. The listener set at the first attach stays with the child.
    EXPECT_EQ(first->mCompleted.size(), 2u);
    EXPECT_TRUE(second->mCompleted.empty());
}

TEST_F(AnimationWidgetTest, ClickListeningNeverSurvivesLeavingTheManager)
{
    AnimationWidget& widget = mHost.Start("aw-click");
    const auto& listeners = mHost.Manager().mClickListeners;
    ASSERT_TRUE(widget.IsClickListening());
    // Exactly one dispatch entry exists while listening and none after leaving, so no duplicate or
    // stale entry stays in the manager.
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), &widget.GetDispatch()), 1);
    widget.RemoveFromParentKeep();
    EXPECT_FALSE(widget.IsClickListening());
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), &widget.GetDispatch()), 0);
    mHost.Add(&widget);
}

TEST_F(AnimationWidgetTest, AWidgetDeletedWhileAttachedLeavesNothingBehindThatPointsAtIt)
{
    auto* widget = new AnimationWidget("aw-click", 0, 0, false);
    mHost.Add(widget);
    DynamicWidget& ball = mHost.AddScriptObject(*widget, "ball", 4, 4);
    const Handle<Widget> ballHandle = ball.GetHandle();
    auto* child = new AnimationWidget("aw-long", 0, 0, false);
    widget->AddChild(child);
    const Handle<Widget> childHandle = child->GetHandle();
    // Deleting the parent must take its click dispatch out of the manager and cut the child loose.
    // The child and the script object ball are cleared later.
    delete widget;
    EXPECT_TRUE(mHost.Manager().mClickListeners.empty());
    // The child waits for deletion and reports to nobody.
    EXPECT_EQ(child->GetListener(), nullptr);
    EXPECT_EQ(child->mParent, nullptr);
    // A click and ten Steps after the deletion must not reach the deleted widget, and must not
    // keep ball or the child alive.
    mHost.ClickAt(1, 1);
    mHost.Step(10);
    EXPECT_EQ(ballHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
}

} // namespace
