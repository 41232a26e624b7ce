/*
 * Sets up and tears down a headless test level on the program's global tables. The constructor
 * seeds the random generator and writes fixture stall kinds, commodity prices, a layout, rules and
 * tuning constants. It also points the current profile at the harness's player and adds a
 * recording toolbar to the script host. Start or StartTutorial then fills the grid and level
 * tables, builds the routes and adds a grid. Step drives the host and checks the field after each
 * step. The destructor removes the host's tree before clearing each table entry the harness
 * recorded.
 */
#include "tests/support/level/LevelHarness.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "app/MersenneRandom.h"
#include "game/data/StallData.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/FoodStall.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/TrashCan.h"
#include "tests/support/level/CellMaps.h"
#include "tests/support/level/FieldInvariants.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// The record's second field is left null; the other fields come from the arguments.
StallUpgradeRecord Upgrade(const std::string& name, int price, int appeal, float desirability,
                           std::vector<std::string> inputs, std::vector<std::string> outputs)
{
    return StallUpgradeRecord{name, nullptr, price, appeal, desirability, std::move(inputs), std::move(outputs)};
}

// The kind's index is gStallKinds' size before the push, so the order of AddKind calls fixes the
// indices. The kind name and each upgrade name map to that index with their level. "cornstand" is
// both the kind and upgrade 0, so it is written twice with level 0, and "cornstand_royal" maps to
// level 2.
void AddKind(const std::string& name, int rate, bool sequential, std::vector<StallUpgradeRecord> upgrades)
{
    const int index = static_cast<int>(gStallKinds.size());
    gStallNameIndex[name] = StallLevelRef{index, 0};
    for (int level = 0; level < static_cast<int>(upgrades.size()); ++level)
        gStallNameIndex[upgrades[level].name] = StallLevelRef{index, level};
    gStallKinds.push_back(StallKindRecord{index, name, rate, sequential, std::move(upgrades)});
}

// FNV-1a over the bytes of what is fed in.
class StateHasher {
public:
    // Feeds in the value's object bytes, which suits plain values such as ints, floats, bools and
    // sizes.
    template <typename T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes)
            AddByte(byte);
    }
    // The length goes in before the characters, so "ab" then "c" hashes apart from "a" then "bc".
    void Add(const std::string& text)
    {
        Add(text.size());
        for (char c : text)
            AddByte(static_cast<unsigned char>(c));
    }
    std::uint64_t Value() const { return mHash; }

private:
    // One FNV-1a round: the byte is xored in, then the hash is multiplied, with the product
    // wrapping at 64 bits.
    void AddByte(unsigned char byte)
    {
        mHash ^= byte;
        mHash *= 0x100000001B3ull;
    }

    std::uint64_t mHash = 0xCBF29CE484222325ull;
};

void HashWidget(StateHasher& hash, Widget& widget)
{
    // The dynamic type's name goes first, so widgets of different kinds at one place hash apart.
    // typeid's name is compiler-made, so hashes compare only within one build.
    hash.Add(std::string(typeid(widget).name()));
    hash.Add(widget.mX);
    hash.Add(widget.mY);
    hash.Add(widget.mZOrder);
    hash.Add(widget.mVisible);
    if (const auto* sprite = dynamic_cast<const DynamicWidget*>(&widget)) {
        hash.Add(sprite->mFrames.mFrame);
        hash.Add(sprite->mOpacity);
    }
    const auto* item = dynamic_cast<const GridItem*>(&widget);
    if (item == nullptr)
        return;
    hash.Add(item->GetName());
    hash.Add(item->GetCell());
    hash.Add(item->GetApproachCell());
    hash.Add(item->GetVisitors().size());
    if (const DynamicWidget* object = item->GetObjectSprite())
        hash.Add(object->mFrames.mFrame);
    if (const auto* stall = dynamic_cast<const Stall*>(item))
        hash.Add(stall->GetUpgradeIndex());
    // Counts follow the order in which the stall lists its names; the names themselves are not
    // hashed.
    if (const auto* food = dynamic_cast<const FoodStall*>(item)) {
        for (const std::string& name : food->GetOutputNames())
            hash.Add(food->GetOutputCount(name));
        for (const std::string& name : food->GetInputNames())
            hash.Add(food->GetInputCount(name));
        hash.Add(food->IsInStock());
        hash.Add(food->IsThirsty());
        hash.Add(food->GetJudgeRanking());
    }
    if (const auto* can = dynamic_cast<const TrashCan*>(item)) {
        hash.Add(can->GetTrash());
        hash.Add(can->GetFillFrame());
        hash.Add(can->IsFull());
    }
    if (const auto* office = dynamic_cast<const Office*>(item)) {
        hash.Add(office->GetHiredWorkers());
        hash.Add(office->GetIdleWorkers());
        hash.Add(office->GetOutWorkerCount());
        hash.Add(office->GetReturningWorkerCount());
    }
}

} // namespace

