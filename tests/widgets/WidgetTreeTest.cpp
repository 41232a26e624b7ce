/*
 * Checks the widget manager's tree through a full app base. It covers z-order sorting, update
 * walks that survive removal, reordering and nesting, deferred deletion by loop depth, mouse
 * capture and hover, and modal layers with focus. It also covers hit testing with clipping, pause
 * owners, tab neighbours, window-to-buffer mouse remapping and teardown order. LoggingWidget
 * appends "name event" entries to the fixture's log, so each test compares one ordered list of
 * what every widget saw. Widgets are created with new and handed to the manager; removed ones wait
 * in a queue that ProcessDeferredDeletes empties.
 */
#include "app/ZanduAppBase.h"
#include "tests/graphics/RendererFixture.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A widget that writes down what happens to it into a shared log.
class LoggingWidget : public Widget {
public:
    // Sets a 100 x 100 size at the origin, so points such as (10, 10) hit the widget unless a test
    // moves it. The z-order is set before AddChild because the manager sorts on insertion.
    LoggingWidget(std::string name, std::vector<std::string>* log, int zOrder = 0) : mName(std::move(name)), mLog(log)
    {
        mZOrder = zOrder;
        mWidth = 100;
        mHeight = 100;
    }
    // Logging from the destructor shows when a deferred delete actually runs.
    ~LoggingWidget() override { Log("deleted"); }

    void UpdateStep() override
    {
        Log("update");
        if (mOnUpdate)
            mOnUpdate();
    }
    void MouseEnter() override { Log("enter"); }
    void MouseLeave() override { Log("leave"); }
    void MouseDrag(int, int) override { Log("drag"); }
    void MouseDown(int, int, int count) override { Log("down " + std::to_string(count)); }
    void MouseUp(int, int, int count) override { Log("up " + std::to_string(count)); }
    // Calls the base class first, so the widget's focus state is updated before the entry is
    // logged.
    void GotFocus() override { Widget::GotFocus(); Log("got focus"); }
    void LostFocus() override { Widget::LostFocus(); Log("lost focus"); }

    // Lets a test act from inside the update walk.
    std::function<void()> mOnUpdate;

private:
    void Log(const std::string& what) { mLog->push_back(mName + " " + what); }

    std::string mName;
    std::vector<std::string>* mLog;
};

class WidgetTreeTest : public ::testing::Test {
protected:
    LoggingWidget* Add(const std::string& name, int zOrder = 0)
    {
        auto* widget = new LoggingWidget(name, &mLog, zOrder);
        mManager.AddChild(widget);
        return widget;
    }

    std::vector<int> ZOrders() const
    {
        std::vector<int> orders;
        for (const Widget* child : mManager.mChildren)
            orders.push_back(child->mZOrder);
        return orders;
    }

    // Declared before mApp, so the log outlives the app and the widgets it deletes on the way out
    // can still write to it.
    std::vector<std::string> mLog;
    ZanduAppBase mApp;
    WidgetManager& mManager = *mApp.mWidgetManager;
};

TEST_F(WidgetTreeTest, ChildrenStaySortedByZOrderWhateverThePlaceAskedFor)
{
    LoggingWidget* first = Add("first", 0);
    LoggingWidget* high = Add("high", 5);
    LoggingWidget* second = Add("second", 0);
    // Equal z-orders keep their insertion order, and "high" sorts last.
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));

    mManager.BringToBack(second);
    // BringToBack and BringToFront move a widget only within its own z-order group, so "high"
    // stays last.
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{second, first, high}));

    mManager.BringToFront(second);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));

    // Behind a sibling of a higher z-order means after the last of its own.
    mManager.PutBehind(first, high);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{second, first, high}));

    // PutInFront places second right after first.
    mManager.PutInFront(second, first);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));
}

