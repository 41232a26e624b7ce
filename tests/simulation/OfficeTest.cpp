/*
 * Exercises the office's worker bookkeeping on a LevelHarness level: the idle count drawn on the
 * field, workers tracked as out, returning and home, hiring from zero workers, the starting
 * workers' ownership event, the office figure's training animation, and availability problems when
 * there is no office. Workers sent out are bare animation widgets given to TrackOutWorker, so the
 * counts move without any walking. The global gCurrentTutorial is set before Start in the hiring
 * test and set back to null before that test ends.
 */
#include "simulation/Office.h"

#include <gtest/gtest.h>

#include "menus/NumericalTextWidget.h"
#include "simulation/OrderProblems.h"
#include "simulation/TutorialHooks.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Counts OnWorkerAvailable calls, so the hiring test can see each time the office reports that a
// worker became available.
class WorkerCountingTutorial : public TutorialHooks {
public:
    void OnWorkerAvailable() override { ++workerAvailable; }
    int workerAvailable = 0;
};

// Someone the office sends out, as far as its counts go.
DynamicWidget* SendOut(LevelHarness& level)
{
    // The widget is added to the grid before the office tracks it, so a later RemoveFromParent in
    // a test detaches it from the grid and the office has to react.
    auto* worker = new AnimationWidget("", 0, 0, false);
    level.GetGrid().AddChild(worker);
    level.GetGrid().GetOffice()->TrackOutWorker(worker);
    return worker;
}

// The count written on the office, wherever on the field it is drawn.
const NumericalTextWidget* IdleCounter(const Widget& field)
{
    // Depth-first over the widget tree, returning the first NumericalTextWidget found; the test
    // relies on the office's counter being the first one reached.
    for (Widget* child : field.mChildren) {
        if (auto* counter = dynamic_cast<const NumericalTextWidget*>(child))
            return counter;
        if (const NumericalTextWidget* inner = IdleCounter(*child))
            return inner;
    }
    return nullptr;
}

TEST(OfficeTest, TheIdleCountFollowsWorkersSentOutReturningAndHome)
{
    LevelHarness level;
    level.Rules().workers = 3;
    level.Start();
    Office& office = *level.GetGrid().GetOffice();
    const NumericalTextWidget* counter = IdleCounter(level.GetGrid());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), "3");

    DynamicWidget* worker = SendOut(level);
    EXPECT_EQ(office.GetIdleWorkers(), 2);
    // GetIdleWorkers drops as soon as the worker is tracked out, but the drawn text is compared
    // only after a step.
    level.Step();
    EXPECT_EQ(counter->GetText(), "2");

    // WorkerReturned is expected to raise the toolbar's restart count by exactly one, so the count
    // before the call is kept.
    const int restarts = level.Toolbar()->restarts;
    office.WorkerReturned(worker);
    EXPECT_EQ(office.GetIdleWorkers(), 3);
    EXPECT_EQ(level.Toolbar()->restarts, restarts + 1);

    // Home: it leaves both lists and the count stays.
    worker->RemoveFromParent();
    EXPECT_EQ(office.GetIdleWorkers(), 3);
    EXPECT_EQ(office.GetOutWorkerCount(), 0);
    EXPECT_EQ(office.GetReturningWorkerCount(), 0);
    level.Step();
    EXPECT_EQ(counter->GetText(), "3");

    // A worker lost on the way (removed without returning) is idle again.
    SendOut(level)->RemoveFromParent();
    EXPECT_EQ(office.GetIdleWorkers(), 3);
    level.Step();
}

