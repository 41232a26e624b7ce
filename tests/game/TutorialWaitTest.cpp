/*
 * Each test builds a tutorial level whose lesson runs one command, then appends "ye" and "s" into
 * "done", then waits for a toolbar load that no hook here sends, so WentOn reports whether that
 * one command finished. The hook table lists the notifications the lesson can get. The wait table
 * pairs each wait command with the code it must show and the one hook that must release it. The
 * tests check that a wait ignores foreign hooks, how a wait counts and matches, where a placed
 * stall's position is stored, how held trash picks go out, what skipping releases, and how a popup
 * is dismissed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/level/GoalTracker.h"
#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/CleanTrash.h"
#include "tests/game/ToolbarLevel.h"

namespace testing_support {
namespace {

// A tutorial level: the tutorial grid, the tutorial toolbar and a lesson
// "tutorial-1" that runs one command, marks that it went on and then waits
// for good (a lesson that ends removes the tutorial).
class LessonLevel : public ToolbarLevel<TutorialToolbar> {
public:
    // Without begin the lesson starts at Begin.
    explicit LessonLevel(const std::string& command, bool begin = true)
        : ToolbarLevel(R"(<animation name="toolbar"/>
                          <animation name="tutorial-1">)" +
                           command + R"(<append name="done" value1="ye" value2="s"/>
                                          <wait-for-toolbar load="never"/></animation>)",
                       true)
    {
        // The lesson exists before it is on the screen, so a test that passes begin as false can
        // add orders or scripts that the first command must find.
        mTutorial = new Tutorial("tutorial-1", &Bar());
        if (begin)
            Begin();
    }

    // The lesson's commands run only after it is on the screen; each test then calls Step to let
    // it reach its wait.
    void Begin() { Screen().AddChild(mTutorial); }

    Tutorial& Lesson() { return *mTutorial; }
    // Only the append after the awaited command writes the joined value, so this is true only once
    // that command has finished.
    bool WentOn() { return mTutorial->GetVariable("done") == "yes"; }

private:
    Tutorial* mTutorial = nullptr;
};

// A hook as the play field or the play interface calls it, with what makes
// its own wait go on.
struct Hook {
    // Matched by text against WaitCase::hook.
    const char* name;
    std::function<void(LessonLevel&)> call;
};

// The hooks run in this order on one level, so any effect one of them leaves stays in place for
// the hooks after it.
const Hook kHooks[] = {
    {"button", [](LessonLevel& l) { l.Lesson().OnButtonClicked("build"); }},
    {"toolbar", [](LessonLevel& l) { l.Lesson().OnToolbarLoaded("plot_toolbar"); }},
    {"goal", [](LessonLevel& l) { l.Lesson().OnGoalEvent(GoalEvent{"own", "worker", "worker", 2}); }},
    {"worker", [](LessonLevel& l) { l.Lesson().OnWorkerAvailable(); }},
    {"stall", [](LessonLevel& l) { l.Lesson().OnItemAdded(l.ItemAt<FoodStall>({1, 1})); }},
    {"trashcan", [](LessonLevel& l) { l.Lesson().OnTrashCanBuilt(); }},
    {"cash",
     [](LessonLevel& l) {
         // 6000 is above the 5000 that the cash wait asks for. Starting money lies below 5000,
         // because that wait still waits after a Step, and at or above 500, because the 500 wait
         // goes on at once.
         l.Player().money = 6000;
         l.Lesson().OnCashChanged();
     }},
    {"start-judging", [](LessonLevel& l) { l.Lesson().OnStartJudging(); }},
    {"finish-judging", [](LessonLevel& l) { l.Lesson().OnFinishJudging(); }},
    {"picks",
     [](LessonLevel& l) {
         // No wait in kWaits names this hook, so it always runs as a foreign hook and must release
         // nothing.
         l.Lesson().OnTrashCollected(9);
         l.Lesson().OnDrinksSent(9);
         l.Lesson().OnIngredientsGathered(9);
     }},
};

// command is the lesson markup, code is what IsWaitingFor must report, and hook names the one
// kHooks entry that ends the wait.
struct WaitCase {
    const char* command;
    int code;
    const char* hook;
};

// An enable-button with a wait-for-toolbar attribute waits under the toolbar code as well. The
// stall the fixture holds at (1, 1) satisfies both cornstand waits.
const WaitCase kWaits[] = {
    {R"(<wait-for-button-click id="build"/>)", Tutorial::kWaitButtonClick, "button"},
    {R"(<wait-for-toolbar load="plot_toolbar"/>)", Tutorial::kWaitToolbar, "toolbar"},
    {R"(<enable-button id="build" wait-for-toolbar="plot_toolbar"/>)", Tutorial::kWaitToolbar, "toolbar"},
    {R"(<own worker="worker" quantity="2"/>)", Tutorial::kWaitGoalEvent, "goal"},
    {R"(<wait-for-new-stall name="cornstand"/>)", Tutorial::kWaitNewStall, "stall"},
    {R"(<wait-for-new-stalls name1="cornstand"/>)", Tutorial::kWaitNewStalls, "stall"},
    {R"(<wait-for-new-trashcan/>)", Tutorial::kWaitNewTrashCan, "trashcan"},
    {R"(<wait-for-cash amount="5000"/>)", Tutorial::kWaitCash, "cash"},
    {R"(<wait-for-start-judging/>)", Tutorial::kWaitStartJudging, "start-judging"},
    {R"(<wait-for-finish-judging/>)", Tutorial::kWaitFinishJudging, "finish-judging"},
};

TEST(TutorialWaitTest, EachWaitGoesOnOnItsOwnHookAndOnNoOther)
{
    // A fresh level for each wait, so "done" and any counts start unset.
    for (const WaitCase& wait : kWaits) {
        SCOPED_TRACE(wait.command);
        LessonLevel level(wait.command);
        level.Step();
        ASSERT_TRUE(level.Lesson().IsWaitingFor(wait.code));
        // Every foreign hook runs first, and WentOn is checked after each one, so the failure
        // message names the hook that released the wait.
        for (const Hook& hook : kHooks) {
            if (std::string(hook.name) != wait.hook)
                hook.call(level);
            EXPECT_FALSE(level.WentOn()) << "went on after the hook " << hook.name;
        }
        // Only now the matching hook runs, on a level that has already seen all the others.
        for (const Hook& hook : kHooks)
            if (std::string(hook.name) == wait.hook)
                hook.call(level);
        EXPECT_TRUE(level.WentOn());
    }
}

// The worker wait goes on at once while a worker is idle; the goal wait
// counts its events down; a name that differs does not match.
TEST(TutorialWaitTest, ConditionsOfTheWaits)
{
    {
        LessonLevel level("<wait-for-worker/>");
        level.Step();
        EXPECT_TRUE(level.WentOn());
    }
    {
        // Quantity 2 counts down: an own event of 1 leaves 1, a buy event with the same names
        // leaves it at 1, and the second own event of 1 reaches 0.
        LessonLevel level(R"(<own worker="worker" quantity="2"/>)");
        level.Step();
        level.Lesson().OnGoalEvent(GoalEvent{"own", "worker", "worker", 1});
        EXPECT_FALSE(level.WentOn());
        level.Lesson().OnGoalEvent(GoalEvent{"buy", "worker", "worker", 1});
        EXPECT_FALSE(level.WentOn());
        level.Lesson().OnGoalEvent(GoalEvent{"own", "worker", "worker", 1});
        EXPECT_TRUE(level.WentOn());
    }
    {
        // The category word stands for any name.
        LessonLevel level(R"(<sell commodity="commodity"/>)");
        level.Step();
        // The fields are verb, name, category and count. The wait names "commodity", which equals
        // this event's category, so the name "corn" does not matter.
        level.Lesson().OnGoalEvent(GoalEvent{"sell", "corn", "commodity", 1});
        EXPECT_TRUE(level.WentOn());
    }
    {
        LessonLevel level(R"(<sell commodity="popcorn"/>)");
        level.Step();
        // "popcorn" matches neither the name "corn" nor the category, so the sale does not count.
        level.Lesson().OnGoalEvent(GoalEvent{"sell", "corn", "commodity", 1});
        EXPECT_FALSE(level.WentOn());
    }
    {
        LessonLevel level(R"(<wait-for-new-stalls name1="cornstand" name2="butterstand" name3=""/>)");
        level.Step();
        // The same cornstand added twice still leaves butterstand outstanding; only the stall
        // placed at (5, 1) completes the list.
        level.Lesson().OnItemAdded(level.ItemAt<FoodStall>({1, 1}));
        level.Lesson().OnItemAdded(level.ItemAt<FoodStall>({1, 1}));
        EXPECT_FALSE(level.WentOn());
        level.Lesson().OnItemAdded(&level.PutStall("butterstand", {5, 1}));
        EXPECT_TRUE(level.WentOn());
    }
    {
        LessonLevel level(R"(<wait-for-cash amount="500"/>)");
        level.Step();
        EXPECT_TRUE(level.WentOn());
    }
}

TEST(TutorialWaitTest, ANewStallLeavesItsPlaceInTheVariablesTheWaitNames)
{
    // The x and y attributes name the variables that receive the new stall's position.
    LessonLevel level(R"(<wait-for-new-stall name="butterstand" x="sx" y="sy"/>)");
    level.Step();
    FoodStall& butter = level.PutStall("butterstand", {5, 1});
    // The stall reaches the lesson through the level during this Step, not through a direct
    // OnItemAdded call.
    level.Step();
    ASSERT_TRUE(level.WentOn());
    const FloatPoint where = butter.GetSelfSprite()->GetAbsolutePosition();
    // The position is cut to an int before it is turned into text, so 123.7 is stored as "123".
    EXPECT_EQ(level.Lesson().GetVariable("sx"), std::to_string(static_cast<int>(where.mX)));
    EXPECT_EQ(level.Lesson().GetVariable("sy"), std::to_string(static_cast<int>(where.mY)));
}

// Two picks are awaited: the first is held, the second sends both cans to
// one janitor and the lesson goes on.
TEST(TutorialWaitTest, HeldTrashPicksGoOutTogetherWhenTheAwaitedNumberIsReached)
{
    // The lesson starts later, so the order already exists when the trash wait starts.
    LessonLevel level(R"(<wait-for-trash-collected amount="2"/>)", false);
    auto* order = level.AddOrder(new CleanTrash(nullptr, level.Owner()), "clean-trash");
    level.Begin();
    level.Step();
    // The trash wait works on the order held in gCurrentCleanTrash.
    ASSERT_EQ(gCurrentCleanTrash, order);
    ASSERT_TRUE(level.Lesson().IsWaitingFor(Tutorial::kWaitTrashCollected));
    EXPECT_TRUE(order->IsHeld());
    // A second can at (7, 4) joins the one the fixture has at (3, 4), so two picks can be made.
    level.GetGrid().AddChild(new TrashCan(7, 4));
    level.Step(2);

    ASSERT_TRUE(OrderLevel::Pick(*order, *level.ItemAt<TrashCan>({3, 4})));
    // Below the awaited 2 the pick stays pending and no janitor is assigned.
    EXPECT_EQ(order->GetPendingCount(), 1);
    EXPECT_EQ(order->GetWorker(), nullptr);
    EXPECT_FALSE(level.WentOn());
    // The second pick reaches the amount: the lesson goes on, both pending picks go out at once,
    // and one worker takes them.
    ASSERT_TRUE(OrderLevel::Pick(*order, *level.ItemAt<TrashCan>({7, 4})));
    EXPECT_TRUE(level.WentOn());
    EXPECT_EQ(order->GetPendingCount(), 0);
    ASSERT_NE(order->GetWorker(), nullptr);
    EXPECT_EQ(level.WorkerCount(), 1);
}

TEST(TutorialWaitTest, AWaitWithoutItsOrderGoesOnAndSkippingReleasesAHeldOrder)
{
    {
        // No ingredient order exists, so this wait has nothing to hold and goes on at once.
        LessonLevel level(R"(<wait-for-ingredients-gathered amount="2"/>)");
        level.Step();
        EXPECT_TRUE(level.WentOn());
    }
    LessonLevel level(R"(<wait-for-trash-collected amount="2"/>)", false);
    auto* order = level.AddOrder(new CleanTrash(nullptr, level.Owner()), "clean-trash");
    level.Begin();
    level.Step(3);
    ASSERT_TRUE(order->IsHeld());
    ASSERT_TRUE(OrderLevel::Pick(*order, *level.ItemAt<TrashCan>({3, 4})));
    EXPECT_EQ(level.WorkerCount(), 0);
    // A handle, not the pointer, because the order may end and be gone after it is released.
    const Handle<Action> handle = order->GetActionHandle();

    // Released, the order sends its pick out; with no can left to pick it
    // may end at once.
    level.Lesson().EnableAll();
    // EnableAll with a Step removes the tutorial, as gCurrentTutorial becomes null.
    level.Step();
    EXPECT_EQ(gCurrentTutorial, nullptr);
    auto* open = dynamic_cast<CleanTrash*>(handle.Get());
    // Either the order has already ended or it is no longer held.
    EXPECT_TRUE(open == nullptr || !open->IsHeld());
    EXPECT_EQ(level.WorkerCount(), 1);
}

} // namespace
} // namespace testing_support

namespace testing_support {
namespace {

// The popup waits for its OK; a press anywhere plays its ending, and the
// lesson goes on once the popup has gone.
TEST(TutorialPopupTest, APressDismissesThePopupAndTheLessonGoesOnWhenItHasGone)
{
    // Begin comes later, so the popup scripts below are loaded before the popup command looks for
    // them.
    LessonLevel level(R"(<popup x="100" y="80" text="hello" width="200"/><ok/>)", false);
    // The popup and its OK state persist until a press; the done script ends after its pause of 5.
    level.Host().LoadScripts(R"(
        <animation name="tutorial_popup"><persist/></animation>
        <animation name="tutorial_popup_ok"><persist/></animation>
        <animation name="tutorial_popup_done"><pause time="5"/></animation>)");
    level.Begin();
    level.Step();
    AnimationWidget* popup = level.Lesson().GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetVariable("text"), "hello");
    EXPECT_EQ(popup->GetCurrentScript()->mName, "tutorial_popup_ok");
    ASSERT_TRUE(level.Lesson().IsWaitingFor(Tutorial::kWaitPopupOk));
    // Twenty steps without a press leave the popup waiting.
    level.Step(20);
    EXPECT_FALSE(level.WentOn());

    // (640, 360) lies outside the popup placed at (100, 80) and 200 wide, so any press works.
    level.Host().PressAt(640, 360);
    EXPECT_TRUE(level.Lesson().IsWaitingFor(Tutorial::kWaitPopupDone));
    EXPECT_EQ(popup->GetCurrentScript()->mName, "tutorial_popup_done");
    // Ten steps cover the pause of 5, after which the popup is removed and only then does the
    // lesson go on.
    level.Step(10);
    EXPECT_EQ(level.Lesson().GetPopup(), nullptr);
    EXPECT_TRUE(level.WentOn());
}

} // namespace
} // namespace testing_support
