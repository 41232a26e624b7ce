// A level of the shipped game played headless with the built content: the
// persons and figures that the field's scripts draw stand where the game
// puts them, and pictures of the running field and of its celebration are
// written to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <string>

#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/MyLocalization.h"
#include "game/data/StallData.h"
#include "graphics/Graphics.h"
#include "graphics/PngFile.h"
#include "menus/NumericalTextWidget.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "simulation/Customer.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/Person.h"
#include "simulation/Plot.h"
#include "simulation/Server.h"
#include "simulation/Stall.h"
#include "tests/content/DrawnField.h"
#include "tests/support/game/RecordingGoalTracker.h"
#include "tests/support/game/RecordingGridManager.h"
#include "tests/support/level/RecordingToolbar.h"

namespace {

// The level with a drink stand and a judging booth from the start.
constexpr int kBoothLevel = 7;

// Where something differs between two pictures of the playing area.
struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left; }
    int MiddleX() const { return (left + right) / 2; }
};

class ContentPlayTest : public testing_support::DrawnFieldTest {
protected:
    void SetUp() override
    {
        DrawnFieldTest::SetUp();
        LoadFonts(false, *mRenderer, {});
        Localization localization;
        localization.LoadPropertiesFile("localization.xml");
        AnimationStats animations(GlobalAnimationTable(), false);
        LoadGameStats("properties/game.xml");
        ASSERT_TRUE(LoadGridStats("properties/grids.xml"));
        LoadLevelStats("properties/levels.xml");
        LoadMyLocalization("properties/localization.xml");
        ASSERT_GT(gGrids.size(), size_t(kBoothLevel));
    }
    void TearDown() override
    {
        // The level goes while the data its stalls name is still there.
        mHost.reset();
        FreeAllFonts();
        ClearStallData();
        DrawnFieldTest::TearDown();
    }

    Grid& StartLevel(int levelIndex)
    {
        const std::atomic<bool> noCancel{false};
        Grid::BuildRouteTable(levelIndex, noCancel);
        auto* grid = new Grid(&mGridManager, &mGoals, levelIndex);
        mGridManager.SetGrid(grid);
        mHost->Add(grid);
        return *grid;
    }

    // A stall of that level put on the first free plot, as a builder does.
    static void BuildOnFreePlot(Grid& grid, const std::string& upgrade)
    {
        ASSERT_FALSE(grid.GetPlots().empty());
        std::unique_ptr<Stall> stall = CreateStall(upgrade);
        ASSERT_NE(stall, nullptr) << upgrade;
        stall->SetCell(grid.GetPlots().begin()->first);
        grid.AddChild(stall.release());
    }

    // What the widgets add to the field's picture: it is drawn with and
    // without them.
    Box WhereDrawn(Grid& grid, const std::vector<Widget*>& widgets) { return BoxOf(PixelsDrawn(grid, widgets)); }

    // The pixels the widgets change, as a mask over the playing area.
    std::vector<bool> PixelsDrawn(Grid& grid, const std::vector<Widget*>& widgets)
    {
        const std::vector<uint32_t> with = Draw(grid);
        for (Widget* widget : widgets)
            widget->SetVisible(false);
        const std::vector<uint32_t> without = Draw(grid);
        for (Widget* widget : widgets)
            widget->SetVisible(true);
        std::vector<bool> drawn(with.size());
        for (size_t at = 0; at < with.size(); ++at)
            drawn[at] = with[at] != without[at];
        return drawn;
    }

