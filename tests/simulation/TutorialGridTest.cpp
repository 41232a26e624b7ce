/*
 * Tests the tutorial's grid, started through LevelHarness::StartTutorial. The tutorial can disable
 * features, but it cannot enable ones the level's rules disable. Disabling customers pauses
 * spawning without losing the timer. Items can be locked against clicks, with new items locked
 * too, and one item can be unlocked by its screen point. Other tests cover telling a
 * RecordingTutorial about new stalls and cans, finding items by their pictures, plot order,
 * presses on the bare field, and filling trash at a point.
 */
#include "simulation/TutorialGrid.h"

#include <gtest/gtest.h>

#include "game/data/StallData.h"
#include "graphics/Image.h"
#include "resources/ImageTable.h"
#include "simulation/Customer.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/TrashCan.h"
#include "tests/simulation/RecordingTutorial.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

bool IsLocked(const GridItem& item)
{
    // An item counts as locked when its flag changes strip the mouse flag, so clicks pass it by.
    return (item.mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE) != 0;
}

TEST(TutorialGridTest, TheTutorialSwitchesFeaturesButNotThoseTheLevelDisables)
{
    LevelHarness level;
    level.Rules().disabledFeatures = {"thirst"};
    TutorialGrid& grid = level.StartTutorial();
    // Enabling a feature the level itself disables has no effect.
    grid.SetFeatureDisabled("thirst", false);
    EXPECT_FALSE(grid.IsFeatureEnabled("thirst"));
    grid.SetFeatureDisabled("trash", true);
    EXPECT_FALSE(grid.IsFeatureEnabled("trash"));
    grid.SetFeatureDisabled("trash", false);
    EXPECT_TRUE(grid.IsFeatureEnabled("trash"));
    grid.SetFeatureDisabled("upgrades", true);
    // Clearing removes only the tutorial's own disabled features: "upgrades" comes back while the
    // level's "thirst" stays off.
    grid.ClearDisabledFeatures();
    EXPECT_TRUE(grid.IsFeatureEnabled("upgrades"));
    EXPECT_FALSE(grid.IsFeatureEnabled("thirst"));
}

TEST(TutorialGridTest, CustomersStopWhileDisabledAndComeAgainWithTheSpawnTimerAsItWas)
{
    LevelHarness level;
    TutorialGrid& grid = level.StartTutorial();
    grid.SetFeatureDisabled("customers", true);
    level.Step(1000);
    EXPECT_TRUE(level.PersonsOf<Customer>().empty());
    // The first customer was due at the first step.
    EXPECT_LE(grid.GetSpawnTimer(), 1.0f);
    grid.SetFeatureDisabled("customers", false);
    level.Step();
    // With the timer already due, the first step after re-enabling brings exactly one customer.
    EXPECT_EQ(level.PersonsOf<Customer>().size(), 1u);
}

TEST(TutorialGridTest, LockedItemsTakeNoClicksNewItemsAreLockedTooAndOneCanBeUnlocked)
{
    LevelHarness level;
    level.DefineOpaqueImage("cornstand", 64, 64);
    // The stall needs a picture so that UnlockItemAt can hit it at its cell.
    gStallKinds[0].upgrades[0].image = LookupImage("cornstand");
    RecordingTutorial tutorial;
    TutorialGrid& grid = level.StartTutorial();
    grid.SetItemsLocked(true);
    for (const GridItem* item : grid.GetItems())
        EXPECT_TRUE(IsLocked(*item)) << item->GetName();

    auto* stall = new StockedStall("cornstand", {5, 1});
    grid.AddChild(stall);
    // An item added while items are locked is locked as well.
    EXPECT_TRUE(IsLocked(*stall));
    const ScreenPoint middle = GridToScreen({5, 1});
    grid.UnlockItemAt(middle.x, middle.y);
    EXPECT_FALSE(IsLocked(*stall));
    // Unlocking by point touches only the item under it; the other stall and the office stay
    // locked.
    EXPECT_TRUE(IsLocked(*level.ItemAt<Stall>({1, 1})));
    EXPECT_TRUE(IsLocked(*level.ItemAt<Office>({8, 6})));

    grid.SetItemsLocked(false);
    for (const GridItem* item : grid.GetItems())
        EXPECT_FALSE(IsLocked(*item)) << item->GetName();
}

