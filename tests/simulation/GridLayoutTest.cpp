/*
 * Checks how Grid builds the fixture layout and maintains its lists: item order, the stall and can
 * lists, the office and entry points, goal events and appeal. It also checks approach cells, z
 * orders and the fronts that stalls and the office draw over the next row. ItemRow and Rows turn
 * items into name and cell pairs that compare and print readably when a test fails. Later tests
 * add and remove stalls, cans, plots and the grid itself, and confirm that the lists and sites
 * follow. A drawing test records the calls made to a RecordingDestination to check draw order.
 */
#include "simulation/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/Graphics.h"
#include "resources/ImageTable.h"
#include "simulation/FoodStall.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/Person.h"
#include "simulation/Plot.h"
#include "simulation/Signboard.h"
#include "simulation/TrashCan.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/level/CellMaps.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// One item's name and cell, compared field by field.
struct ItemRow {
    std::string name;
    CellPoint cell;

    bool operator==(const ItemRow&) const = default;
};

// Maps items to rows, keeping the order in which they are given.
std::vector<ItemRow> Rows(const std::vector<GridItem*>& items)
{
    std::vector<ItemRow> rows;
    for (const GridItem* item : items)
        rows.push_back({item->GetName(), item->GetCell()});
    return rows;
}

// gtest finds this overload through argument lookup and uses it to print rows in failure messages.
void PrintTo(const ItemRow& row, std::ostream* out)
{
    *out << row.name << " (" << row.cell.x << ", " << row.cell.y << ")";
}

TEST(GridLayoutTest, TheStartingLayoutFillsTheListsAndTheGoals)
{
    LevelHarness level;
    Grid& grid = level.Start();

    // Plots and small plots come first, column by column; the stall and the
    // can took the place of theirs; the office joins last.
    EXPECT_EQ(Rows(grid.GetItems()), (std::vector<ItemRow>{{"plot", {5, 1}},
                                                            {"plot", {9, 1}},
                                                            {"smallplot", {7, 4}},
                                                            {"cornstand", {1, 1}},
                                                            {"trashcan", {3, 4}},
                                                            {"office", {8, 6}}}));
    ASSERT_EQ(grid.GetFoodStalls().size(), 1u);
    EXPECT_EQ(grid.GetFoodStalls()[0]->GetCell(), (CellPoint{1, 1}));
    ASSERT_EQ(grid.GetTrashCans().size(), 1u);
    EXPECT_EQ(grid.GetTrashCans()[0]->GetCell(), (CellPoint{3, 4}));
    EXPECT_EQ(grid.GetOffice(), gOffice);
    ASSERT_NE(grid.GetOffice(), nullptr);
    EXPECT_EQ(grid.GetOffice()->GetCell(), (CellPoint{8, 6}));
    // The two entry points lie at either end of row 3.
    EXPECT_EQ(grid.GetEntryPoints(), (std::vector<CellPoint>{{0, 3}, {11, 3}}));

    std::vector<CellPoint> plots;
    for (const auto& [cell, plot] : grid.GetPlots())
        plots.push_back(plot->GetCell());
    EXPECT_EQ(plots, (std::vector<CellPoint>{{5, 1}, {9, 1}}));
    ASSERT_EQ(grid.GetSmallPlots().size(), 1u);
    EXPECT_EQ(grid.GetSmallPlots().begin()->first, (CellPoint{7, 4}));

    EXPECT_EQ(level.Goals().events, (std::vector<GoalEvent>{{"own", "cornstand", "stall", 1},
                                                            {"own", "trashcan", "trashcan", 1},
                                                            {"own", "worker", "worker", 2}}));
    EXPECT_TRUE(grid.IsLayoutBuilt());
    EXPECT_EQ(gCurrentGrid, &grid);
}

TEST(GridLayoutTest, AppealCountsTheStartTheStallsTheirStockAndTheTrash)
{
    LevelHarness level;
    Grid& grid = level.Start();
    // 3 to start, 2 for the corn stand's level, 1 per food stall, -1 for a
    // level whose stalls have no stock; the one can is not full.
    EXPECT_EQ(grid.GetAppeal(), 3 + 2 + 1 - 1);
    EXPECT_EQ(grid.GetLedger().GetNonFullTrashCans(), 1);
}