    static Box BoxOf(const std::vector<bool>& drawn)
    {
        Box box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (drawn[size_t(y) * kWidth + size_t(x)]) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    void WriteShot(WidgetContainer& tree, const std::string& file)
    {
        const std::vector<uint32_t> pixels = Draw(tree);
        EXPECT_TRUE(WritePNGImage(testing_support::ContentShotPath(file), kWidth, kHeight, pixels.data()));
    }

    // Steps until the condition holds, at most the limit.
    bool StepUntil(const std::function<bool()>& condition, int limit)
    {
        for (int step = 0; step < limit && !condition(); ++step)
            mHost->Step();
        return condition();
    }

    testing_support::RecordingGoalTracker mGoals;
    testing_support::RecordingGridManager mGridManager;
};

// The figures that the stall and office scripts draw: the children of the
// item's own sprite that run a script.
std::vector<Widget*> FiguresOf(const GridItem& item)
{
    std::vector<Widget*> figures;
    for (Widget* child : item.GetSelfSprite()->mChildren)
        if (dynamic_cast<AnimationWidget*>(child) != nullptr)
            figures.push_back(child);
    return figures;
}

// A figure can be seen (a head and shoulders at least, not hidden behind
// the walls and counter in front of it) and is no wider than a person.
void ExpectSeen(const Box& box, const std::string& who)
{
    ASSERT_FALSE(box.IsEmpty()) << who << " is not drawn";
    EXPECT_GE(box.bottom - box.top, 20) << who;
    EXPECT_LE(box.right - box.left, 64) << who;
}

// A figure stands with its feet on the item's cell: it shows above the
// cell's point and never below its feet.
void ExpectStandingOn(const Box& box, ScreenPoint anchor, const std::string& who)
{
    ExpectSeen(box, who);
    EXPECT_NEAR(box.MiddleX(), anchor.x, 14) << who;
    EXPECT_GE(box.top, anchor.y - 84) << who;
    EXPECT_LE(box.top, anchor.y - 40) << who;
    EXPECT_LE(box.bottom, anchor.y + 4) << who;
}

// What the field's scripts put on the grid besides its items and persons.
std::vector<Widget*> PiecesOf(const Grid& grid)
{
    std::vector<Widget*> pieces;
    for (Widget* child : grid.mChildren)
        if (dynamic_cast<const GridItem*>(child) == nullptr && dynamic_cast<const Person*>(child) == nullptr)
            pieces.push_back(child);
    return pieces;
}

// Whether the widget or anything in it takes the mouse.
bool TakesTheMouse(const Widget& widget)
{
    if (widget.mMouseVisible && widget.mWidth > 0 && widget.mHeight > 0)
        return true;
    return std::any_of(widget.mChildren.begin(), widget.mChildren.end(),
                       [](const Widget* child) { return TakesTheMouse(*child); });
}

// Each layout's own script puts its pieces over the field, none of which
// may keep a click from the items and persons under it; the first level of
// each layout is pictured with them.
TEST_F(ContentPlayTest, EachLayoutsScriptLivensTheFieldWithoutTakingTheMouse)
{
    std::set<std::string> layouts;
    for (int level = 0; level < int(gGrids.size()); ++level) {
        if (!layouts.insert(gGrids[size_t(level)].background).second)
            continue;
        SCOPED_TRACE(gGrids[size_t(level)].background);
        Grid& grid = StartLevel(level);
        mHost->Step(300);
        const std::vector<Widget*> pieces = PiecesOf(grid);
        EXPECT_FALSE(pieces.empty()) << "the layout's script shows nothing";
        for (const Widget* piece : pieces)
            EXPECT_FALSE(TakesTheMouse(*piece));
        WriteShot(grid, "play_" + gGrids[size_t(level)].background + ".png");
        grid.RemoveFromParent();
        mHost->Step();
    }
    EXPECT_EQ(layouts.size(), gGrids.size());
}

// An order that waits for the player's picks says so in a line over the
// toolbar, in the middle of the screen.
TEST_F(ContentPlayTest, AnOrderWaitingForPicksShowsItsHintOverTheToolbar)
{
    // Orders show their hint over the level screen, from its corner.
    const AnimationWidget& hint = mHost->Start("item_queue_action");
    mHost->Step(40);
    Box shown;
    for (const Widget* line : hint.mChildren) {
        const FloatPoint corner = line->LocalToAbsolute(0, 0);
        shown.left = std::min(shown.left, int(corner.mX));
        shown.right = std::max(shown.right, int(corner.mX) + line->mWidth);
        shown.top = std::min(shown.top, int(corner.mY));
        shown.bottom = std::max(shown.bottom, int(corner.mY) + line->mHeight);
    }
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_NEAR(shown.MiddleX(), kWidth / 2, 2);
    EXPECT_GT(shown.top, kHeight / 2) << "over the field's lower part";
    EXPECT_LE(shown.bottom, 596) << "clear of the toolbar";
    EXPECT_LE(shown.right - shown.left, kWidth - 200);
    EXPECT_FALSE(TakesTheMouse(hint)) << "the field under it still takes clicks";
}

TEST_F(ContentPlayTest, FiguresInTheStallsStandOnTheirCellsAndTheFieldIsPictured)
{
    mHost->Add(new testing_support::RecordingToolbar);
    Grid& grid = StartLevel(kBoothLevel);
    BuildOnFreePlot(grid, "bandstand");
    for (const char* upgrade : {"popcorncart", "piestand", "icecreamparlour"})
        BuildOnFreePlot(grid, upgrade);
    ASSERT_FALSE(grid.GetPlots().empty());
    grid.GetPlots().begin()->second->ShowConstruction("sweets");
    const auto customers = [&grid] {
        return std::count_if(grid.mChildren.begin(), grid.mChildren.end(),
                             [](const Widget* child) { return dynamic_cast<const Customer*>(child) != nullptr; });
    };
    ASSERT_TRUE(StepUntil([&] { return customers() >= 5; }, 6000)) << "customers came: " << customers();

    for (const GridItem* item : grid.GetItems()) {
        SCOPED_TRACE(item->GetName());
        const ScreenPoint anchor = GridToScreen(item->GetCell());
        if (const auto* stall = dynamic_cast<const FoodStall*>(item)) {
            ASSERT_NE(stall->GetServer(), nullptr);
            ExpectStandingOn(WhereDrawn(grid, {stall->GetServer()}), anchor, "the server");
        } else if (item->GetName() == "office") {
            // Behind the counter in the office's window, left of its door.
            const std::vector<Widget*> figures = FiguresOf(*item);
            ASSERT_EQ(figures.size(), 1u);
            const Box box = WhereDrawn(grid, figures);
            ExpectSeen(box, "the office worker");
            EXPECT_LT(box.MiddleX(), anchor.x);
            EXPECT_LT(box.bottom, anchor.y);
        } else if (item->GetName() == "drinkstand" || item->GetName() == "judgingbooth") {
            const std::vector<Widget*> figures = FiguresOf(*item);
            ASSERT_EQ(figures.size(), 1u);
            ExpectStandingOn(WhereDrawn(grid, figures), anchor, "the figure");
        } else if (item->GetName() == "bandstand") {
            const Box band = WhereDrawn(grid, FiguresOf(*item));
            ASSERT_FALSE(band.IsEmpty());
            EXPECT_LT(band.left, anchor.x - 24) << "a player on the left of the stand";
            EXPECT_GT(band.right, anchor.x + 24) << "a player on the right";
            EXPECT_LE(band.bottom, anchor.y + 24) << "on the stand's floor";
        }
    }

    // The judging booth picked: a ring on the ground centred on its cell.
    const std::vector<Widget*> before = PiecesOf(grid);
    GridItem* booth = nullptr;
    for (GridItem* item : grid.GetItems())
        if (item->GetName() == "judgingbooth")
            booth = item;
    ASSERT_NE(booth, nullptr);
    booth->ButtonPress(booth->mId);
    mHost->Step(30);
    std::vector<Widget*> ring = PiecesOf(grid);
    std::erase_if(ring, [&before](Widget* piece) { return std::count(before.begin(), before.end(), piece) > 0; });
    ASSERT_EQ(ring.size(), 1u) << "one highlight";
    ASSERT_FALSE(WhereDrawn(grid, ring).IsEmpty()) << "the ring is drawn";
    ASSERT_EQ(ring.front()->mChildren.size(), 1u);
    const Widget& picture = *ring.front()->mChildren.front();
    const FloatPoint corner = picture.LocalToAbsolute(0, 0);
    const ScreenPoint boothAnchor = GridToScreen(booth->GetCell());
    EXPECT_NEAR(corner.mX + float(picture.mWidth) / 2, float(boothAnchor.x), 1.0f);
    EXPECT_NEAR(corner.mY + float(picture.mHeight) / 2, float(boothAnchor.y), 1.0f);
    EXPECT_GT(picture.mWidth, 160) << "round the booth's cells";
    WriteShot(grid, "play_mid_level.png");

    grid.PlayLevelCompleteAnimations(true);
    mHost->Step(280);
    WriteShot(grid, "play_level_complete.png");
}


// How much of a figure's head (its top rows, hat and face) shows in the
// stall, from the pixels it draws alone and those it draws in the stall.
double ShareOfHeadShown(const std::vector<bool>& alone, const std::vector<bool>& inStall, int width)
{
    constexpr int kHeadHeight = 24;
    int head = 0;
    int shown = 0;
    int top = -1;
    for (size_t at = 0; at < alone.size() && top < 0; ++at)
        if (alone[at])
            top = int(at / size_t(width));
    const int height = int(alone.size()) / width;
    for (int y = std::max(top, 0); y < top + kHeadHeight && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            head += alone[at] ? 1 : 0;
            shown += alone[at] && inStall[at] ? 1 : 0;
        }
    return head == 0 ? 0.0 : double(shown) / head;
}

// The parts of a stall's picture: its own picture and the copy of its front
// drawn over the next row.
std::vector<Widget*> PictureOf(const Grid& grid, const GridItem& item)
{
    std::vector<Widget*> parts{item.GetObjectSprite()};
    for (Widget* child : grid.mChildren) {
        auto* sprite = dynamic_cast<DynamicWidget*>(child);
        if (sprite != nullptr && sprite != &item && sprite->mImage == item.GetObjectSprite()->mImage)
            parts.push_back(sprite);
    }
    return parts;
}

// Every level of every stall, built on a plot: the figures in it (a server,
// the drink stand's worker, the judge, the band) read clearly, their heads
// not hidden by the stall's own roof, parasol, posts or goods. Each level is
// pictured close up, in one sheet.
TEST_F(ContentPlayTest, EveryStallLevelShowsTheHeadsOfItsFigures)
{
    constexpr int kCropWidth = 240;
    constexpr int kCropHeight = 320;
    // Each level by its name and its index in its kind: the service stalls
    // are built at their first level and then upgraded.
    std::vector<std::pair<std::string, int>> upgrades;
    for (const StallKindRecord& kind : gStallKinds)
        for (size_t level = 0; level < kind.upgrades.size(); ++level)
            upgrades.emplace_back(kind.upgrades[level].name, int(level));
    ASSERT_FALSE(upgrades.empty());
    const int columns = 6;
    const int rows = (int(upgrades.size()) + columns - 1) / columns;
    std::vector<uint32_t> sheet(size_t(columns * kCropWidth) * size_t(rows * kCropHeight), 0xff808080u);
    for (size_t index = 0; index < upgrades.size(); ++index) {
        SCOPED_TRACE(upgrades[index].first);
        Grid& grid = StartLevel(kBoothLevel);
        ASSERT_FALSE(grid.GetPlots().empty());
        std::unique_ptr<Stall> stall = CreateStall(upgrades[index].first);
        ASSERT_NE(stall, nullptr);
        stall->SetCell(grid.GetPlots().begin()->first);
        Stall* built = stall.get();
        grid.AddChild(stall.release());
        if (built->GetUpgradeIndex() != upgrades[index].second)
            built->SetUpgrade(upgrades[index].second);
        mHost->Step(5);
        ASSERT_EQ(built->GetUpgrade().name, upgrades[index].first);
        const ScreenPoint anchor = GridToScreen(built->GetCell());
        const std::vector<uint32_t> field = Draw(grid);
        const int left = anchor.x - kCropWidth / 2;
        const int top = anchor.y - kCropHeight + 80;
        const int sheetLeft = int(index % columns) * kCropWidth;
        const int sheetTop = int(index / columns) * kCropHeight;
        for (int y = 0; y < kCropHeight; ++y)
            for (int x = 0; x < kCropWidth; ++x)
                if (left + x >= 0 && left + x < kWidth && top + y >= 0 && top + y < kHeight)
                    sheet[size_t(sheetTop + y) * size_t(columns * kCropWidth) + size_t(sheetLeft + x)] =
                        field[size_t(top + y) * kWidth + size_t(left + x)];
        const auto* food = dynamic_cast<const FoodStall*>(built);
        const std::vector<Widget*> figures =
            food != nullptr ? std::vector<Widget*>{food->GetServer()} : FiguresOf(*built);
        ASSERT_FALSE(figures.empty());
        const std::vector<Widget*> picture = PictureOf(grid, *built);
        for (Widget* figure : figures) {
            ASSERT_NE(figure, nullptr);
            const std::vector<bool> inStall = PixelsDrawn(grid, {figure});
            for (Widget* part : picture)
                part->SetVisible(false);
            const std::vector<bool> alone = PixelsDrawn(grid, {figure});
            for (Widget* part : picture)
                part->SetVisible(true);
            EXPECT_GE(ShareOfHeadShown(alone, inStall, kWidth), 0.9) << "a head is hidden";
        }
        grid.RemoveFromParent();
        mHost->Step();
    }
    EXPECT_TRUE(WritePNGImage(testing_support::ContentShotPath("stall_levels.png"), columns * kCropWidth,
                              rows * kCropHeight, sheet.data()));
}


// The widgets of that kind anywhere in the tree.
template <typename Kind>
std::vector<Widget*> AllOfKind(const Widget& tree)
{
    std::vector<Widget*> found;
    for (Widget* child : tree.mChildren) {
        if (dynamic_cast<Kind*>(child) != nullptr)
            found.push_back(child);
        const std::vector<Widget*> inner = AllOfKind<Kind>(*child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

// The count of idle workers stands clear on the office's plaque: nothing of
// the office's own picture covers it, and each change of the count shows.
TEST_F(ContentPlayTest, TheOfficesIdleCountCanBeRead)
{
    Grid& grid = StartLevel(kBoothLevel);
    mHost->Step(5);
    Office* office = grid.GetOffice();
    ASSERT_NE(office, nullptr);
    const std::vector<Widget*> counts = AllOfKind<NumericalTextWidget>(grid);
    ASSERT_EQ(counts.size(), 1u);
    const Box count = WhereDrawn(grid, counts);
    ASSERT_FALSE(count.IsEmpty()) << "the count is covered";
    EXPECT_GE(count.bottom - count.top, 10) << "a whole figure shows";
    const ScreenPoint anchor = GridToScreen(office->GetCell());
    EXPECT_NEAR(count.MiddleX(), anchor.x + LookupIntConstant("office_workers_x"), 8);

    const std::vector<uint32_t> before = Draw(grid);
    office->HireWorker();
    mHost->Step();
    EXPECT_NE(Draw(grid), before) << "another count shows";
    WriteShot(grid, "play_office.png");
}

} // namespace