// Built on the first call and shared by every harness after that.
const std::vector<std::string>& LevelHarness::FixtureRows()
{
    static const std::vector<std::string> rows = {
        "AAAAAAAAAAAA",
        "ACAAACAAACAA",
        "AAAAAAAAAAAA",
        "DBBBBBBBBBBD",
        "ABAFABAFABAA",
        "ABBBBBBBBBAA",
        "ABAAAAAAEBAA",
        "ABAAAAAABBAA",
        "ABBBBBBBBBAA",
    };
    return rows;
}

LevelHarness::LevelHarness(std::uint32_t seed) : mHost(std::make_unique<ScriptHost>())
{
    // Seeded first, so that random draws made while the level is set up and played follow from the
    // seed.
    SeedRandom(seed);
    DefineFixtureData();
    DefineConstants();
    mPlayer.money = 1000;
    // The destructor clears this pointer only if it still points at this harness's player.
    gCurrentProfileState = &mPlayer;
    // The toolbar is added to the host and reached afterwards only through the handle, which
    // Toolbar turns into null once the toolbar is gone.
    auto* toolbar = new RecordingToolbar;
    mToolbar = toolbar->GetHandle();
    mHost->Add(toolbar);
}

LevelHarness::~LevelHarness()
{
    // The tree goes first, while the tables its widgets read still hold the
    // fixture.
    mHost.reset();
    gGrids.clear();
    gLevels.clear();
    ClearStallData();
    // Each name recorded by DefineImage, SetInt or SetFloat is taken out of its table again.
    for (const std::string& name : mImages)
        ImageTable().Take(name);
    for (const std::string& name : mIntConstants)
        IntConstantTable().Take(name);
    for (const std::string& name : mFloatConstants)
        FloatConstantTable().Take(name);
    if (gCurrentProfileState == &mPlayer)
        gCurrentProfileState = nullptr;
}

void LevelHarness::DefineFixtureData()
{
    ClearStallData();
    gCommodityPrices["corn"] = CommodityPrice{"corn", 5};
    gCommodityPrices["popcorn"] = CommodityPrice{"popcorn", 9};
    gCommodityPrices["butter"] = CommodityPrice{"butter", 4};
    AddKind("cornstand", 100, false,
            {Upgrade("cornstand", 100, 2, 1.0f, {}, {"corn"}),
             Upgrade("cornstand_deluxe", 300, 4, 2.0f, {"butter"}, {"corn", "popcorn"}),
             Upgrade("cornstand_royal", 800, 7, 3.0f, {"butter"}, {"corn", "popcorn"})});
    AddKind("butterstand", 150, true,
            {Upgrade("butterstand", 150, 1, 1.0f, {}, {"butter"}),
             Upgrade("butterstand_big", 400, 3, 1.5f, {}, {"butter"})});
    AddKind("drinkstand", 0, true,
            {Upgrade("drinkstand", 200, 1, 0.0f, {}, {}), Upgrade("drinkstand_big", 500, 2, 0.0f, {}, {})});
    AddKind("judgingbooth", 0, true,
            {Upgrade("judgingbooth", 250, 1, 0.0f, {}, {}), Upgrade("judgingbooth_gold", 700, 2, 0.0f, {}, {})});
    AddKind("bandstand", 0, false, {Upgrade("bandstand", 300, 5, 0.0f, {}, {})});

    mLayout.background = "fixture_meadow";
    mLayout.cells = CellsFromRows(FixtureRows());
    mLayout.stallPlaces = {StallPlace{1, 1, "cornstand"}};
    mLayout.trashCanPlaces = {TrashCanPlace{3, 4}};
    mRules.time = 30000;
    mRules.expert = 20000;
    mRules.workers = 2;
    mRules.cash = 1000;
}