TEST(GridLayoutTest, ItemsPlacePersonsApproachCellsAndDrawBackToFront)
{
    LevelHarness level;
    Grid& grid = level.Start();
    struct Case {
        CellPoint cell;
        CellPoint approach;
        int zOrder;
    };
    auto key = [](int x, int y) { return GetCellKey(x, y, true); };
    const Case cases[] = {
        {{5, 1}, {5, 3}, key(5, 0) + 1},  // plot
        {{7, 4}, {7, 5}, key(7, 3) + 1},  // small plot
        {{1, 1}, {1, 3}, key(1, 0) + 1},  // stall
        {{3, 4}, {3, 5}, key(3, 4)},      // trash can
        {{8, 6}, {8, 5}, key(8, 5) + 1},  // office
    };
    // Most items draw at the key of the row above their cell plus one, while the can uses its own
    // cell's key. The approach cell is two rows below for the plot and the stall, one row below
    // for the small plot and the can, and one row above for the office.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item at (" << c.cell.x << ", " << c.cell.y << ")");
        auto item = std::find_if(grid.GetItems().begin(), grid.GetItems().end(),
                                 [&](const GridItem* i) { return i->GetCell() == c.cell; });
        ASSERT_NE(item, grid.GetItems().end());
        EXPECT_EQ((*item)->GetApproachCell(), c.approach);
        EXPECT_EQ((*item)->mZOrder, c.zOrder);
        // The picture hangs on the self sprite, which stands on the cell.
        const ScreenPoint anchor = GridToScreen(c.cell);
        EXPECT_EQ((*item)->GetSelfSprite()->mX, anchor.x);
        EXPECT_EQ((*item)->GetSelfSprite()->mY, anchor.y);
    }
    // Children stay sorted by z order, so drawing in child order goes from back to front.
    EXPECT_TRUE(std::is_sorted(grid.mChildren.begin(), grid.mChildren.end(),
                               [](const Widget* a, const Widget* b) { return a->mZOrder < b->mZOrder; }));
}

TEST(GridLayoutTest, StallsAndTheOfficeDrawTheirFrontOverTheNextRow)
{
    LevelHarness level;
    level.DefineImage("office", 96, 160, 2, 1);
    Grid& grid = level.Start();
    std::vector<const DynamicWidget*> fronts;
    // Fronts are plain DynamicWidget children that are not grid items.
    for (Widget* child : grid.mChildren)
        if (dynamic_cast<GridItem*>(child) == nullptr && typeid(*child) == typeid(DynamicWidget))
            fronts.push_back(static_cast<const DynamicWidget*>(child));
    ASSERT_EQ(fronts.size(), 2u);
    std::vector<int> zOrders{fronts[0]->mZOrder, fronts[1]->mZOrder};
    std::sort(zOrders.begin(), zOrders.end());
    // Each front sits one below the key of the row in front of its item: the stall at (1, 1) uses
    // row 2 and the office at (8, 6) uses row 7.
    EXPECT_EQ(zOrders, (std::vector<int>{GetCellKey(1, 2, true) - 1, GetCellKey(8, 7, true) - 1}));
    // The office's front shows the second row of its picture, right over
    // the picture itself.
    const Office& office = *grid.GetOffice();
    // The front that has an image is taken to be the office's.
    const DynamicWidget* front = fronts[0]->mImage != nullptr ? fronts[0] : fronts[1];
    EXPECT_EQ(front->mFrames.mFrame, 1);
    const FloatPoint picture = office.GetObjectSprite()->LocalToAbsolute(0, 0);
    EXPECT_EQ(front->mX, int(picture.mX));
    EXPECT_EQ(front->mY, int(picture.mY));
    // The picture's left edge is 48 pixels, half of 96, to the left of the cell's screen point.
    EXPECT_EQ(picture.mX, GridToScreen(8, 6).x - 48);
}

TEST(GridLayoutTest, TheOfficeStandsAtTheFirstOfficeCellColumnByColumn)
{
    LevelHarness level;
    // Ten rows of four columns, with office cells at column 3 of row 5 and column 2 of row 9.
    std::vector<std::string> rows(10, "AAAA");
    rows[5][3] = 'E';
    rows[9][2] = 'E';
    level.Layout().cells = CellsFromRows(rows);
    level.Layout().stallPlaces.clear();
    level.Layout().trashCanPlaces.clear();
    Grid& grid = level.Start();
    ASSERT_NE(grid.GetOffice(), nullptr);
    // Column 2 is scanned before column 3, so (2, 9) wins over (3, 5) even though its row comes
    // later.
    EXPECT_EQ(grid.GetOffice()->GetCell(), (CellPoint{2, 9}));
    // Only one office is made for the two office cells.
    EXPECT_EQ(std::count_if(grid.GetItems().begin(), grid.GetItems().end(),
                            [](const GridItem* item) { return dynamic_cast<const Office*>(item) != nullptr; }),
              1);
}

