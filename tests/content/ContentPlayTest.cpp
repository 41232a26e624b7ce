// A level of the shipped game played headless with the built content: the
// persons and figures that the field's scripts draw stand where the game
// puts them, and pictures of the running field and of its celebration are
// written to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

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
#include "simulation/CellCode.h"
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

struct ItemLook;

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

    // Every level of every stall kind built on a plot of the level with a
    // drink stand and a judging booth, one at a time, handed to the check
    // once it stands. The service stalls are built at their first level and
    // then upgraded.
    void ForEachStallLevel(const std::function<void(Grid&, Stall&)>& check)
    {
        for (const StallKindRecord& kind : gStallKinds)
            for (size_t level = 0; level < kind.upgrades.size(); ++level) {
                const std::string& name = kind.upgrades[level].name;
                SCOPED_TRACE(name);
                Grid& grid = StartLevel(kBoothLevel);
                ASSERT_FALSE(grid.GetPlots().empty());
                std::unique_ptr<Stall> stall = CreateStall(name);
                ASSERT_NE(stall, nullptr);
                stall->SetCell(grid.GetPlots().begin()->first);
                Stall& built = *stall;
                grid.AddChild(stall.release());
                if (built.GetUpgradeIndex() != int(level))
                    built.SetUpgrade(int(level));
                mHost->Step(5);
                ASSERT_EQ(built.GetUpgrade().name, name);
                check(grid, built);
                grid.RemoveFromParent();
                mHost->Step();
            }
    }
    std::vector<ItemLook> EveryItemLook();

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
    size_t levels = 0;
    for (const StallKindRecord& kind : gStallKinds)
        levels += kind.upgrades.size();
    ASSERT_GT(levels, 0u);
    const int columns = 6;
    const int rows = (int(levels) + columns - 1) / columns;
    std::vector<uint32_t> sheet(size_t(columns * kCropWidth) * size_t(rows * kCropHeight), 0xff808080u);
    size_t index = 0;
    ForEachStallLevel([&](Grid& grid, Stall& stall) {
        const ScreenPoint anchor = GridToScreen(stall.GetCell());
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
        const auto* food = dynamic_cast<const FoodStall*>(&stall);
        const std::vector<Widget*> figures =
            food != nullptr ? std::vector<Widget*>{food->GetServer()} : FiguresOf(stall);
        ASSERT_FALSE(figures.empty());
        const std::vector<Widget*> picture = PictureOf(grid, stall);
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
        ++index;
    });
    EXPECT_TRUE(WritePNGImage(testing_support::ContentShotPath("stall_levels.png"), columns * kCropWidth,
                              rows * kCropHeight, sheet.data()));
}

// Where a picture is opaque (at least half covering), as points around an
// anchor on the screen: what a player sees of it and clicks.
struct Shape {
    std::vector<ScreenPoint> points;
    // The drawing order's key of the layer, less the anchor's own key.
    int depth = 0;
};

int KeyOf(ScreenPoint p)
{
    return GetCellKey(p.x, p.y);
}

