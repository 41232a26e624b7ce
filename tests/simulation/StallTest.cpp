/*
 * Tests Stall against the global game data in gStallKinds and gStallNameIndex. The checks cover
 * the factory choosing a kind and level from a name, the problems reported for building and
 * upgrading, what an upgrade changes across the grid, ledger, goals and toolbar, what tearing a
 * stall down gives back, and the upgrade choices shown on the info panel. StallUpgradeChoiceTest
 * appends a four-level "tower" kind to build those panels.
 */
#include "simulation/Stall.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "resources/ImageTable.h"
#include "simulation/FoodStall.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/ServiceStalls.h"
#include "simulation/Signboard.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

TEST(StallTest, TheFactoryChoosesTheKindByTheWordsInTheName)
{
    LevelHarness level;
    struct Case {
        const char* name;
        const std::type_info& kind;
        const char* itemName;
        int upgrade;
    };
    const Case cases[] = {
        {"bandstand", typeid(Band), "bandstand", 0},
        {"big_bandstand_2", typeid(Band), "bandstand", 0},
        {"drinkstand_big", typeid(DrinkStand), "drinkstand", 0},
        {"judgingbooth", typeid(JudgingBooth), "judgingbooth", 0},
        {"cornstand_deluxe", typeid(FoodStall), "cornstand_deluxe", 1},
        {"butterstand", typeid(FoodStall), "butterstand", 0},
        // A name the game data does not know stands at the first kind's
        // first level.
        {"mystery", typeid(FoodStall), "mystery", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Stall> stall = CreateStall(c.name);
        // typeid of the dereferenced pointer gives the most-derived type, so each case checks the
        // concrete kind that was created.
        EXPECT_EQ(typeid(*stall), c.kind);
        EXPECT_EQ(stall->GetName(), c.itemName);
        EXPECT_EQ(stall->GetUpgradeIndex(), c.upgrade);
    }
    // The unknown name keeps "mystery" as its own name but takes the upgrade of kind 0 at level 0,
    // which is named "cornstand".
    EXPECT_EQ(CreateStall("mystery")->GetUpgrade().name, "cornstand");
    EXPECT_EQ(CreateStall("cornstand")->GetPanelScriptName(), "specific_stall_info");
    EXPECT_EQ(CreateStall("bandstand")->GetPanelScriptName(), "bandstand_stall_info");
}

TEST(StallTest, AStallWithoutGameDataIsAnEmptyFreeStall)
{
    LevelHarness level;
    // With the stall data cleared, the stall has no upgrade name, a price of 0 and no picture.
    ClearStallData();
    std::unique_ptr<Stall> stall = CreateStall("cornstand");
    EXPECT_EQ(stall->GetUpgrade().name, "");
    EXPECT_EQ(stall->GetUpgradePrice(0), 0);
    EXPECT_EQ(stall->GetObjectSprite()->mImage, nullptr);
}

TEST(StallTest, BuyingAStallNeedsTheMoneyAndAnIdleWorker)
{
    using problem_keys::kCannotAffordStall;
    using problem_keys::kNeedToHireWorker;
    using problem_keys::kWorkerUnavailable;
    struct Case {
        const char* name;
        int money;
        int workers;
        int busy;
        ProblemList problems;
    };
    // The corn stand costs 100.
    const Case cases[] = {
        {"exactly the price", 100, 2, 0, {}},
        {"one short", 99, 2, 0, {kCannotAffordStall}},
        {"nobody hired", 100, 0, 0, {kNeedToHireWorker}},
        {"everyone busy", 100, 2, 2, {kWorkerUnavailable}},
        {"poor and alone", 0, 0, 0, {kCannotAffordStall, kNeedToHireWorker}},
    };
    // Each case builds a fresh level so that money and workers do not carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness level;
        level.Rules().workers = c.workers;
        level.Player().money = c.money;
        level.Start();
        for (int i = 0; i < c.busy; ++i) {
            // Plain widgets tracked out through the office count as busy workers.
            auto* worker = new AnimationWidget("", 0, 0, false);
            level.GetGrid().AddChild(worker);
            level.GetGrid().GetOffice()->TrackOutWorker(worker);
        }
        // When both problems apply, the money problem is listed before the worker one.
        EXPECT_EQ(GetStallBuildProblems("cornstand"), c.problems);
        // For kind 0 at level 0, affordable means at least 100 money, and a worker is available
        // when more are hired than busy.
        const Affordability affordability = CanAffordStall(gStallKinds[0], 0);
        EXPECT_EQ(affordability.affordable, c.money >= 100);
        EXPECT_EQ(affordability.workerAvailable, c.workers > c.busy);
    }
}

