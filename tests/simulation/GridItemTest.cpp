/*
 * Tests GridItem behaviour on the fixture level's office, trash can, plots and linked persons. It
 * covers hit testing on opaque pictures, the delayed hover panel and brightening, click selection
 * and toolbar scripts, and what removal does to visitors, handles and the toolbar. It also covers
 * construction overlays and the info panel's action and demolish variables. TestPerson records
 * arrivals and TestAction gives a cancellable order with settable progress. The fixture defines
 * opaque images and starts the level, then keeps the office and can. Its helpers turn cells into
 * screen points and drive the host's mouse.
 */
#include "simulation/GridItem.h"

#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "simulation/Action.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/Person.h"
#include "simulation/Plot.h"
#include "simulation/TrashCan.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// A person that keeps what it is told of its walks.
class TestPerson : public Person {
public:
    using Person::Person;
    // Stores each arrival with its failed flag and does not call Person's own handling.
    void OnArrive(GridItem* item, bool failed) override { arrivals.push_back({item, failed}); }

    std::vector<std::pair<GridItem*, bool>> arrivals;
};

// An order that may always be cancelled.
class TestAction : public Action {
public:
    bool CanCancel() override { return true; }
    // Writes the inherited progress that FillInfo later shows as action-progress.
    void SetProgress(float progress) { mProgress = progress; }
};

// The fixture level with opaque pictures for the office (96 x 96 at
// (416, 276)) and the trash can (32 x 32 around (368, 244)).
class GridItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        mLevel.DefineOpaqueImage("office", 96, 96);
        mLevel.DefineOpaqueImage("trashcan", 32, 32);
        mLevel.Start();
        mOffice = mLevel.GetGrid().GetOffice();
        // ItemAt finds the TrashCan standing at cell (3, 4) in the started layout.
        mCan = mLevel.ItemAt<TrashCan>({3, 4});
    }

    // The screen point an item's cell is anchored at. Hovers and clicks aim at these points.
    ScreenPoint Middle(CellPoint cell) const { return GridToScreen(cell); }
    void HoverOffice() { mLevel.Host().MoveMouse(Middle({8, 6}).x, Middle({8, 6}).y); }
    void ClickCan() { mLevel.Host().ClickAt(Middle({3, 4}).x, Middle({3, 4}).y); }
    void ClickOffice() { mLevel.Host().ClickAt(Middle({8, 6}).x, Middle({8, 6}).y); }
    // Counts grid children currently playing either plot highlight animation, which shows how many
    // highlights exist at once.
    int Highlights() const
    {
        int count = 0;
        for (Widget* child : mLevel.GetGrid().mChildren)
            if (auto* widget = dynamic_cast<AnimationWidget*>(child))
                count += widget->GetCurrentScript() == LookupAnimation("smallplot_highlight") ||
                         widget->GetCurrentScript() == LookupAnimation("plot_highlight");
        return count;
    }

    LevelHarness mLevel;
    Office* mOffice = nullptr;
    TrashCan* mCan = nullptr;
};

TEST_F(GridItemTest, ItemsAreHitWhereTheirPicturesAreOpaque)
{
    const ScreenPoint office = Middle({8, 6});
    EXPECT_TRUE(mOffice->Contains(float(office.x), float(office.y)));
    // The bounds are half-open: the 96-pixel picture covers 48 pixels before the anchor and 47
    // after it, so -48 hits while -49 and +48 miss.
    EXPECT_TRUE(mOffice->Contains(float(office.x - 48), float(office.y - 48)));
    EXPECT_FALSE(mOffice->Contains(float(office.x - 49), float(office.y)));
    EXPECT_FALSE(mOffice->Contains(float(office.x), float(office.y + 48)));
    // A hidden picture takes no hits.
    mOffice->GetObjectSprite()->SetVisible(false);
    EXPECT_FALSE(mOffice->Contains(float(office.x), float(office.y)));
    // An item without a picture (no image in the table) is hit nowhere.
    GridItem* plot = mLevel.GetGrid().GetPlots().at({5, 1});
    const ScreenPoint p = Middle({5, 1});
    EXPECT_FALSE(plot->Contains(float(p.x), float(p.y)));
}