TEST(TutorialGridTest, NewStallsAndTrashCansWakeTheTutorial)
{
    LevelHarness level;
    TutorialGrid& grid = level.StartTutorial();
    RecordingTutorial tutorial;
    grid.AddChild(new StockedStall("butterstand", {5, 1}));
    grid.AddChild(new TrashCan(7, 4));
    // The tutorial is told of each addition in order: the stall, then the can.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"stall", "can"}));
}

TEST(TutorialGridTest, AnItemIsFoundByItsPictureAndOfTwoTheFirstAddedWins)
{
    LevelHarness level;
    level.DefineOpaqueImage("trashcan", 32, 32);
    // The office's picture covers the whole field, the trash can's too.
    level.DefineOpaqueImage("office", 1400, 1400);
    TutorialGrid& grid = level.StartTutorial();
    const ScreenPoint can = GridToScreen({3, 4});
    // At the can's point both the can's picture and the office's picture cover it, and the can is
    // the one found.
    EXPECT_EQ(grid.FindItemAt(can.x, can.y), level.ItemAt<TrashCan>({3, 4}));
    // At (10, 10) only the office's picture reaches, so the office is found.
    EXPECT_EQ(grid.FindItemAt(10, 10), level.ItemAt<GridItem>({8, 6}));
}

TEST(TutorialGridTest, TheEmptyPlotsComeRowByRow)
{
    LevelHarness level;
    // Clearing the stall places leaves only plots, and they are read back in the grid's order.
    level.Layout().stallPlaces.clear();
    TutorialGrid& grid = level.StartTutorial();
    std::vector<CellPoint> cells;
    for (const Plot* plot : grid.GetPlotList())
        cells.push_back(plot->GetCell());
    // Plots in the same row come ordered from left to right.
    EXPECT_EQ(cells, (std::vector<CellPoint>{{1, 1}, {5, 1}, {9, 1}}));
}

TEST(TutorialGridTest, APressOnTheBareFieldKeepsThePanelWhileAFeatureIsDisabled)
{
    LevelHarness level;
    level.DefineImage("fixture_meadow", 1280, 720);
    TutorialGrid& grid = level.StartTutorial();
    RecordingToolbar& toolbar = *level.Toolbar();
    grid.SetFeatureDisabled("trash", true);
    // While any feature is disabled, a press on the bare field leaves the toolbar as it is.
    grid.MouseDown(5, 5, 1);
    EXPECT_EQ(toolbar.resets, 0);
    grid.SetFeatureDisabled("trash", false);
    grid.MouseDown(5, 5, 1);
    EXPECT_EQ(toolbar.resets, 1);
}

TEST(TutorialGridTest, FillingTrashFillsTheCanUnderThePointAndEndsWhateverItsFrameStep)
{
    // A huge frame step must still end the fill exactly on the full frame, not past it.
    for (float step : {100.0f, 1e30f}) {
        SCOPED_TRACE(step);
        LevelHarness level;
        level.SetFloat("trash_dirtiness_rate", step);
        level.DefineOpaqueImage("trashcan", 32, 32, 1, 8);
        TutorialGrid& grid = level.StartTutorial();
        auto* can = level.ItemAt<TrashCan>({3, 4});
        const ScreenPoint middle = GridToScreen({3, 4});
        // Pressing the can's middle finds it by its picture and fills it until it is full.
        grid.FillTrashAt(middle.x, middle.y);
        EXPECT_TRUE(can->IsFull());
        EXPECT_EQ(can->GetFillFrame(), can->GetFullFrame());
        // Nothing where no can stands.
        grid.FillTrashAt(5, 5);
    }
}

} // namespace
} // namespace testing_support