TEST(StallTest, UpgradeProblemsRefuseTheCurrentLevelAndLevelsTheKindLacks)
{
    LevelHarness level;
    level.Player().money = 0;
    level.Start();
    FoodStall& stall = *level.ItemAt<FoodStall>({1, 1});
    // With no money, the current level 0 gives kSameStallUpgrade and level 2 gives
    // kCannotAffordStall.
    EXPECT_EQ(stall.GetUpgradeProblems(0), ProblemList{problem_keys::kSameStallUpgrade});
    EXPECT_EQ(stall.GetUpgradeProblems(2), ProblemList{problem_keys::kCannotAffordStall});
    // Indexes -1, 3 and a huge value are refused with kNoSuchUpgrade, so the kind's levels run
    // from 0 to 2.
    for (int index : {-1, 3, 1000000})
        EXPECT_EQ(stall.GetUpgradeProblems(index), ProblemList{problem_keys::kNoSuchUpgrade}) << index;
    level.Player().money = 10000;
    EXPECT_TRUE(stall.GetUpgradeProblems(1).empty());
    EXPECT_EQ(stall.GetUpgradePrice(2), 800);
    // An index outside the kind gives a price of 0.
    EXPECT_EQ(stall.GetUpgradePrice(7), 0);
    EXPECT_EQ(stall.GetBuildProblems(), ProblemList{});
}

TEST(StallTest, AnUpgradeSwapsTheLevelsAppealOwnershipAndPicture)
{
    LevelHarness level;
    Grid& grid = level.Start();
    FoodStall& stall = *level.ItemAt<FoodStall>({1, 1});
    const int appeal = grid.GetAppeal();
    const std::size_t plots = grid.GetPlots().size();
    level.Goals().events.clear();
    Image* deluxe = level.DefineImage("deluxe_picture", 64, 32);
    // Level 1's picture in the global kind data is replaced, so the upgrade is expected to show
    // this 64-wide image.
    gStallKinds[0].upgrades[1].image = LookupImage("deluxe_picture");

    stall.SetUpgrade(1);

    EXPECT_EQ(stall.GetUpgradeIndex(), 1);
    EXPECT_EQ(stall.GetUpgrade().name, "cornstand_deluxe");
    // Level appeal 2 -> 4; the food stall and stock parts move with it.
    EXPECT_EQ(grid.GetAppeal(), appeal - 2 + 4);
    // The ledger moves the stall from the old name to the new one.
    EXPECT_EQ(grid.GetLedger().FindStock("cornstand")->stalls, 0);
    EXPECT_EQ(grid.GetLedger().FindStock("cornstand_deluxe")->stalls, 1);
    // Goal events in order: one stall of the old level disowned, one of the new level owned, and
    // one of the new level bought.
    EXPECT_EQ(level.Goals().events, (std::vector<GoalEvent>{{"own", "cornstand", "stall", -1},
                                                            {"own", "cornstand_deluxe", "stall", 1},
                                                            {"buy", "cornstand_deluxe", "stall", 1}}));
    EXPECT_EQ(grid.GetPlots().size(), plots);
    // The number of plots is unchanged, and no plot is put back on the stall's cell.
    EXPECT_FALSE(grid.GetPlots().contains({1, 1}));
    EXPECT_EQ(stall.GetObjectSprite()->mImage, deluxe);
    EXPECT_EQ(stall.GetObjectSprite()->mWidth, 64);
    // The toolbar is told to refresh this stall's entry.
    EXPECT_EQ(level.Toolbar()->refreshedItems, std::vector<int>{stall.mId});
    // The sign shows the new level's goods.
    auto* sign = dynamic_cast<Signboard*>(stall.GetSignboard());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetOutputNames(), (std::vector<std::string>{"corn", "popcorn"}));
    level.Step();
}