TEST_F(GridItemTest, TheHoverPanelOpensAfterTheMouseRestedForThePopupDelay)
{
    RecordingToolbar& toolbar = *mLevel.Toolbar();
    HoverOffice();
    // 49 steps is one short of the popup delay, and the 50th step opens the panel.
    mLevel.Step(49);
    EXPECT_EQ(toolbar.GetItemPanel(), nullptr);
    mLevel.Step(1);
    AnimationWidget* panel = toolbar.GetItemPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(toolbar.GetPanelItemId(), mOffice->mId);
    EXPECT_EQ(panel->mParent, &mLevel.GetGrid());
    EXPECT_EQ(panel->mZOrder, GridItem::kHoverPanelZOrder);
    // The office anchor, printed as float text. The fixture places the 96-pixel office at (416,
    // 276), so its middle is 416 + 48 = 464 and 276 + 48 = 324.
    EXPECT_EQ(panel->GetVariable("item-x"), "464.000000");
    EXPECT_EQ(panel->GetVariable("item-y"), "324.000000");
    EXPECT_EQ(Handle<GridItem>::FromText(panel->GetVariable("object")).Get(), mOffice);
    // Leaving closes it at once.
    mLevel.Host().MoveMouse(5, 5);
    EXPECT_EQ(toolbar.GetItemPanel(), nullptr);
    mLevel.Step(100);
    EXPECT_EQ(toolbar.GetItemPanel(), nullptr);
}

TEST_F(GridItemTest, LeavingBeforeTheDelayOpensNoPanelAndItemsWithoutPanelsNeverOpenOne)
{
    RecordingToolbar& toolbar = *mLevel.Toolbar();
    HoverOffice();
    // 30 steps is less than the delay, so moving away now means no panel opens later.
    mLevel.Step(30);
    mLevel.Host().MoveMouse(5, 5);
    mLevel.Step(100);
    EXPECT_EQ(toolbar.GetItemPanel(), nullptr);
    // A trash can has no hover panel.
    mLevel.Host().MoveMouse(Middle({3, 4}).x, Middle({3, 4}).y);
    mLevel.Step(100);
    EXPECT_EQ(toolbar.GetItemPanel(), nullptr);
}

TEST(GridItemPopupTest, APopupDelayOfZeroNeverOpensThePanel)
{
    LevelHarness level;
    level.SetInt("popup_delay", 0);
    level.DefineOpaqueImage("office", 96, 96);
    level.Start();
    // The middle of the office, as in the hover panel test.
    level.Host().MoveMouse(464, 324);
    level.Step(200);
    // The mouse is over the office, which brightened.
    EXPECT_FLOAT_EQ(level.GetGrid().GetOffice()->GetObjectSprite()->mOpacity, 1.2f);
    EXPECT_EQ(level.Toolbar()->GetItemPanel(), nullptr);
}

TEST_F(GridItemTest, HoveringBrightensThePictureAndLeavingRestoresIt)
{
    HoverOffice();
    mLevel.Step(10);
    EXPECT_FLOAT_EQ(mOffice->GetObjectSprite()->mOpacity, 1.2f);
    mLevel.Host().MoveMouse(5, 5);
    mLevel.Step(10);
    EXPECT_FLOAT_EQ(mOffice->GetObjectSprite()->mOpacity, 1.0f);
}