TEST(GridLayoutTest, ALayoutWithoutOfficeCellsHasNoOffice)
{
    LevelHarness level;
    // Neither row has an E cell, so no office is made and the global stays null.
    level.Layout().cells = CellsFromRows({"DBBC", "ABBA"});
    Grid& grid = level.Start();
    EXPECT_EQ(grid.GetOffice(), nullptr);
    EXPECT_EQ(gOffice, nullptr);
}

TEST(GridLayoutTest, FeaturesAreOnUnlessTheLevelDisablesThem)
{
    LevelHarness level;
    level.Rules().disabledFeatures = {"trashcan", "cornstand_royal"};
    Grid& grid = level.Start();
    EXPECT_FALSE(grid.IsFeatureEnabled("trashcan"));
    EXPECT_FALSE(grid.IsFeatureEnabled("cornstand_royal"));
    // Features that are not listed, such as trash and customers, stay enabled.
    EXPECT_TRUE(grid.IsFeatureEnabled("trash"));
    EXPECT_TRUE(grid.IsFeatureEnabled("customers"));
    // The cans stand, but trash never starts filling them.
    EXPECT_EQ(grid.GetTrashCans().size(), 1u);
    EXPECT_EQ(grid.GetTrashTimer(), 0.0f);
}

TEST(GridLayoutTest, TrashFillingRunsWhenTrashCansAreEnabled)
{
    LevelHarness level;
    Grid& grid = level.Start();
    // With cans enabled the trash timer starts at 50, unlike 0 when they are disabled.
    EXPECT_EQ(grid.GetTrashTimer(), 50.0f);
    EXPECT_EQ(grid.GetSpawnTimer(), 1.0f);
    EXPECT_EQ(grid.GetSpawnInterval(), 1000.0f);
}

TEST(GridLayoutTest, PersonsAreChildrenButNoItems)
{
    LevelHarness level;
    Grid& grid = level.Start();
    const std::size_t items = grid.GetItems().size();
    // A person joins the grid's children but none of its item, stall or can lists, both before and
    // after it leaves.
    auto* person = new Person("customer", {1, 3});
    grid.AddChild(person);
    EXPECT_EQ(person->mParent, &grid);
    EXPECT_EQ(grid.GetItems().size(), items);
    EXPECT_EQ(grid.GetFoodStalls().size(), 1u);
    EXPECT_EQ(grid.GetTrashCans().size(), 1u);
    person->RemoveFromParent();
    EXPECT_EQ(grid.GetItems().size(), items);
}

TEST(GridLayoutTest, ItemsAddedLaterJoinTheirListsAndLeaveThem)
{
    LevelHarness level;
    Grid& grid = level.Start();
    // The stall is made by CreateStall, and ownership passes to the grid through release.
    std::unique_ptr<Stall> built = CreateStall("butterstand");
    built->SetCell({5, 1});
    Stall* stall = built.get();
    grid.AddChild(built.release());
    // A can built on the small plot's cell (7, 4) takes that site's place.
    auto* can = new TrashCan(7, 4);
    grid.AddChild(can);
    EXPECT_EQ(grid.GetFoodStalls().back(), stall);
    EXPECT_EQ(grid.GetTrashCans().back(), can);
    EXPECT_TRUE(grid.HasFoodStall(stall));
    // Both new items took their sites' places, so those plot entries are gone.
    EXPECT_FALSE(grid.GetPlots().contains({5, 1}));
    EXPECT_FALSE(grid.GetSmallPlots().contains({7, 4}));

    stall->RemoveFromParent();
    can->RemoveFromParent();
    EXPECT_FALSE(grid.HasFoodStall(stall));
    EXPECT_EQ(grid.GetTrashCans().size(), 1u);
    EXPECT_TRUE(std::none_of(grid.GetItems().begin(), grid.GetItems().end(),
                             [&](const GridItem* item) { return item == stall || item == can; }));
    // The sites are back, as new items at the end of the list.
    ASSERT_TRUE(grid.GetPlots().contains({5, 1}));
    ASSERT_TRUE(grid.GetSmallPlots().contains({7, 4}));
    EXPECT_EQ(grid.GetItems().back(), grid.GetSmallPlots().at({7, 4}));
    level.Step();
}

