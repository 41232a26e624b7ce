/*
 * Checks the link between a removal listener and the widgets it watches. A watched widget that
 * leaves its container tells its listener once, and the link then ends on both sides. Either end
 * may be destroyed first, and watching an already watched widget moves it to the new listener. The
 * listener may also delete itself, or watch the widget again, from inside the notice.
 * WatchedWidget sends its notice from DetachedFromContainer before the base class finishes the
 * detach, and every test drives it through the app's widget manager.
 */
#include "app/ZanduAppBase.h"
#include "tests/widgets/RecordingRemovalListener.h"
#include "widgets/RemovalListener.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A widget with a removal part that reports leaving its container, as
// buttons do.
class WatchedWidget : public Widget, public RemovalWidget {
public:
    // The fixture owns this widget, so leaving the manager must not delete it; each test adds and
    // removes the same member.
    WatchedWidget() { mAutoDelete = false; }

    void DetachedFromContainer(WidgetContainer* container) override
    {
        // Tells the listener first, then lets the base class finish the detach. The tests expect
        // the link to be cleared once this returns, so a second removal tells nobody.
        TellRemoved(mId);
        Widget::DetachedFromContainer(container);
    }
};

class RemovalListenerTest : public testing::Test {
protected:
    ZanduAppBase mApp;
    // Members are initialised in declaration order, so this binds after mApp is built. mWidget is
    // declared last, so it is destroyed before the app and its manager.
    WidgetManager& mManager = *mApp.mWidgetManager;
    WatchedWidget mWidget;
};

TEST_F(RemovalListenerTest, LeavingTheContainerTellsTheListenerOnce)
{
    RecordingRemovalListener listener;
    listener.AddWatchedWidget(&mWidget);
    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget);

    EXPECT_EQ(listener.mRemoved, std::vector<int>{mWidget.mId});
    EXPECT_EQ(mWidget.mListener, nullptr);
    EXPECT_FALSE(listener.IsWatching(&mWidget));

    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget);
    EXPECT_EQ(listener.mRemoved.size(), 1u) << "the link ended with the first removal";
}

TEST_F(RemovalListenerTest, AListenerDestroyedFirstLeavesThePartsWithNoListener)
{
    auto listener = std::make_unique<RecordingRemovalListener>();
    listener->AddWatchedWidget(&mWidget);
    // Destroys the listener while it still watches the widget; the test expects that to clear the
    // widget's back pointer.
    listener.reset();

    EXPECT_EQ(mWidget.mListener, nullptr);
    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget); // tells nobody
}

TEST_F(RemovalListenerTest, APartDestroyedFirstLeavesTheSetSilently)
{
    RecordingRemovalListener listener;
    auto widget = std::make_unique<WatchedWidget>();
    RemovalWidget* part = widget.get();
    listener.AddWatchedWidget(part);
    // Destroying the widget is not leaving a container, so the listener's set drops it with no
    // notice. IsWatching only compares the now dangling address.
    widget.reset();

    EXPECT_FALSE(listener.IsWatching(part));
    EXPECT_TRUE(listener.mRemoved.empty());
}

TEST_F(RemovalListenerTest, WatchingAWatchedPartMovesIt)
{
    RecordingRemovalListener first;
    RecordingRemovalListener second;
    first.AddWatchedWidget(&mWidget);
    second.AddWatchedWidget(&mWidget);
    // The repeated call on the same listener must not add a second entry: one removal gives
    // exactly one notice, and only to the second listener.
    second.AddWatchedWidget(&mWidget);

    EXPECT_FALSE(first.IsWatching(&mWidget));
    EXPECT_TRUE(second.IsWatching(&mWidget));
    EXPECT_EQ(mWidget.mListener, &second);

    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget);
    EXPECT_TRUE(first.mRemoved.empty());
    EXPECT_EQ(second.mRemoved, std::vector<int>{mWidget.mId});
}

TEST_F(RemovalListenerTest, AListenerMayDeleteItselfWhenTold)
{
    auto* listener = new RecordingRemovalListener;
    // The callback deletes the listener from inside its own notice; the test expects the widget to
    // be left with no listener afterwards.
    listener->mOnRemoved = [listener] { delete listener; };
    listener->AddWatchedWidget(&mWidget);
    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget);
    EXPECT_EQ(mWidget.mListener, nullptr);
}

TEST_F(RemovalListenerTest, AListenerMayWatchThePartAgainWhenTold)
{
    RecordingRemovalListener listener;
    // Watching again from inside the notice must outlast the rest of the removal: the test expects
    // the new link on both sides once RemoveChild returns.
    listener.mOnRemoved = [&] { listener.AddWatchedWidget(&mWidget); };
    listener.AddWatchedWidget(&mWidget);
    mManager.AddChild(&mWidget);
    mManager.RemoveChild(&mWidget);

    EXPECT_TRUE(listener.IsWatching(&mWidget));
    EXPECT_EQ(mWidget.mListener, &listener);
}

} // namespace