TEST_F(GridItemTest, AClickSelectsTheItemOnce)
{
    RecordingToolbar& toolbar = *mLevel.Toolbar();
    ClickCan();
    EXPECT_EQ(mLevel.GetGrid().GetHighlightedItem(), mCan);
    ASSERT_NE(mCan->GetHighlight(), nullptr);
    // The highlight is centred on the middle of the can's cell.
    EXPECT_EQ(mCan->GetHighlight()->mX, Middle({3, 4}).x);
    EXPECT_EQ(mCan->GetHighlight()->mY, Middle({3, 4}).y);
    EXPECT_EQ(Highlights(), 1);
    EXPECT_EQ(toolbar.ScriptName(), "trashcan_toolbar");
    EXPECT_EQ(toolbar.GetShownItemId(), mCan->mId);
    EXPECT_EQ(Handle<GridItem>::FromText(toolbar.GetVariable("object")).Get(), mCan);

    // A second click on the selected item starts no new toolbar script and adds no second
    // highlight.
    const std::size_t started = toolbar.startedScripts.size();
    ClickCan();
    EXPECT_EQ(toolbar.startedScripts.size(), started);
    EXPECT_EQ(Highlights(), 1);

    // Selecting another item removes the can's highlight and switches the toolbar script.
    ClickOffice();
    EXPECT_EQ(mCan->GetHighlight(), nullptr);
    EXPECT_EQ(mLevel.GetGrid().GetHighlightedItem(), mOffice);
    EXPECT_EQ(toolbar.ScriptName(), "office_toolbar");
    // After a step, only one highlight remains among the grid children.
    mLevel.Step();
    EXPECT_EQ(Highlights(), 1);
}

TEST_F(GridItemTest, AClickOnTheBareFieldDropsTheSelection)
{
    RecordingToolbar& toolbar = *mLevel.Toolbar();
    // Gives the grid a 1280 × 720 background, so the point (5, 5) lies on the grid itself.
    mLevel.DefineImage("fixture_meadow", 1280, 720);
    ClickCan();
    const int resets = toolbar.resets;
    // A press on the bare field clears the selection, resets the toolbar once and leaves no shown
    // item (-1).
    mLevel.GetGrid().MouseDown(5, 5, 1);
    EXPECT_EQ(mLevel.GetGrid().GetHighlightedItem(), nullptr);
    EXPECT_EQ(mCan->GetHighlight(), nullptr);
    EXPECT_EQ(toolbar.resets, resets + 1);
    EXPECT_EQ(toolbar.GetShownItemId(), -1);
}

TEST_F(GridItemTest, WithoutAToolbarNothingIsSelectedAndNoPanelOpens)
{
    // With the toolbar gone, the click selects nothing. The hover past the delay, the removal and
    // the step must then run without a toolbar.
    mLevel.RemoveToolbar();
    ClickCan();
    EXPECT_EQ(mLevel.GetGrid().GetHighlightedItem(), nullptr);
    EXPECT_EQ(Highlights(), 0);
    HoverOffice();
    mLevel.Step(60);
    mCan->RemoveFromParent();
    mLevel.Step();
}

TEST_F(GridItemTest, RemovingTheShownItemResetsTheToolbarAndAnyOtherRestartsIt)
{
    RecordingToolbar& toolbar = *mLevel.Toolbar();
    ClickOffice();
    const int resets = toolbar.resets;
    const int restarts = toolbar.restarts;
    // Removing a plot that is not shown only restarts the toolbar.
    mLevel.GetGrid().GetPlots().at({9, 1})->RemoveFromParent();
    EXPECT_EQ(toolbar.resets, resets);
    EXPECT_EQ(toolbar.restarts, restarts + 1);
    // Removing the shown office resets the toolbar to its plain script.
    mOffice->RemoveFromParent();
    EXPECT_EQ(toolbar.resets, resets + 1);
    EXPECT_EQ(toolbar.ScriptName(), "toolbar");
    mLevel.Step();
}