void LevelHarness::DefineConstants()
{
    // An isometric field: a column steps right and down, a row left and down.
    SetFloat("grid_xx", 32);
    SetFloat("grid_xy", -32);
    SetFloat("grid_x", 400);
    SetFloat("grid_yx", 16);
    SetFloat("grid_yy", 16);
    SetFloat("grid_y", 100);
    SetInt("start_appeal", 3);
    SetInt("customer_spawn_rate", 1000);
    SetFloat("trash_fill_rate", 50);
    SetFloat("trash_dirtiness_rate", 100);
    SetInt("full_trash_frame", 3);
    SetInt("full_trash_appeal", -5);
    SetFloat("full_trash_animation_rate", 8);
    SetInt("popup_delay", 50);
    SetInt("trashcan_price", 200);
    SetInt("person_offset_y", 4);
    SetFloat("relative_speed_x", 2);
    SetFloat("walking_speed_variance", 0.5f);
    SetFloat("customer_walk_speed", 2);
    SetFloat("customer_walk_rate", 6);
    SetFloat("customer_carrying_speed", 1.5f);
    SetFloat("customer_carrying_rate", 8);
    SetInt("customer_purchase_time", 100);
    SetInt("goal_desirability", 5);
    SetInt("icon_dy", 10);
    SetInt("judge_icon_dy", -20);
    SetFloat("error_sign_rate", 10);
    SetFloat("judge_bonus0", 1.25f);
    SetFloat("judge_bonus1", 1.5f);
    SetInt("thirst_quench_base0", 3000);
    SetInt("thirst_quench_base1", 6000);
    SetInt("thirst_quench_variance", 500);
    SetFloat("worker_speed", 4);
    SetFloat("worker_rate", 6);
    SetFloat("action_speed", 0.05f);
    SetFloat("train_worker_speed", 0.05f);
    SetFloat("judging_speed", 0.05f);
    SetInt("add_worker_price", 150);
    SetInt("signboard_dx", 12);
    SetInt("signboard_dy", 6);
}

// The name is recorded so that the destructor can take it out of the table.
void LevelHarness::SetInt(const std::string& name, int value)
{
    IntConstantTable().Set(name, value);
    mIntConstants.push_back(name);
}

void LevelHarness::SetFloat(const std::string& name, float value)
{
    FloatConstantTable().Set(name, value);
    mFloatConstants.push_back(name);
}

Image* LevelHarness::DefineImage(const std::string& name, int width, int height, int rows, int columns)
{
    // The image is made for the harness's renderer and held by the table. The returned pointer
    // stays good until the destructor takes the name out.
    auto image = std::make_shared<Image>(mRenderer);
    image->Create(width, height);
    image->SetCelLayout(rows, columns);
    ImageTable().Set(name, image);
    mImages.push_back(name);
    return image.get();
}

