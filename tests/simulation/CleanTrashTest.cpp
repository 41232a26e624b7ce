/*
 * Tests the clean-trash order, which puts a button over each trash can, queues the cans picked and
 * sends one janitor through them. The fixture starts an OrderLevel with pictures for the can and
 * the button, then adds a second can beside the level's own. Open registers the order and keeps
 * its action handle, so a test can still ask whether the order is open after it has ended. Tests
 * drive the order by stepping the level, picking through OrderLevel::Pick or clicking through the
 * host, then check queue counts, the worker and the grid's cleanup statistics.
 */
#include "simulation/CleanTrash.h"

#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "simulation/GridTransform.h"
#include "tests/simulation/OrderLevel.h"
#include "tests/simulation/RecordingTutorial.h"

namespace testing_support {
namespace {

// The fixture level with a second trash can at (7, 4); the cans and the
// buttons have pictures (the cans' opaque), so they can be pointed at.
class CleanTrashTest : public testing::Test {
protected:
    void SetUp() override
    {
        Image* can = mLevel.DefineImage("trashcan", 32, 32);
        uint32_t* bits = can->GetBits();
        std::fill(bits, bits + 32 * 32, 0xFF808080u);
        can->BitsChanged();
        mLevel.DefineImage("CleanTrashUp", 20, 20);
        mLevel.Start();
        // mFirst is the fixture level's own can, while mSecond is added to the grid after Start.
        mFirst = mLevel.ItemAt<TrashCan>({3, 4});
        mSecond = new TrashCan(7, 4);
        mLevel.GetGrid().AddChild(mSecond);
    }

    CleanTrash* Open(TrashCan* firstCan = nullptr)
    {
        CleanTrash* order = mLevel.AddOrder(new CleanTrash(firstCan, mLevel.Owner()), "clean-trash");
        // The handle is kept because the order object can be gone once it ends, so IsOpen checks
        // through the handle rather than the raw pointer.
        mHandle = order->GetActionHandle();
        return order;
    }
    bool IsOpen() const { return OrderLevel::IsOpen(mHandle); }
    static Widget* ButtonOver(const CleanTrash& order, const GridItem& item)
    {
        return order.GetButtons().FindButtonOver(item);
    }

    OrderLevel mLevel;
    TrashCan* mFirst = nullptr;
    TrashCan* mSecond = nullptr;
    Handle<Action> mHandle;
};

TEST_F(CleanTrashTest, TheCanWhosePanelGaveTheOrderIsPickedOnTheSecondStepAndTheHintThenShows)
{
    // Opening with mFirst stands for an order given from that can's panel: the first step makes
    // the two buttons, and only the second step queues the can and shows the hint.
    CleanTrash* order = Open(mFirst);
    EXPECT_EQ(gCurrentCleanTrash, order);
    ASSERT_NE(order->GetHint(), nullptr);
    EXPECT_FALSE(order->GetHint()->mVisible);
    mLevel.Step();
    EXPECT_EQ(order->GetButtons().Count(), 2);
    EXPECT_EQ(order->GetQueuedCount(), 0);
    mLevel.Step();
    EXPECT_EQ(order->GetQueuedCount(), 1);
    EXPECT_TRUE(order->GetHint()->mVisible);
    ASSERT_NE(order->GetWorker(), nullptr);
    EXPECT_TRUE(mFirst->HasVisitorNamed("janitor"));

    // One janitor takes every can picked.
    ASSERT_TRUE(OrderLevel::Pick(*order, *mSecond));
    // Picking a second can while a janitor is out adds a stop to that janitor rather than sending
    // another, so there is one worker with two stops.
    EXPECT_EQ(mLevel.WorkerCount(), 1);
    EXPECT_EQ(order->GetWorker()->GetStopCount(), 2);
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mLevel.GetGrid().Statistics().cleanups, 2);
    // With every can picked nothing is left to pick, so the order has closed and the global
    // current order is cleared.
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(gCurrentCleanTrash, nullptr);
}

TEST_F(CleanTrashTest, AFirstCanWithoutAButtonIsNotPickedAndTheHintStaysHidden)
{
    // A can that is not on the grid gets no button, so even after three steps nothing is queued
    // and no janitor is sent.
    TrashCan offField(9, 9);
    CleanTrash* order = Open(&offField);
    mLevel.Step(3);
    EXPECT_EQ(order->GetQueuedCount(), 0);
    EXPECT_FALSE(order->GetHint()->mVisible);
    EXPECT_EQ(mLevel.WorkerCount(), 0);
}

TEST_F(CleanTrashTest, APickHidesItsButtonAtOnceAndTheOrderEndsWhenNothingIsLeftToPick)
{
    CleanTrash* order = Open();
    mLevel.Step();
    // Held as a handle because the button is destroyed at the next step, where a raw pointer would
    // dangle.
    const Handle<Widget> first = ButtonOver(*order, *mFirst)->GetHandle();
    ASSERT_TRUE(OrderLevel::Pick(*order, *mFirst));
    EXPECT_FALSE(first.Get()->mVisible);
    // An item is picked once per order.
    OrderLevel::Pick(*order, *mFirst);
    // The repeated pick of the same can is ignored, leaving one can queued.
    EXPECT_EQ(order->GetQueuedCount(), 1);
    mLevel.Step();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_TRUE(OrderLevel::Pick(*order, *mSecond));
    // The order stays open right after the last pick and closes only at the following step.
    EXPECT_TRUE(IsOpen());
    mLevel.Step();
    EXPECT_FALSE(IsOpen());
    // The janitor works through its list without the order.
    const auto janitors = mLevel.PersonsOf<Janitor>();
    ASSERT_EQ(janitors.size(), 1u);
    // The janitor's link to the order is cleared when the order ends, yet it still cleans both
    // cans.
    EXPECT_EQ(janitors[0]->GetOrder(), nullptr);
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mLevel.GetGrid().Statistics().cleanups, 2);
}