TEST_F(GridItemTest, RemovingSelfRemovesTheItemAndReleasesItsVisitors)
{
    auto* janitor = new TestPerson("janitor", {3, 5});
    auto* customer = new TestPerson("customer", {3, 5});
    mLevel.GetGrid().AddChild(janitor);
    mLevel.GetGrid().AddChild(customer);
    janitor->AttachToItem(mCan);
    customer->AttachToItem(mCan);
    customer->SetTarget(mCan);
    // The handle is taken before removal so that it can be checked afterwards.
    const Handle<GridItem> handle = mCan->GetItemHandle();

    // Removing only the self sprite takes the whole item off the grid.
    mCan->GetSelfSprite()->RemoveFromParent();

    EXPECT_EQ(mCan->mParent, nullptr);
    EXPECT_TRUE(mCan->GetVisitors().empty());
    EXPECT_TRUE(janitor->GetLinkedItems().empty());
    // The janitor was only linked, so it gets no arrival. The customer that targeted the can gets
    // one arrival, marked failed.
    EXPECT_TRUE(janitor->arrivals.empty());
    ASSERT_EQ(customer->arrivals.size(), 1u);
    EXPECT_EQ(customer->arrivals[0], std::make_pair(static_cast<GridItem*>(mCan), true));
    // Panels that still name the can find nothing, nor does a handle asked for now.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(mCan->GetItemHandle().Get(), nullptr);
    mLevel.Step();
}

TEST_F(GridItemTest, VisitorsAreCountedAndCustomersCanBeSentAway)
{
    auto* builder = new TestPerson("builder", {1, 3});
    auto* judger = new TestPerson("judger", {1, 3});
    auto* customer = new TestPerson("customer", {1, 3});
    // Each person attaches twice, yet the can lists three visitors, so a repeated link is not
    // added again.
    for (TestPerson* person : {builder, judger, customer}) {
        mLevel.GetGrid().AddChild(person);
        person->AttachToItem(mCan);
        person->AttachToItem(mCan);
    }
    EXPECT_EQ(mCan->GetVisitors().size(), 3u);
    // Builder and judger count as working visitors; the customer does not.
    EXPECT_EQ(mCan->CountWorkingVisitors(), 2);
    EXPECT_TRUE(mCan->HasVisitorNamed("judger"));
    EXPECT_FALSE(mCan->HasVisitorNamed("drink-waiter"));

    // Only the customer is unlinked, and builder and judger keep their order.
    mCan->SendCustomersAway();
    EXPECT_EQ(mCan->GetVisitors(), (std::vector<Person*>{builder, judger}));
    EXPECT_FALSE(customer->IsLinkedTo(mCan));

    // A person leaving the tree unlinks itself.
    judger->RemoveFromParent();
    EXPECT_EQ(mCan->GetVisitors(), (std::vector<Person*>{builder}));
    mLevel.Step();
}

TEST_F(GridItemTest, APersonDestroyedWhileLinkedLeavesNoVisitorBehind)
{
    // This person never joins the grid. Destroying it is the only thing that can unlink it from
    // the can.
    auto person = std::make_unique<TestPerson>("fetcher", CellPoint{1, 3});
    person->AttachToItem(mCan);
    EXPECT_EQ(mCan->GetVisitors().size(), 1u);
    person.reset();
    EXPECT_TRUE(mCan->GetVisitors().empty());
}

TEST_F(GridItemTest, TheConstructionOverlayStandsAtTheItemsDepthUntilTheWorkIsDone)
{
    Plot* plot = mLevel.GetGrid().GetPlots().at({5, 1});
    plot->ShowConstruction("cornstand");
    mCan->ShowConstruction("trashcan");
    ASSERT_TRUE(plot->IsShowingConstruction());
    // Returns the grid child playing the named construction script, or null if none does.
    auto overlayOf = [&](const char* script) {
        for (Widget* child : mLevel.GetGrid().mChildren)
            if (auto* widget = dynamic_cast<AnimationWidget*>(child))
                if (widget->GetCurrentScript() == LookupAnimation(script))
                    return widget;
        return static_cast<AnimationWidget*>(nullptr);
    };
    AnimationWidget* big = overlayOf("plot_construction");
    AnimationWidget* small = overlayOf("smallplot_construction");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // The plot at (5, 1) puts its overlay at the key of row 2. The can's overlay uses its own cell
    // (3, 4).
    EXPECT_EQ(big->mZOrder, GetCellKey(5, 2, true));
    EXPECT_EQ(small->mZOrder, GetCellKey(3, 4, true));
    EXPECT_EQ(big->GetVariable("item"), "plot");
    EXPECT_EQ(big->GetVariable("type"), "cornstand");

    // A second overlay is not made; the first type stays.
    plot->ShowConstruction("demolish");
    EXPECT_EQ(big->GetVariable("type"), "cornstand");

    // Ending construction sets done to 1 on the overlay and clears the flag. A second call must
    // run with nothing left to end.
    plot->EndConstruction();
    EXPECT_FALSE(plot->IsShowingConstruction());
    EXPECT_EQ(big->GetVariable("done"), "1");
    plot->EndConstruction();

    // An overlay whose script removed it is forgotten.
    small->RemoveFromParent();
    EXPECT_FALSE(mCan->IsShowingConstruction());
    mLevel.Step();
}