TEST(StallTest, AnUpgradeIndexTheKindLacksChangesNothing)
{
    LevelHarness level;
    Grid& grid = level.Start();
    FoodStall& stall = *level.ItemAt<FoodStall>({1, 1});
    const int appeal = grid.GetAppeal();
    const std::size_t events = level.Goals().events.size();
    for (int index : {-1, 3, 99}) {
        stall.SetUpgrade(index);
        EXPECT_EQ(stall.GetUpgradeIndex(), 0);
    }
    EXPECT_EQ(grid.GetAppeal(), appeal);
    // No goal event is raised and the appeal is unchanged for any refused index.
    EXPECT_EQ(level.Goals().events.size(), events);
}

TEST(StallTest, TheToolbarFollowsTheSelectedSiteToWhatIsBuiltAndBack)
{
    LevelHarness level;
    Grid& grid = level.Start();
    RecordingToolbar& toolbar = *level.Toolbar();
    Plot* plot = grid.GetPlots().at({5, 1});
    // Pressing the plot shows its panel on the toolbar.
    plot->ButtonPress(plot->mId);
    ASSERT_EQ(toolbar.GetShownItemId(), plot->mId);

    std::unique_ptr<Stall> built = CreateStall("butterstand");
    built->SetCell({5, 1});
    Stall* stall = built.get();
    // Adding a stall on the selected plot's cell moves both the panel and the grid highlight to
    // the stall.
    grid.AddChild(built.release());
    EXPECT_EQ(toolbar.GetShownItemId(), stall->mId);
    EXPECT_EQ(toolbar.ScriptName(), "specific_stall_info");
    EXPECT_EQ(grid.GetHighlightedItem(), stall);

    // An upgrade keeps the panel on the stall.
    stall->SetUpgrade(1);
    EXPECT_EQ(toolbar.GetShownItemId(), stall->mId);
    EXPECT_EQ(grid.GetHighlightedItem(), stall);

    // Torn down, the panel goes to the new plot.
    stall->RemoveFromParent();
    // The plot is looked up again because tearing down puts a plot back at (1, 1), and the panel
    // moves to that plot.
    Plot* back = grid.GetPlots().at({5, 1});
    EXPECT_EQ(toolbar.GetShownItemId(), back->mId);
    EXPECT_EQ(toolbar.ScriptName(), "plot_toolbar");
    level.Step();
}

TEST(StallTest, AStallTornDownGivesItsPlotAppealAndOwnershipBack)
{
    LevelHarness level;
    Grid& grid = level.Start();
    FoodStall& stall = *level.ItemAt<FoodStall>({1, 1});
    level.Goals().events.clear();
    stall.RemoveFromParent();
    // Only the start appeal is left, and the can that is not full.
    EXPECT_EQ(grid.GetAppeal(), 3);
    // The only goal event is one corn stand disowned.
    EXPECT_EQ(level.Goals().events, (std::vector<GoalEvent>{{"own", "cornstand", "stall", -1}}));
    ASSERT_TRUE(grid.GetPlots().contains({1, 1}));
    // The plot put back at (1, 1) is a child of the grid.
    EXPECT_EQ(grid.GetPlots().at({1, 1})->mParent, &grid);
    level.Step();
}