TEST(OfficeTest, HiringFromNoWorkersMakesOneIdleAndWakesTheTutorial)
{
    LevelHarness level;
    level.Rules().workers = 0;
    WorkerCountingTutorial tutorial;
    // The tutorial is global; the test clears it again before it ends so that no later test sees
    // this local object.
    gCurrentTutorial = &tutorial;
    level.Start();
    Office& office = *level.GetGrid().GetOffice();
    // With zero workers the only availability problem is the need to hire one.
    EXPECT_EQ(GetWorkerAvailabilityProblems(), ProblemList{problem_keys::kNeedToHireWorker});
    // The events from Start are dropped, so the next check sees only the event from this hire.
    level.Goals().events.clear();

    office.HireWorker();
    EXPECT_EQ(office.GetHiredWorkers(), 1);
    EXPECT_EQ(office.GetIdleWorkers(), 1);
    EXPECT_EQ(tutorial.workerAvailable, 1);
    EXPECT_EQ(level.Goals().events, (std::vector<GoalEvent>{{"own", "worker", "worker", 1}}));
    EXPECT_TRUE(GetWorkerAvailabilityProblems().empty());

    SendOut(level);
    EXPECT_EQ(office.GetIdleWorkers(), 0);
    // With the only worker hired and sent out, the problem changes from needing a hire to the
    // worker being unavailable.
    EXPECT_EQ(GetWorkerAvailabilityProblems(), ProblemList{problem_keys::kWorkerUnavailable});
    // A second hire while one was already idle wakes nobody.
    office.HireWorker();
    office.HireWorker();
    // Traced: the first of these hires takes the idle count from 0 to 1 and wakes the tutorial a
    // second time; the next, from 1 to 2, does not, so the total stays 2.
    EXPECT_EQ(tutorial.workerAvailable, 2);
    gCurrentTutorial = nullptr;
    level.Step();
}

TEST(OfficeTest, TheStartingWorkersCountAsOwned)
{
    LevelHarness level;
    level.Layout().stallPlaces.clear();
    level.Layout().trashCanPlaces.clear();
    level.Start();
    // With no stalls or cans to buy, the only event left is the ownership event for the fixture's
    // two starting workers.
    EXPECT_EQ(level.Goals().events, (std::vector<GoalEvent>{{"own", "worker", "worker", 2}}));
}

TEST(OfficeTest, TheOfficeFigurePlaysTrainingOnlyWhileItIsThere)
{
    LevelHarness level;
    // The office_worker script only pauses, while train_worker also defines trained as yes, so
    // that variable shows which script the figure is running.
    level.Host().LoadScripts(R"(<animation name="office_worker"><pause time="5"/></animation>
                               <animation name="train_worker"><define trained="yes"/><pause time="5"/></animation>)");
    level.Start();
    Office& office = *level.GetGrid().GetOffice();
    AnimationWidget* figure = nullptr;
    // The last AnimationWidget among the office sprite's children is taken as the figure.
    for (Widget* child : office.GetSelfSprite()->mChildren)
        if (auto* widget = dynamic_cast<AnimationWidget*>(child))
            figure = widget;
    ASSERT_NE(figure, nullptr);
    office.PlayTrainAnimation();
    EXPECT_EQ(figure->GetVariable("trained"), "yes");
    // Its script ends and it goes; training then plays nothing.
    const Handle<Widget> gone = figure->GetHandle();
    // Twenty steps are given for the script's pause to run out; once the figure is destroyed, its
    // handle resolves to null.
    level.Step(20);
    EXPECT_EQ(gone.Get(), nullptr);
    office.PlayTrainAnimation();
    level.Step();
    // Training with no figure left must add no problems to the host.
    EXPECT_TRUE(level.Host().Problems().empty());
}

TEST(OfficeTest, WithoutAnOfficeNobodyCanBeSent)
{
    LevelHarness level;
    // A single path cell leaves no room for an office, so no worker can be sent.
    level.Layout().cells = {{kCellPath}};
    level.Start();
    EXPECT_FALSE(IsWorkerAvailable());
    EXPECT_EQ(GetWorkerAvailabilityProblems(), ProblemList{problem_keys::kNeedToHireWorker});
}

} // namespace
} // namespace testing_support