TEST_F(GridItemTest, ThePanelNamesTheOrderAtWorkByHandlesAndForgetsItWhenItIsGone)
{
    AnimationWidget panel("panel", 0, 0, false);
    auto* order = new TestAction;
    order->SetName("demolish");
    order->SetProgress(0.25f);
    // The host takes the order into the tree so that it can be removed from there later.
    mLevel.Host().Add(order);
    mCan->SetCurrentAction(order);

    mCan->FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("cannot-demolish"), "0");
    EXPECT_EQ(panel.GetVariable("performing-action"), "1");
    EXPECT_EQ(panel.GetVariable("action-name"), "demolish");
    EXPECT_EQ(panel.GetVariable("can-cancel-action"), "1");
    EXPECT_EQ(Handle<Action>::FromText(panel.GetVariable("action-ptr")).Get(), order);
    const float* progress = Handle<float>::FromText(panel.GetVariable("action-progress")).Get();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(*progress, 0.25f);
    // A handle of one kind never reads as another.
    EXPECT_EQ(Handle<Action>::FromText(panel.GetVariable("action-progress")).Get(), nullptr);
    EXPECT_EQ(Handle<GridItem>::FromText(panel.GetVariable("action-ptr")).Get(), nullptr);

    // Keeps the handle text to show that it resolves to null once the order is gone.
    const std::string orderText = panel.GetVariable("action-ptr");
    order->RemoveFromParent();
    mLevel.Step();
    EXPECT_EQ(mCan->GetCurrentAction(), nullptr);
    EXPECT_EQ(Handle<Action>::FromText(orderText).Get(), nullptr);
    // Refilling the same panel must remove the action variables rather than leave the old values.
    mCan->FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("performing-action"), "0");
    for (const char* name : {"action-name", "action-progress", "action-ptr", "can-cancel-action"})
        EXPECT_FALSE(panel.HasVariable(name)) << name;
}

TEST_F(GridItemTest, PlotsAndTheOfficeCannotBeDemolishedAndNoIdleWorkerBlocksDemolishing)
{
    AnimationWidget panel("panel", 0, 0, false);
    struct Case {
        GridItem* item;
        const char* cannotDemolish;
    };
    const Case cases[] = {
        {mCan, "0"},
        {mOffice, "1"},
        {mLevel.GetGrid().GetPlots().at({5, 1}), "1"},
        {mLevel.GetGrid().GetSmallPlots().at({7, 4}), "1"},
    };
    // The can can be demolished; the office, the plot and the small plot cannot.
    for (const Case& c : cases) {
        c.item->FillInfo(panel);
        EXPECT_EQ(panel.GetVariable("cannot-demolish"), c.cannotDemolish) << c.item->GetName();
    }
    auto* out = new TestPerson("builder", {8, 5});
    mLevel.GetGrid().AddChild(out);
    auto* out2 = new TestPerson("builder", {8, 5});
    mLevel.GetGrid().AddChild(out2);
    // The level starts with two workers. With both tracked out none is idle, so the can now reads
    // 1.
    mOffice->TrackOutWorker(out);
    mOffice->TrackOutWorker(out2);
    mCan->FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("cannot-demolish"), "1");
}

} // namespace
} // namespace testing_support