TEST(GridLayoutTest, RemovingTheHighlightedItemClearsTheHighlight)
{
    LevelHarness level;
    Grid& grid = level.Start();
    Plot* plot = grid.GetPlots().at({9, 1});
    grid.SetHighlightedItem(plot);
    // Removing the highlighted plot must clear the grid's highlight, so no pointer to the removed
    // plot remains.
    plot->RemoveFromParent();
    EXPECT_EQ(grid.GetHighlightedItem(), nullptr);
    level.Step();
}

TEST(GridLayoutTest, AScriptThatRemovesAPlotLeavesNoEntryNamingIt)
{
    LevelHarness level;
    Grid& grid = level.Start();
    Plot* plot = grid.GetPlots().at({9, 1});
    // Only the self sprite is removed, as a script would do; the plot must still leave its parent
    // and the plot map.
    plot->GetSelfSprite()->RemoveFromParent();
    EXPECT_EQ(plot->mParent, nullptr);
    EXPECT_FALSE(grid.GetPlots().contains({9, 1}));
    level.Step();
}

TEST(GridLayoutTest, TheBackgroundNamesTheImageAndTheScriptOfTheGrid)
{
    LevelHarness level;
    // A script with the same name as the background defines started, which the grid must expose
    // once it starts.
    level.Host().LoadScripts(R"(<animation name="fixture_meadow"><define started="yes"/></animation>)");
    level.DefineImage("fixture_meadow", 1280, 720);
    Grid& grid = level.Start();
    EXPECT_EQ(grid.GetVariable("started"), "yes");
    EXPECT_EQ(grid.GetVariable("level"), "0");
    EXPECT_EQ(grid.mWidth, 1280);
    // The start reports no load problems.
    EXPECT_TRUE(level.Host().Problems().empty());
}

TEST(GridLayoutTest, ALevelWithoutRecordsOrImagesGivesAnEmptyField)
{
    LevelHarness level;
    // With the global grid and level records emptied, a grid built directly for level 3 finds
    // nothing to lay out.
    gGrids.clear();
    gLevels.clear();
    Grid grid(nullptr, nullptr, 3);
    EXPECT_TRUE(grid.GetItems().empty());
    EXPECT_EQ(grid.mImage, nullptr);
    EXPECT_EQ(grid.GetOffice(), nullptr);
}

TEST(GridLayoutTest, TheGridLeavingTheTreeTakesItsItemsAndPutsBackNoPlots)
{
    LevelHarness level;
    Grid& grid = level.Start();
    Handle<Widget> stall = grid.GetFoodStalls()[0]->GetHandle();
    const std::size_t plots = grid.GetPlots().size();
    // Removing the grid leaves its plot map as it was and keeps gCurrentGrid set until the next
    // step.
    grid.RemoveFromParent();
    EXPECT_EQ(grid.GetPlots().size(), plots);
    EXPECT_EQ(gCurrentGrid, &grid);
    // After a step, the current grid is cleared and the stall's handle no longer resolves.
    level.Step();
    EXPECT_EQ(gCurrentGrid, nullptr);
    EXPECT_EQ(stall.Get(), nullptr);
}

TEST(GridLayoutTest, PersonsBesideAStallDrawBetweenItsPictureAndItsFront)
{
    LevelHarness level;
    Image* stallPicture = level.DefineImage("cornstand_picture", 64, 128, 2, 1);
    // Points the corn stand's first upgrade at the two-row picture, so its front can be told from
    // its body by source row.
    gStallKinds[0].upgrades[0].image = LookupImage("cornstand_picture");
    Image* walker = level.DefineImage("walker", 16, 32);
    Grid& grid = level.Start();
    // One person on the stall's own row, one on the row in front of it.
    auto place = [&](CellPoint cell) {
        auto* person = new Person("customer", cell);
        person->mImage = walker;
        // Each person takes the key of its own cell, so the two differ by one row.
        person->mZOrder = GetCellKey(cell.x, cell.y, true);
        grid.AddChild(person);
        return person;
    };
    place({1, 1});
    place({1, 2});

    RecordingDestination destination(1280, 720);
    Graphics g(&destination);
    FlagsModRecord record;
    grid.DrawTree(record, &g);
    std::vector<std::string> drawn;
    for (const DestinationCall& call : destination.mCalls) {
        if (call.mImage == walker)
            drawn.push_back("person");
        else if (call.mImage == stallPicture)
            drawn.push_back(call.mSource.mY == 0 ? "stall" : "front");
    }
    // The body, then the person on the stall's row, then the front, then the person on the row in
    // front.
    EXPECT_EQ(drawn, (std::vector<std::string>{"stall", "person", "front", "person"}));
}

} // namespace
} // namespace testing_support