TEST_F(WidgetTreeTest, RemovalDuringTheUpdateWalkSkipsAndRepeatsNothing)
{
    LoggingWidget* a = Add("a");
    LoggingWidget* b = Add("b");
    LoggingWidget* c = Add("c");
    Add("d");
    // a removes itself during its own update, and b removes c before the walk reaches it.
    a->mOnUpdate = [a] { a->RemoveFromParent(); };
    b->mOnUpdate = [c] { c->RemoveFromParent(); };

    // Inside the loop, removal queues each deletion instead of deleting at once.
    mApp.mLoopDepth = 1; // inside the main loop's step
    mManager.UpdateTick();
    mApp.ProcessDeferredDeletes();

    // c is skipped and no widget repeats; the deletions then run in queue order, a before c.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update", "d update", "a deleted", "c deleted"}));
}

TEST_F(WidgetTreeTest, NestedUpdateLoopEndsTheOuterWalks)
{
    LoggingWidget* a = Add("a");
    Add("b");
    bool nested = false;
    a->mOnUpdate = [&] {
        if (nested)
            return;
        nested = true;
        // The nested walk updates a again, returning early this time, and then b.
        mManager.UpdateTick(); // a modal loop ticking the tree itself
    };

    mManager.UpdateTick();

    // b appears once: the outer walk ends after the nested one instead of going on to b.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "a update", "b update"}));
}

TEST_F(WidgetTreeTest, DeferredDeletesWaitForTheLoopDepthTheyWereQueuedAt)
{
    LoggingWidget* top = Add("top");
    LoggingWidget* inner = Add("inner");

    mApp.mLoopDepth = 1;
    mManager.RemoveChild(top); // removed at the top level
    mApp.mLoopDepth = 2;
    mManager.RemoveChild(inner); // removed inside a nested loop
    // Only the widget queued at depth 2 goes now; the one queued at depth 1 waits until the depth
    // is back to 1.
    mApp.ProcessDeferredDeletes();
    EXPECT_EQ(mLog, (std::vector<std::string>{"inner deleted"}));

    mApp.mLoopDepth = 1;
    mApp.ProcessDeferredDeletes();
    EXPECT_EQ(mLog, (std::vector<std::string>{"inner deleted", "top deleted"}));
}

TEST_F(WidgetTreeTest, DragKeepsTheCaptureAndEntersNoOtherWidget)
{
    LoggingWidget* button = Add("button");
    LoggingWidget* other = Add("other");
    // At x 200 "other" covers x 200 to 299, so (210, 10) is over it rather than the button.
    other->mX = 200;

    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    mManager.OnMouseMove(210, 10); // over the other widget, button held
    mManager.OnMouseMove(20, 10);  // back on the button
    mManager.OnMouseUp(20, 10, 1);

    // Off the button it is no longer over it; back on it, it is entered again.
    EXPECT_EQ(mLog, (std::vector<std::string>{"button enter", "button down 1", "button drag", "button leave",
                                              "button drag", "button enter", "button up 1"}));
    // While the button is held, moves reach the button as drags and "other" is never entered.
    // Release clears the pressed state.
    EXPECT_FALSE(button->mIsDown);
    EXPECT_FALSE(other->mIsOver);
}

TEST_F(WidgetTreeTest, LeftButtonOnlyDropsOtherButtonsBeforeHoverTracking)
{
    Add("button");
    mManager.mLeftButtonOnly = true;
    // By the signed-count test below, counts -1 and 0 are buttons 1 and 2. With mLeftButtonOnly
    // both are dropped before hover tracking, so not even the enter is logged and nothing is
    // captured.
    mManager.OnMouseDown(10, 10, -1);
    mManager.OnMouseDown(10, 10, 0);
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mManager.mCapturedButtons, 0);
}

TEST_F(WidgetTreeTest, PoppingAModalLayerGivesTheFocusBack)
{
    LoggingWidget* dialogA = Add("A");
    auto* field = new LoggingWidget("field", &mLog);
    dialogA->AddChild(field);
    mManager.PushModalLayer(dialogA);
    mManager.SetFocusWidget(field);
    LoggingWidget* dialogB = Add("B");

    mManager.PushModalLayer(dialogB);
    // Pushing B's layer takes the focus from the field below it, which logs "lost focus".
    EXPECT_EQ(mManager.mFocusWidget, nullptr);
    mManager.PopModalLayer(dialogB);

    // Popping B's layer gives the focus back to the field it was taken from.
    EXPECT_EQ(mManager.mFocusWidget, field);
    EXPECT_EQ(mLog, (std::vector<std::string>{"field got focus", "field lost focus", "field got focus"}));
}

