#include "app/ZanduAppBase.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A widget that writes down what happens to it into a shared log.
class LoggingWidget : public Widget {
public:
    LoggingWidget(std::string name, std::vector<std::string>* log, int zOrder = 0) : mName(std::move(name)), mLog(log)
    {
        mZOrder = zOrder;
        mWidth = 100;
        mHeight = 100;
    }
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
    void GotFocus() override { Widget::GotFocus(); Log("got focus"); }
    void LostFocus() override { Widget::LostFocus(); Log("lost focus"); }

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

    std::vector<std::string> mLog;
    ZanduAppBase mApp;
    WidgetManager& mManager = *mApp.mWidgetManager;
};

TEST_F(WidgetTreeTest, ChildrenStaySortedByZOrderWhateverThePlaceAskedFor)
{
    LoggingWidget* first = Add("first", 0);
    LoggingWidget* high = Add("high", 5);
    LoggingWidget* second = Add("second", 0);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));

    mManager.BringToBack(second);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{second, first, high}));

    mManager.BringToFront(second);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));

    // Behind a sibling of a higher z-order means after the last of its own.
    mManager.PutBehind(first, high);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{second, first, high}));

    mManager.PutInFront(second, first);
    EXPECT_EQ(mManager.mChildren, (WidgetContainer::ChildList{first, second, high}));
}

TEST_F(WidgetTreeTest, RemovalDuringTheUpdateWalkSkipsAndRepeatsNothing)
{
    LoggingWidget* a = Add("a");
    LoggingWidget* b = Add("b");
    LoggingWidget* c = Add("c");
    Add("d");
    a->mOnUpdate = [a] { a->RemoveFromParent(); };
    b->mOnUpdate = [c] { c->RemoveFromParent(); };

    mApp.mLoopDepth = 1; // inside the main loop's step
    mManager.UpdateTick();
    mApp.ProcessDeferredDeletes();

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
        mManager.UpdateTick(); // a modal loop ticking the tree itself
    };

    mManager.UpdateTick();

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
    other->mX = 200;

    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    mManager.OnMouseMove(210, 10); // over the other widget, button held
    mManager.OnMouseMove(20, 10);  // back on the button
    mManager.OnMouseUp(20, 10, 1);

    // Off the button it is no longer over it; back on it, it is entered again.
    EXPECT_EQ(mLog, (std::vector<std::string>{"button enter", "button down 1", "button drag", "button leave",
                                              "button drag", "button enter", "button up 1"}));
    EXPECT_FALSE(button->mIsDown);
    EXPECT_FALSE(other->mIsOver);
}

TEST_F(WidgetTreeTest, LeftButtonOnlyDropsOtherButtonsBeforeHoverTracking)
{
    Add("button");
    mManager.mLeftButtonOnly = true;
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
    EXPECT_EQ(mManager.mFocusWidget, nullptr);
    mManager.PopModalLayer(dialogB);

    EXPECT_EQ(mManager.mFocusWidget, field);
    EXPECT_EQ(mLog, (std::vector<std::string>{"field got focus", "field lost focus", "field got focus"}));
}

TEST_F(WidgetTreeTest, ModalLayerTakesMouseInputFromWidgetsBelow)
{
    Add("below");
    LoggingWidget* dialog = Add("dialog");
    dialog->mX = 300;
    mManager.PushModalLayer(dialog);

    EXPECT_EQ(mManager.FindWidgetAt(10, 10, nullptr, nullptr), nullptr);
    EXPECT_EQ(mManager.FindWidgetAt(310, 10, nullptr, nullptr), dialog);
}

TEST_F(WidgetTreeTest, ShiftIsReleasedWhenTheApplicationLosesFocus)
{
    LoggingWidget* field = Add("field");
    mManager.SetFocusWidget(field);
    mManager.OnKeyDown(16);
    mManager.AppLostFocus();
    EXPECT_FALSE(mManager.IsKeyDown(16));
    EXPECT_EQ(mLog.back(), "field lost focus");
}

TEST_F(WidgetTreeTest, FramesAreDrawnOnlyWhenSomethingIsDirty)
{
    Add("a");
    EXPECT_TRUE(mManager.DrawFrame());
    EXPECT_FALSE(mManager.DrawFrame());
    mManager.MarkScreenDirty();
    EXPECT_TRUE(mManager.DrawFrame());
}

// Looks for the widget manager when it goes, as screens that let go of their
// images or listeners do.
class ManagerCheckingWidget : public Widget {
public:
    explicit ManagerCheckingWidget(bool* managerAlive) : mManagerAlive(managerAlive) {}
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
        app.mWidgetManager->RemoveChild(queued);
        app.mWidgetManager->AddChild(new ManagerCheckingWidget(&attachedSawManager));
    }
    EXPECT_TRUE(queuedSawManager);
    EXPECT_TRUE(attachedSawManager);
}

} // namespace