Image* LevelHarness::DefineOpaqueImage(const std::string& name, int width, int height, int rows, int columns)
{
    Image* image = DefineImage(name, width, height, rows, columns);
    std::uint32_t* bits = image->GetBits();
    // All width × height pixels get the one grey opaque value.
    std::fill(bits, bits + width * height, 0xFF808080u);
    image->BitsChanged();
    return image;
}

Grid& LevelHarness::Start()
{
    // The tables are filled before the grid is made, so the new grid's level 0 is the fixture's
    // only grid and level record.
    PrepareLevel();
    Adopt(new Grid(&mGridManager, &mGoals, 0));
    return *mGrid;
}

TutorialGrid& LevelHarness::StartTutorial()
{
    PrepareLevel();
    auto* grid = new TutorialGrid(&mGridManager, &mGoals, 0);
    Adopt(grid);
    return *grid;
}

void LevelHarness::PrepareLevel()
{
    // The route table is kept by layout name, and tests change the fixture
    // layout under one name: the routes are built afresh for every level.
    const std::atomic<bool> noCancel{false};
    // The routes are built first for a blank record and then for the fixture layout. gGrids holds
    // one record, index 0, each time, and the false flag lets both builds run to their end.
    gGrids = {GridRecord{}};
    Grid::BuildRouteTable(0, noCancel);
    gGrids = {mLayout};
    Grid::BuildRouteTable(0, noCancel);
    gLevels = {mRules};
    LoadGridTransform();
}

void LevelHarness::Adopt(Grid* grid)
{
    // The raw pointer serves calls, and the handle tells Step whether the grid still lives.
    mGrid = grid;
    mGridHandle = grid->GetHandle();
    mGridManager.SetGrid(mGrid);
    mHost->Add(mGrid);
}

void LevelHarness::Step(int steps)
{
    for (int step = 0; step < steps; ++step) {
        mHost->Step();
        // A test may have taken the level down.
        const Widget* grid = mGridHandle.Get();
        // Once the grid is deleted or has no widget manager, the checks are skipped, since mGrid
        // may no longer name a live grid.
        if (grid == nullptr || grid->mWidgetManager == nullptr)
            continue;
        // ADD_FAILURE does not stop the test: each violation is reported and stepping goes on.
        for (const std::string& violation : CheckFieldInvariants(*mGrid, mHost->Manager()))
            ADD_FAILURE() << "after an update step: " << violation;
    }
}

// Start must have run, because mGrid is used without a check. Ledger, counters, timers and then
// the children go in a fixed order, so equal states give equal hashes.
std::uint64_t LevelHarness::StateHash() const
{
    StateHasher hash;
    const Grid& grid = *mGrid;
    const AppealLedger& ledger = grid.GetLedger();
    hash.Add(ledger.GetAppeal());
    hash.Add(ledger.GetNonFullTrashCans());
    hash.Add(ledger.GetTrashCanAppeal());
    const GridStatistics& statistics = grid.Statistics();
    for (int count : {statistics.miles, statistics.teardowns, statistics.totalMoney, statistics.maxCustomers,
                      statistics.currentCustomers, statistics.acres, statistics.cleanups, statistics.judgings})
        hash.Add(count);
    hash.Add(grid.GetSpawnTimer());
    hash.Add(grid.GetTrashTimer());
    for (Widget* child : grid.mChildren)
        HashWidget(hash, *child);
    return hash.Value();
}

RecordingToolbar* LevelHarness::Toolbar() const
{
    // Null when the handle's widget is gone or is not a RecordingToolbar.
    return dynamic_cast<RecordingToolbar*>(mToolbar.Get());
}

void LevelHarness::RemoveToolbar()
{
    if (RecordingToolbar* toolbar = Toolbar())
        toolbar->RemoveFromParent();
    // Both the handle and gCurrentToolbar are cleared, so Toolbar gives null and the global names
    // no toolbar.
    mToolbar = {};
    gCurrentToolbar = nullptr;
}

} // namespace testing_support