// A kind of four levels, the stall at level 1, some levels disabled.
class StallUpgradeChoiceTest : public testing::Test {
protected:
    // Appends a "tower" kind to gStallKinds with levels L0 to L3 priced 100, 200, 300 and 900, and
    // registers each name in gStallNameIndex. It disables the given names, places L1 at (5, 1)
    // with 500 money, fills the stall's panel, and returns only the upgrade-related variables.
    std::map<std::string, std::string> Panel(bool sequential, std::set<std::string> disabled)
    {
        LevelHarness level;
        level.Player().money = 500;
        gStallKinds.push_back(StallKindRecord{
            static_cast<int>(gStallKinds.size()), "tower", 10, sequential,
            {{"L0", nullptr, 100, 1, 1, {}, {"corn"}},
             {"L1", nullptr, 200, 1, 1, {}, {"corn"}},
             {"L2", nullptr, 300, 1, 1, {}, {"corn"}},
             {"L3", nullptr, 900, 1, 1, {}, {"corn"}}}});
        for (int k = 0; k < 4; ++k)
            gStallNameIndex["L" + std::to_string(k)] = {static_cast<int>(gStallKinds.size()) - 1, k};
        level.Rules().disabledFeatures = std::move(disabled);
        level.Layout().stallPlaces = {StallPlace{5, 1, "L1"}};
        level.Start();
        AnimationWidget panel("panel", 0, 0, false);
        level.ItemAt<Stall>({5, 1})->FillInfo(panel);
        // The tower sells goods; what a food stall adds is tested with it.
        static const std::set<std::string> kFoodStallVariables = {"stall-inputs", "stall-outputs", "stall-progress",
                                                                  "stall-thirsty"};
        std::map<std::string, std::string> shown;
        for (const auto& [name, value] : panel.GetVariables())
            if ((name.starts_with("stall-") || name.starts_with("upgrade-") || name == "sequential-upgrades") &&
                !kFoodStallVariables.contains(name))
                shown[name] = value;
        return shown;
    }
};

TEST_F(StallUpgradeChoiceTest, SequentialUpgradesOfferTheNextLevelWhileItIsEnabled)
{
    // Sequential upgrades offer only the next level, L2 at level 2. Disabling L3 does not change
    // that.
    EXPECT_EQ(Panel(true, {"L3"}), (std::map<std::string, std::string>{{"sequential-upgrades", "1"},
                                                                         {"stall-craft", "0"},
                                                                         {"stall-has-upgrade", "1"},
                                                                         {"stall-name", "L1"},
                                                                         {"stall-next-upgrade", "L2"},
                                                                         {"stall-next-upgrade-level", "2"}}));
    // With L2 disabled no upgrade is offered, even though L3 is still enabled.
    EXPECT_EQ(Panel(true, {"L2"}), (std::map<std::string, std::string>{{"sequential-upgrades", "1"},
                                                                         {"stall-craft", "0"},
                                                                         {"stall-has-upgrade", "0"},
                                                                         {"stall-name", "L1"}}));
}

TEST_F(StallUpgradeChoiceTest, FreeUpgradesListEveryLevelUpToTheLastEnabledOne)
{
    // L1 is current and L3 costs more than the 500 at hand.
    EXPECT_EQ(Panel(false, {"L2"}), (std::map<std::string, std::string>{{"sequential-upgrades", "0"},
                                                                          {"stall-craft", "0"},
                                                                          {"stall-has-upgrade", "1"},
                                                                          {"stall-name", "L1"},
                                                                          {"stall-upgrades", "4"},
                                                                          {"upgrade-0", "L0"},
                                                                          {"upgrade-0-disabled", "0"},
                                                                          {"upgrade-1", "L1"},
                                                                          {"upgrade-1-disabled", "1"},
                                                                          {"upgrade-2", "L2"},
                                                                          {"upgrade-2-disabled", "0"},
                                                                          {"upgrade-3", "L3"},
                                                                          {"upgrade-3-disabled", "1"}}));
    const std::map<std::string, std::string> withoutTop = Panel(false, {"L3"});
    // With L3 disabled, the list stops at L2 and has 3 entries.
    EXPECT_EQ(withoutTop.at("stall-upgrades"), "3");
    EXPECT_TRUE(withoutTop.contains("upgrade-2"));
    EXPECT_FALSE(withoutTop.contains("upgrade-3"));
    // With L1, L2 and L3 all disabled, no level above the current one is enabled, so no upgrade is
    // offered and no list is shown.
    EXPECT_EQ(Panel(false, {"L1", "L2", "L3"}), (std::map<std::string, std::string>{{"sequential-upgrades", "0"},
                                                                                     {"stall-craft", "0"},
                                                                                     {"stall-has-upgrade", "0"},
                                                                                     {"stall-name", "L1"}}));
}

} // namespace
} // namespace testing_support