TEST_F(CleanTrashTest, APressElsewhereEndsTheOrderAndAPressOnItsButtonDoesNot)
{
    CleanTrash* order = Open();
    mLevel.Step();
    // Clicking the button itself queues its can and keeps the order open.
    mLevel.Host().Click(ButtonOver(*order, *mFirst)->mId);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(order->GetQueuedCount(), 1);
    // A click at (1270, 10), away from every button, ends the order, and the can already queued is
    // still cleaned, giving one cleanup.
    mLevel.Host().ClickAt(1270, 10);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mLevel.GetGrid().Statistics().cleanups, 1);
}

TEST_F(CleanTrashTest, PointingAtTheCanUnderAButtonCountsAsPointingAtTheButton)
{
    CleanTrash* order = Open();
    mLevel.Step();
    Widget* button = ButtonOver(*order, *mSecond);
    const ScreenPoint can = GridToScreen({7, 4});
    // The point 12 pixels below the can's screen position lies on the can's picture but outside
    // the button's own rectangle.
    const FloatPoint onButton = button->AbsoluteToLocal(static_cast<float>(can.x), static_cast<float>(can.y + 12));
    ASSERT_FALSE(button->Widget::Contains(onButton.mX, onButton.mY));
    // The button's override widens its hit area to the can under it, so the base Widget::Contains
    // and the override disagree here.
    EXPECT_TRUE(button->Contains(onButton.mX, onButton.mY));
    mLevel.Host().ClickAt(can.x, can.y + 12);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(order->GetQueuedCount(), 1);
    EXPECT_TRUE(mSecond->HasVisitorNamed("janitor"));
}

TEST_F(CleanTrashTest, AButtonWhoseCanWentHidesAtOnceAndGoesAtTheNextUpdate)
{
    CleanTrash* order = Open();
    mLevel.Step();
    auto* button = static_cast<ItemActionButton*>(ButtonOver(*order, *mSecond));
    const Handle<Widget> handle = button->GetHandle();
    // Removing the can clears the button's item and hit area at once, while the button itself
    // stays until the next step removes it.
    mSecond->RemoveFromParent();
    EXPECT_EQ(button->GetItem(), nullptr);
    EXPECT_FALSE(button->Contains(1.0f, 1.0f));
    mLevel.Step();
    EXPECT_EQ(handle.Get(), nullptr);
    // Losing one button does not end the order while the other can is still there to pick.
    EXPECT_TRUE(IsOpen());
}

TEST_F(CleanTrashTest, HeldByTheTutorialPicksWaitAndAreCountedThenAllGoToOneJanitor)
{
    RecordingTutorial tutorial;
    CleanTrash* order = Open();
    mLevel.Step();
    // While held, picks are reported to the tutorial and kept as pending instead of sending a
    // worker.
    order->SetHeld(true);
    ASSERT_TRUE(OrderLevel::Pick(*order, *mFirst));
    // A click elsewhere does not end a held order.
    mLevel.Host().ClickAt(1270, 10);
    EXPECT_TRUE(IsOpen());
    ASSERT_TRUE(OrderLevel::Pick(*order, *mSecond));
    // Each pick reports the running count of cans held so far.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"trash 1", "trash 2"}));
    EXPECT_EQ(mLevel.WorkerCount(), 0);
    EXPECT_EQ(order->GetPendingCount(), 2);

    // Releasing the hold sends every pending can to one janitor, which then has two stops.
    order->SetHeld(false);
    EXPECT_EQ(order->GetPendingCount(), 0);
    ASSERT_EQ(mLevel.WorkerCount(), 1);
    EXPECT_EQ(order->GetWorker()->GetStopCount(), 2);
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mLevel.GetGrid().Statistics().cleanups, 2);
}

TEST_F(CleanTrashTest, AJanitorPassesOverACanTornDownBeforeItsVisit)
{
    // The third can takes the first one's cell at (3, 4).
    auto* third = new TrashCan(3, 4);
    mFirst->RemoveFromParent();
    mLevel.GetGrid().AddChild(third);
    CleanTrash* order = Open();
    mLevel.Step();
    ASSERT_TRUE(OrderLevel::Pick(*order, *mSecond));
    ASSERT_TRUE(OrderLevel::Pick(*order, *third));
    Janitor* janitor = order->GetWorker();
    ASSERT_NE(janitor, nullptr);
    // Tearing down a queued can drops it from the janitor's list at once, so only one stop remains
    // and only one cleanup is counted.
    third->RemoveFromParent();
    EXPECT_EQ(janitor->GetStopCount(), 1);
    ASSERT_TRUE(mLevel.AllHome());
    EXPECT_EQ(mLevel.GetGrid().Statistics().cleanups, 1);
}

} // namespace
} // namespace testing_support