TEST_F(WidgetTreeTest, AModalLayerLeavesItsOwnWidgetTheFocusAndTheHover)
{
    Add("below");
    LoggingWidget* dialog = Add("dialog");
    dialog->mX = 300;
    mManager.OnMouseMove(310, 10);
    mManager.SetFocusWidget(dialog);
    mLog.clear();

    // The hover and focus already sit on the widget the layer is pushed for, so no leave or lost
    // focus is logged.
    mManager.PushModalLayer(dialog);

    EXPECT_EQ(mManager.mFocusWidget, dialog);
    EXPECT_TRUE(dialog->mIsOver);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(WidgetTreeTest, ModalLayerTakesMouseInputFromWidgetsBelow)
{
    Add("below");
    LoggingWidget* dialog = Add("dialog");
    dialog->mX = 300;
    mManager.PushModalLayer(dialog);

    // The widget below the modal one is no longer hit, even where nothing else covers it.
    EXPECT_EQ(mManager.FindWidgetAt(10, 10, nullptr, nullptr), nullptr);
    EXPECT_EQ(mManager.FindWidgetAt(310, 10, nullptr, nullptr), dialog);
}

TEST_F(WidgetTreeTest, ShiftIsReleasedWhenTheApplicationLosesFocus)
{
    LoggingWidget* field = Add("field");
    mManager.SetFocusWidget(field);
    mManager.OnKeyDown(16);
    mManager.AppLostFocus();
    // The held key is released and the focused widget loses focus.
    EXPECT_FALSE(mManager.IsKeyDown(16));
    EXPECT_EQ(mLog.back(), "field lost focus");
}

TEST_F(WidgetTreeTest, FramesAreDrawnOnlyWhenSomethingIsDirty)
{
    TestRendererHost host;
    D3DInterface renderer(&host);
    Image buffer(renderer);
    mManager.mDrawDestination = &buffer;
    Add("a");
    // Adding a widget leaves a frame owed, so the first call draws and the second finds nothing
    // dirty.
    EXPECT_TRUE(mManager.DrawFrame());
    EXPECT_FALSE(mManager.DrawFrame());
    mManager.MarkScreenDirty();
    EXPECT_TRUE(mManager.DrawFrame());
    // Cleared before the local buffer and renderer go, since the manager outlives them.
    mManager.mDrawDestination = nullptr;
}

TEST_F(WidgetTreeTest, AWidgetDeletedInsideTheTreeLeavesNoReferenceBehind)
{
    LoggingWidget* parent = Add("parent");
    auto* child = new LoggingWidget("child", &mLog);
    // Makes the child able to take focus, so the press can leave it in the focus slot as well as
    // the hover and capture slots.
    child->mAcceptsFocus = true;
    parent->AddChild(child);
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    ASSERT_EQ(mManager.mCapturedWidget, child);

    delete child;

    // Deleting the widget directly removes it from its parent and clears every manager pointer to
    // it.
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(mManager.mOverWidget, nullptr);
    EXPECT_EQ(mManager.mCapturedWidget, nullptr);
    EXPECT_EQ(mManager.mFocusWidget, nullptr);
    mLog.clear();
    mManager.OnMouseUp(10, 10, 1);
    // The mouse now rests over the parent, so the release enters it.
    EXPECT_EQ(mLog, (std::vector<std::string>{"parent enter"}));
    mApp.ProcessDeferredDeletes(); // the child is not queued a second time
}

TEST_F(WidgetTreeTest, HoverFollowsWidgetsAddedAndDisabledUnderTheRestingMouse)
{
    Add("below");
    mManager.OnMouseMove(10, 10);
    LoggingWidget* above = Add("above");
    above->SetDisabled(true);
    // The disabled widget still takes the hit, so nothing below it is found.
    EXPECT_EQ(mManager.FindWidgetAt(10, 10, nullptr, nullptr), nullptr) << "the disabled widget is the one hit";
    above->SetDisabled(false);

    // Adding "above" under the resting mouse moves the hover without any mouse movement. Disabling
    // it leaves it, and enabling it enters it again.
    EXPECT_EQ(mLog, (std::vector<std::string>{"below enter", "below leave", "above enter", "above leave",
                                              "above enter"}));
}

// Whatever takes away the widget that stood between the resting mouse and
// the one below (it leaves the tree while hovered or held, or it was the
// modal widget keeping the one below from the mouse) leaves the widget below
// hovered by the next update step, and it takes a press and a release there
// without the mouse moving.
TEST_F(WidgetTreeTest, AWidgetUncoveredUnderTheRestingMouseIsEnteredAndTakesAClick)
{
    struct Case {
        const char* what;
        bool pressedFirst;
        bool modal;
        // takenX 0 puts the taken widget under the mouse at (10, 10); 300 puts the modal widget
        // away from the mouse, so only the modal layer covers "below".
        int takenX;
    };
    const Case cases[] = {
        {"the hovered widget leaves", false, false, 0},
        {"the held widget leaves", true, false, 0},
        {"the modal widget beside the mouse leaves", false, true, 300},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        LoggingWidget* below = Add("below");
        LoggingWidget* taken = Add("taken");
        taken->mX = static_cast<float>(test.takenX);
        if (test.modal)
            mManager.PushModalLayer(taken);
        mManager.OnMouseMove(10, 10);
        if (test.pressedFirst)
            mManager.OnMouseDown(10, 10, 1);
        mManager.RemoveChild(taken);
        mApp.ProcessDeferredDeletes();
        mLog.clear();
        mManager.UpdateTick();
        EXPECT_EQ(mManager.mOverWidget, below);
        EXPECT_TRUE(below->mIsOver);
        if (test.pressedFirst)
            mManager.OnMouseUp(10, 10, 1);
        mManager.OnMouseDown(10, 10, 1);
        mManager.OnMouseUp(10, 10, 1);
        EXPECT_TRUE(below->mIsOver);

        // The enter comes from the update step, before "below" is updated, and the click reaches
        // "below" without a move.
        EXPECT_EQ(mLog, (std::vector<std::string>{"below enter", "below update", "below down 1", "below up 1"}));
        // Clears the tree and the log for the next case.
        mManager.RemoveAllChildren(false, false);
        mApp.ProcessDeferredDeletes();
        mLog.clear();
    }
}

TEST_F(WidgetTreeTest, APressOnEmptySpaceHoldsTheMouseUntilReleased)
{
    LoggingWidget* widget = Add("widget");
    widget->mX = 200;
    mManager.OnMouseDown(10, 10, 1);
    EXPECT_EQ(mManager.mCapturedButtons, 1);
    // Pressing on empty space captures the button with no widget.
    EXPECT_EQ(mManager.mCapturedWidget, nullptr);
    mManager.OnMouseMove(210, 10);
    EXPECT_TRUE(mLog.empty()) << "nothing is entered while the button is held";

    mManager.OnMouseUp(210, 10, 1);
    EXPECT_EQ(mManager.mCapturedButtons, 0);
    // The release frees the capture, and only then is the widget under the mouse entered.
    EXPECT_EQ(mLog, (std::vector<std::string>{"widget enter"}));
}

TEST_F(WidgetTreeTest, RemovingTheTopModalWidgetLeavesNoLayerInForce)
{
    LoggingWidget* below = Add("below");
    LoggingWidget* dialogA = Add("A");
    dialogA->mX = 300;
    LoggingWidget* dialogB = Add("B");
    dialogB->mX = 600;
    mManager.PushModalLayer(dialogA);
    mManager.PushModalLayer(dialogB);
    EXPECT_EQ(mManager.FindWidgetAt(10, 10, nullptr, nullptr), nullptr);

    mManager.RemoveChild(dialogB);
    mManager.PopModalLayer(dialogB); // finds nothing to do

    // Removing B drops its layer. A's layer stays on the stack but is not applied, so no base
    // modal widget remains.
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
    ASSERT_EQ(mManager.mModalLayers.size(), 1u);
    EXPECT_EQ(mManager.mModalLayers[0].mWidget, dialogA);
    EXPECT_EQ(mManager.FindWidgetAt(10, 10, nullptr, nullptr), below) << "A's layer is not applied again";
}

TEST_F(WidgetTreeTest, TheChildrenOfTheModalWidgetKeepTheirInput)
{
    LoggingWidget* dialog = Add("dialog");
    auto* field = new LoggingWidget("field", &mLog);
    field->mWidth = 10;
    dialog->AddChild(field);
    LoggingWidget* above = Add("above", 1); // after the modal widget: unaffected
    above->mX = 500;
    mManager.PushModalLayer(dialog);
    // The 10-wide field at the dialog's origin covers (5, 5), so the modal widget's own children
    // still take input.
    EXPECT_EQ(mManager.FindWidgetAt(5, 5, nullptr, nullptr), field);
    // "above" has z-order 1, so it sorts after the modal widget in the list and stays reachable.
    EXPECT_EQ(mManager.FindWidgetAt(510, 5, nullptr, nullptr), above);
}

// Writes down the button forms of the mouse events.
class ButtonFormWidget : public Widget {
public:
    explicit ButtonFormWidget(std::vector<std::string>* log) : mLog(log)
    {
        mWidth = 100;
        mHeight = 100;
    }
    void MouseDown(int, int, int button, int count) override { Log("down", button, count); }
    void MouseUp(int, int, int button, int count) override { Log("up", button, count); }
    // Overrides one MouseUp overload; the using declarations below bring back the base overloads
    // this would otherwise hide by name.
    void MouseUp(int, int) override { mLog->push_back("up"); }
    using Widget::MouseDown;
    using Widget::MouseUp;

private:
    void Log(const std::string& what, int button, int count)
    {
        mLog->push_back(what + " " + std::to_string(button) + " " + std::to_string(count));
    }
    std::vector<std::string>* mLog;
};

TEST_F(WidgetTreeTest, SignedCountsArriveAsButtonAndClickCount)
{
    mManager.AddChild(new ButtonFormWidget(&mLog));
    const struct {
        int pressCount;
        int releaseCount;
        std::vector<std::string> expected;
    } cases[] = {
        {1, 1, {"down 0 1", "up", "up 0 1"}},
        {2, 1, {"down 0 2", "up", "up 0 1"}},
        {-1, -1, {"down 1 1", "up", "up 1 1"}},
        {-2, -1, {"down 1 2", "up", "up 1 1"}},
        {0, 0, {"down 2 1", "up", "up 2 1"}},
    };
    for (const auto& c : cases) {
        mLog.clear();
        mManager.OnMouseDown(10, 10, c.pressCount);
        mManager.OnMouseUp(10, 10, c.releaseCount);
        EXPECT_EQ(mLog, c.expected) << "signed count " << c.pressCount;
    }
}

TEST_F(WidgetTreeTest, AClippedWidgetHidesItsChildrenOutsideItsRectangle)
{
    LoggingWidget* parent = Add("parent");
    auto* child = new LoggingWidget("child", &mLog);
    child->mX = 80;
    child->mY = 80;
    parent->AddChild(child);
    // The child at (80, 80) spans 80 to 179, so (150, 150) is inside the child but outside its
    // parent, which ends at 99.
    EXPECT_EQ(mManager.FindWidgetAt(150, 150, nullptr, nullptr), child);
    parent->mClip = true;
    EXPECT_EQ(mManager.FindWidgetAt(150, 150, nullptr, nullptr), nullptr);
    // (90, 90) lies inside both rectangles, so the clip keeps it.
    EXPECT_EQ(mManager.FindWidgetAt(90, 90, nullptr, nullptr), child);
}

// A menu that pauses its own subtree.
class PausingWidget : public LoggingWidget {
public:
    using LoggingWidget::LoggingWidget;
    bool IsPaused() override { return mPaused; }
    bool mPaused = false;
};

TEST_F(WidgetTreeTest, APauseOwnerPausesTheSubtreeAddedUnderIt)
{
    auto* menu = new PausingWidget("menu", &mLog);
    mManager.AddChild(menu);
    // Makes the menu the pause owner of its subtree; the item added afterwards takes the same
    // owner.
    menu->SetOwnerRecursive(menu, false);
    auto* item = new LoggingWidget("item", &mLog);
    menu->AddChild(item);
    EXPECT_EQ(item->mPauseOwner, menu);

    menu->mPaused = true;
    mManager.UpdateTick();
    // A paused owner stops its own update and its subtree's.
    EXPECT_TRUE(mLog.empty());
    menu->mPaused = false;
    mManager.UpdateTick();
    EXPECT_EQ(mLog, (std::vector<std::string>{"menu update", "item update"}));

    // Takes the item out without deleting it and clears its owner and manager.
    item->RemoveFromParentKeep();
    EXPECT_EQ(item->mPauseOwner, nullptr);
    EXPECT_EQ(item->mWidgetManager, nullptr);
    mManager.AddChild(item); // kept, so it can be attached again
    EXPECT_EQ(item->mWidgetManager, &mManager);
}

TEST_F(WidgetTreeTest, AWidgetMovedAheadOfTheWalkUpdatesOncePerTick)
{
    LoggingWidget* a = Add("a");
    Add("b");
    a->mOnUpdate = [this, a] { mManager.BringToFront(a); };
    mManager.UpdateTick();
    // Bringing a to the front during its update moves it ahead of the walk, yet it updates only
    // once.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update"}));
}

TEST_F(WidgetTreeTest, AReorderedChildTakesItsPlaceByItsNewZOrder)
{
    struct Case {
        int newZOrder;
        std::vector<std::string> order;
    };
    // "c" stands at 30 among 10, 20, 30, 30, 40, 50.
    const Case cases[] = {
        {30, {"a", "b", "c", "d", "e", "f"}},
        {35, {"a", "b", "d", "c", "e", "f"}},
        {60, {"a", "b", "d", "e", "f", "c"}},
        {40, {"a", "b", "d", "c", "e", "f"}},
        {20, {"a", "b", "c", "d", "e", "f"}},
        {15, {"a", "c", "b", "d", "e", "f"}},
        {-1, {"c", "a", "b", "d", "e", "f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newZOrder);
        // Clears the previous case's widgets before the six are built again.
        mManager.RemoveAllChildren(true, false);
        std::map<const Widget*, std::string> names;
        LoggingWidget* moved = nullptr;
        for (const auto& [name, zOrder] : {std::pair{"a", 10}, {"b", 20}, {"c", 30}, {"d", 30}, {"e", 40}, {"f", 50}}) {
            LoggingWidget* widget = Add(name, zOrder);
            names[widget] = name;
            if (std::string(name) == "c")
                moved = widget;
        }
        moved->mZOrder = c.newZOrder;
        mManager.ReorderChild(moved);
        std::vector<std::string> order;
        for (const Widget* child : mManager.mChildren)
            order.push_back(names[child]);
        // An unchanged z-order keeps the place. With a z-order equal to its neighbours', the
        // widget stays on the side it came from: 40 goes before e and 20 after b. Otherwise it
        // goes between the neighbouring z-orders, so -1 goes first.
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(WidgetTreeTest, ChildrenReorderedDuringTheWalkUpdateOncePerTick)
{
    LoggingWidget* a = Add("a", 10);
    Add("b", 20);
    LoggingWidget* c = Add("c", 30);
    Add("d", 40);
    a->mOnUpdate = [this, a] {
        a->mZOrder = 35;
        mManager.ReorderChild(a);
    };
    c->mOnUpdate = [this, c] {
        c->mZOrder = 5;
        mManager.ReorderChild(c);
    };
    mManager.UpdateTick();
    // a moves past c and c past a and b mid-walk, yet each widget updates once and the list ends
    // sorted.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update", "c update", "d update"}));
    EXPECT_EQ(ZOrders(), (std::vector<int>{5, 20, 35, 40}));
}

TEST_F(WidgetTreeTest, TabMovesTheFocusToTheNeighbours)
{
    LoggingWidget* first = Add("first");
    LoggingWidget* second = Add("second");
    first->mTabNext = second->GetHandle();
    second->mTabPrev = first->GetHandle();
    mManager.SetFocusWidget(first);
    mManager.OnKeyDown(9);
    // Key 9 moves the focus along mTabNext; with key 16 held it moves along mTabPrev.
    EXPECT_EQ(mManager.mFocusWidget, second);
    mManager.OnKeyDown(16);
    mManager.OnKeyDown(9);
    EXPECT_EQ(mManager.mFocusWidget, first);
}

TEST_F(WidgetTreeTest, ADeletedTabNeighbourIsForgottenByTheWidgetsNamingIt)
{
    LoggingWidget* first = Add("first");
    LoggingWidget* second = Add("second");
    first->mTabNext = second->GetHandle();
    first->mTabPrev = second->GetHandle();
    // Takes the widget out without deleting it, so the test's delete is the only one.
    second->RemoveFromParentKeep();
    delete second;
    // Deleting a widget clears every handle that names it.
    EXPECT_EQ(first->mTabNext.Get(), nullptr);
    EXPECT_EQ(first->mTabPrev.Get(), nullptr);

    mManager.SetFocusWidget(first);
    mManager.OnKeyDown(9);
    // With no neighbour left, key 9 keeps the focus where it is.
    EXPECT_EQ(mManager.mFocusWidget, first);
}

TEST(WidgetManagerRemapTest, WindowPointsMapIntoTheDrawBuffer)
{
    const struct {
        IntRect source;
        IntRect presentation;
        int x, y;
        int expectedX, expectedY;
    } cases[] = {
        {{0, 0, 1280, 720}, {0, 0, 1280, 720}, 17, 33, 17, 33},
        {{0, 0, 1280, 720}, {100, 50, 640, 360}, 420, 230, 640, 360},
        {{10, 20, 1280, 720}, {0, 0, 1920, 1080}, 1919, 1, 1289, 20},
        {{0, 0, 1280, 720}, {0, 0, 0, 0}, 300, 200, 0, 0}, // a window shrunk to nothing
    };
    for (const auto& c : cases) {
        WidgetManager manager(nullptr);
        manager.SetMouseRemapRects(c.source, c.presentation);
        int x = c.x;
        int y = c.y;
        manager.RemapMousePoint(x, y);
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
        // The manager's width becomes the source width plus twice its x offset: 1280 + 2 × 10 =
        // 1300 in case three.
        EXPECT_EQ(manager.mWidth, c.source.mWidth + 2 * c.source.mX);
    }
}

// Looks for the widget manager when it goes, as screens that let go of their
// images or listeners do.
class ManagerCheckingWidget : public Widget {
public:
    explicit ManagerCheckingWidget(bool* managerAlive) : mManagerAlive(managerAlive) {}
    // Records whether the global app base still has a widget manager at the moment this widget is
    // destroyed.
    ~ManagerCheckingWidget() override { *mManagerAlive = gAppBase->mWidgetManager != nullptr; }

private:
    bool* mManagerAlive;
};

TEST(WidgetDeletionOrderTest, QueuedAndAttachedWidgetsGoBeforeTheManager)
{
    bool queuedSawManager = false;
    bool attachedSawManager = false;
    {
        ZanduAppBase app;
        auto* queued = new ManagerCheckingWidget(&queuedSawManager);
        app.mWidgetManager->AddChild(queued);
        // Removed, so this widget waits in the deletion queue while the second one stays attached.
        app.mWidgetManager->RemoveChild(queued);
        app.mWidgetManager->AddChild(new ManagerCheckingWidget(&attachedSawManager));
    }
    // Both the queued widget and the attached widget go while the app still has its manager.
    EXPECT_TRUE(queuedSawManager);
    EXPECT_TRUE(attachedSawManager);
}

} // namespace