// The opaque pixels of the sprite's frame, around the anchor.
Shape OpaqueShape(const DynamicWidget& sprite, int frame, ScreenPoint anchor)
{
    Shape shape;
    shape.depth = sprite.mZOrder - KeyOf(anchor);
    Image* image = sprite.mImage;
    if (image == nullptr || image->GetBits() == nullptr)
        return shape;
    const uint32_t* bits = image->GetBits();
    const int width = image->GetCelWidth();
    const int height = image->GetCelHeight();
    const int left = frame % image->GetColumns() * width;
    const int top = frame / image->GetColumns() * height;
    const FloatPoint corner = sprite.LocalToAbsolute(0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((bits[size_t(top + y) * size_t(image->GetWidth()) + size_t(left + x)] >> 24) >= 128)
                shape.points.push_back({int(corner.mX) + x - anchor.x, int(corner.mY) + y - anchor.y});
    return shape;
}

// What an item on a plot (or the office) shows: its picture, the copy of
// its front over the next row, a food stall's sign; and its face, the
// middle of it where its server stands behind the counter, by which a
// player knows it and clicks it.
struct ItemLook {
    std::string name;
    std::vector<Shape> layers;
    Shape sign;
    Shape face;
};

ItemLook LookOf(const Grid& grid, const GridItem& item)
{
    const ScreenPoint anchor = GridToScreen(item.GetCell());
    ItemLook look{item.GetName(), {}, {}, {}};
    // The picture is drawn in the item's place among the grid's children;
    // the copy of its front stands in the same spot, in a place of its own.
    const FloatPoint corner = item.GetObjectSprite()->LocalToAbsolute(0, 0);
    for (const Widget* part : PictureOf(grid, item)) {
        const auto& sprite = dynamic_cast<const DynamicWidget&>(*part);
        const FloatPoint at = sprite.LocalToAbsolute(0, 0);
        if (at.mX != corner.mX || at.mY != corner.mY)
            continue;
        look.layers.push_back(OpaqueShape(sprite, sprite.mFrames.mFrame, anchor));
    }
    look.layers.front().depth = item.mZOrder - KeyOf(anchor);
    if (const auto* stall = dynamic_cast<const FoodStall*>(&item))
        if (const auto* sign = dynamic_cast<const DynamicWidget*>(stall->GetSignboard()))
            look.sign = OpaqueShape(*sign, 0, anchor);
    look.face.depth = look.layers.front().depth;
    for (const Shape& layer : look.layers)
        for (ScreenPoint p : layer.points)
            if (std::abs(p.x) <= 24 && p.y >= -64 && p.y <= 16)
                look.face.points.push_back(p);
    return look;
}

// The pixels of the screen that the shapes put at the anchor cover.
class Coverage {
public:
    void Add(const Shape& shape, ScreenPoint anchor)
    {
        for (ScreenPoint p : shape.points)
            mPixels.insert(KeyOf({anchor.x + p.x, anchor.y + p.y}));
    }
    int CountCovered(const Shape& shape, ScreenPoint anchor) const
    {
        return int(std::count_if(shape.points.begin(), shape.points.end(), [&](ScreenPoint p) {
            return mPixels.contains(KeyOf({anchor.x + p.x, anchor.y + p.y}));
        }));
    }

private:
    std::unordered_set<int> mPixels;
};

// Every level of every stall, and the office, as a player may see them.
std::vector<ItemLook> ContentPlayTest::EveryItemLook()
{
    std::vector<ItemLook> looks;
    ForEachStallLevel([&](Grid& grid, Stall& stall) { looks.push_back(LookOf(grid, stall)); });
    Grid& grid = StartLevel(kBoothLevel);
    mHost->Step(5);
    if (grid.GetOffice() != nullptr)
        looks.push_back(LookOf(grid, *grid.GetOffice()));
    grid.RemoveFromParent();
    mHost->Step();
    return looks;
}

// Each stall level's picture stays over its plot: no wider than the plot's
// three cells, nothing out on the path before it.
TEST_F(ContentPlayTest, EveryStallLevelStaysOverItsPlot)
{
    for (const ItemLook& look : EveryItemLook()) {
        SCOPED_TRACE(look.name);
        ASSERT_FALSE(look.layers.front().points.empty());
        int outside = 0;
        for (const Shape& layer : look.layers)
            for (ScreenPoint p : layer.points) {
                const int half = int(1.5 * 2 * 32);
                outside += std::abs(p.x) > half || p.y > half / 2 - std::abs(p.x) / 2 + 2 ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << "pixels beyond the plot";
    }
}

// In every shipped layout, with any stall level on any plot, no stall's
// picture (nor the office's) is drawn over another's sign or face, and no
// sign over another's face: each stall can be read, and clicked where its
// server stands. What one item does to another depends only on the cells
// between them, so each such step is checked once.
TEST_F(ContentPlayTest, NoStallHidesTheSignOrFaceOfAnother)
{
    const std::vector<ItemLook> looks = EveryItemLook();
    const auto isOffice = [&looks](const ItemLook& look) { return &look == &looks.back(); };
    // From an item to one near it: whether each is the office, the cells
    // from the first to the second.
    std::set<std::tuple<bool, bool, int, int>> steps;
    for (const GridRecord& layout : gGrids) {
        std::vector<std::pair<CellPoint, bool>> places;
        for (int x = 0; x < layout.Cols(); ++x)
            for (int y = 0; y < layout.Rows(); ++y) {
                const int code = layout.cells[size_t(x)][size_t(y)];
                if (code == kCellPlot || code == kCellOffice)
                    places.push_back({{x, y}, code == kCellOffice});
            }
        for (const auto& [behind, behindIsOffice] : places)
            for (const auto& [front, frontIsOffice] : places)
                if (!(front == behind))
                    steps.insert({behindIsOffice, frontIsOffice, front.x - behind.x, front.y - behind.y});
    }
    ASSERT_FALSE(steps.empty());
    const CellPoint behind{20, 20};
    const ScreenPoint at = GridToScreen(behind);
    for (const auto& [behindIsOffice, frontIsOffice, dx, dy] : steps) {
        const ScreenPoint there = GridToScreen(behind.x + dx, behind.y + dy);
        // Whatever any item standing there draws after the sign or the face
        // of the one behind.
        const ItemLook& sample = behindIsOffice ? looks.back() : looks.front();
        Coverage overSign;
        Coverage overFace;
        for (const ItemLook& other : looks) {
            if (isOffice(other) != frontIsOffice)
                continue;
            std::vector<Shape> coverers = other.layers;
            coverers.push_back(other.sign);
            for (const Shape& layer : coverers) {
                const int key = KeyOf(there) + layer.depth;
                if (key > KeyOf(at) + sample.sign.depth)
                    overSign.Add(layer, there);
                if (key > KeyOf(at) + sample.face.depth)
                    overFace.Add(layer, there);
            }
        }
        for (const ItemLook& look : looks) {
            if (isOffice(look) != behindIsOffice)
                continue;
            const std::string where = look.name + ", with " + std::string(frontIsOffice ? "the office" : "a stall") +
                                      " " + std::to_string(dx) + "," + std::to_string(dy) + " cells on";
            EXPECT_EQ(overSign.CountCovered(look.sign, at), 0) << where << ": its sign is covered";
            EXPECT_EQ(overFace.CountCovered(look.face, at), 0) << where << ": its face is covered";
        }
    }
}

// A busy level, a stall on every plot: a click on a stall's counter, or
// on its left end where it rises, picks that stall.
TEST_F(ContentPlayTest, OnABusyLevelAClickOnAStallPicksIt)
{
    std::vector<std::string> upgrades;
    for (const StallKindRecord& kind : gStallKinds)
        upgrades.push_back(kind.upgrades.back().name);
    Grid& grid = StartLevel(kBoothLevel);
    for (size_t index = 0; !grid.GetPlots().empty(); ++index)
        BuildOnFreePlot(grid, upgrades[index % upgrades.size()]);
    mHost->Step(5);
    int stalls = 0;
    for (GridItem* item : grid.GetItems()) {
        if (dynamic_cast<Stall*>(item) == nullptr)
            continue;
        ++stalls;
        const ScreenPoint anchor = GridToScreen(item->GetCell());
        // The counter before the server, and the stall's left end.
        for (ScreenPoint d : {ScreenPoint{0, 8}, ScreenPoint{-44, -20}}) {
            SCOPED_TRACE(item->GetName() + " at " + std::to_string(d.x) + "," + std::to_string(d.y));
            Widget* picked =
                mHost->Manager().FindWidgetAt(float(anchor.x + d.x), float(anchor.y + d.y), nullptr, nullptr);
            EXPECT_EQ(picked, item);
        }
    }
    EXPECT_GE(stalls, 8) << "a busy level";
    WriteShot(grid, "play_busy_level.png");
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
