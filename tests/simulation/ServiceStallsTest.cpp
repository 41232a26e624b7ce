/*
 * Tests the drink stand, judging booth and bandstand, which sell nothing, built from LevelHarness
 * layouts. The checks cover their kind, their first level and figure, their info panels, and the
 * grid queries that the service orders depend on: drink targets, judge targets and input sources.
 * FigureOf finds a stall's figure among the children of its self sprite.
 */
#include "simulation/ServiceStalls.h"

#include <gtest/gtest.h>

#include "simulation/FoodStall.h"
#include "simulation/Person.h"
#include "tests/simulation/StockedStall.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Returns the first AnimationWidget child of the stall's self sprite, or null if it has none.
AnimationWidget* FigureOf(const Stall& stall)
{
    for (Widget* child : stall.GetSelfSprite()->mChildren)
        if (auto* figure = dynamic_cast<AnimationWidget*>(child))
            return figure;
    return nullptr;
}

TEST(ServiceStallsTest, EachStandsAtItsKindsFirstLevelWithItsFigure)
{
    LevelHarness level;
    // The scripts persist so that each figure stays up. drink_worker defines pouring, which is
    // read back from the drink stand's figure.
    level.Host().LoadScripts(R"(<animation name="drink_worker"><define pouring="yes"/><persist/></animation>
                               <animation name="judge"><persist/></animation>
                               <animation name="band"><persist/></animation>)");
    level.Layout().stallPlaces = {{1, 1, "drinkstand_big"}, {5, 1, "judgingbooth"}, {9, 1, "bandstand"}};
    Grid& grid = level.Start();
    auto* drinks = level.ItemAt<DrinkStand>({1, 1});
    auto* booth = level.ItemAt<JudgingBooth>({5, 1});
    auto* band = level.ItemAt<Band>({9, 1});
    ASSERT_NE(drinks, nullptr);
    ASSERT_NE(booth, nullptr);
    ASSERT_NE(band, nullptr);
    // The drinkstand_big layout name builds the drink kind at its first level, named "drinkstand".
    EXPECT_EQ(drinks->GetUpgrade().name, "drinkstand");
    for (const Stall* stall : {static_cast<const Stall*>(drinks), static_cast<const Stall*>(booth),
                               static_cast<const Stall*>(band)})
        EXPECT_NE(FigureOf(*stall), nullptr) << stall->GetName();
    EXPECT_EQ(FigureOf(*drinks)->GetVariable("pouring"), "yes");
    // The booth's reported judge figure is the same widget found among its sprite's children.
    EXPECT_EQ(FigureOf(*booth), booth->GetJudgeFigure());
    EXPECT_TRUE(booth->RefreshesOnAnyChange());
    EXPECT_FALSE(drinks->RefreshesOnAnyChange());
    // None of them sells, so none is a food stall; their appeal counts all
    // the same: 3 + 1 + 1 + 5, and no trash penalty.
    EXPECT_TRUE(grid.GetFoodStalls().empty());
    EXPECT_EQ(grid.GetAppeal(), 3 + 1 + 1 + 5);
    EXPECT_TRUE(level.Host().Problems().empty());
}

TEST(ServiceStallsTest, TheDrinkStandsPanelSaysWhetherAnyStallIsThirsty)
{
    LevelHarness level;
    level.Layout().stallPlaces = {{1, 1, "cornstand"}, {5, 1, "drinkstand"}};
    level.Start();
    AnimationWidget panel("panel", 0, 0, false);
    level.ItemAt<DrinkStand>({5, 1})->FillInfo(panel);
    // The only other stall is a corn stand that is not thirsty, so the panel says no drinks can be
    // delivered and the grid offers no drink targets.
    EXPECT_EQ(panel.GetVariable("cannot-deliver-drinks"), "1");
    EXPECT_EQ(panel.GetVariable("stall-name"), "drinkstand");
    EXPECT_TRUE(level.GetGrid().GetDrinkTargets().empty());
}

TEST(ServiceStallsTest, TheBoothJudgesStallsThatSellAndHaveGoods)
{
    LevelHarness level;
    level.Layout().stallPlaces = {{5, 1, "judgingbooth"}};
    Grid& grid = level.Start();
    // The stall is added by hand so that its stock can be set through StockedStall.
    auto* stall = new StockedStall("cornstand", {1, 1});
    grid.AddChild(stall);
    JudgingBooth& booth = *level.ItemAt<JudgingBooth>({5, 1});
    AnimationWidget panel("panel", 0, 0, false);

    booth.FillInfo(panel);
    // A stall with no goods cannot be judged; two corn make it the only judge target.
    EXPECT_EQ(panel.GetVariable("cannot-judge"), "1");
    stall->SetStock("corn", 2);
    booth.FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("cannot-judge"), "0");
    EXPECT_EQ(grid.GetJudgeTargets(0), std::vector<FoodStall*>{stall});

    // A judger already on the way takes the stall out of the targets.
    auto* judger = new Person("judger", {1, 3});
    grid.AddChild(judger);
    // A judger attached to the stall counts as already on the way.
    judger->AttachToItem(stall);
    EXPECT_TRUE(grid.GetJudgeTargets(0).empty());
    level.Step();
}

TEST(ServiceStallsTest, TheJudgeFigurePlaysOnlyWhileItIsThere)
{
    LevelHarness level;
    level.Host().LoadScripts(R"(<animation name="judge"><pause time="3"/></animation>
                               <animation name="judge_start"><define judging="yes"/><persist/></animation>)");
    level.Layout().stallPlaces = {{5, 1, "judgingbooth"}};
    level.Start();
    JudgingBooth& booth = *level.ItemAt<JudgingBooth>({5, 1});
    auto* figure = dynamic_cast<AnimationWidget*>(booth.GetJudgeFigure());
    ASSERT_NE(figure, nullptr);
    booth.PlayJudgeStart();
    EXPECT_EQ(figure->GetVariable("judging"), "yes");
    figure->StartScriptByName("judge");
    // The figure's script ends and it goes; judging then plays nothing.
    level.Step(10);
    EXPECT_EQ(booth.GetJudgeFigure(), nullptr);
    // With the figure gone, PlayJudgeStart is still called and a step still runs, to show that
    // nothing plays.
    booth.PlayJudgeStart();
    level.Step();
}

TEST(ServiceStallsTest, InputSourcesAreStallsMakingAnyOfTheNames)
{
    LevelHarness level;
    level.Layout().stallPlaces = {{1, 1, "cornstand_deluxe"}, {5, 1, "butterstand"}, {9, 1, "drinkstand"}};
    Grid& grid = level.Start();
    const std::vector<std::string> deluxeInputs = level.ItemAt<FoodStall>({1, 1})->GetInputNames();
    // The deluxe corn stand needs butter, and the butter stand is the only stall on the grid that
    // makes it.
    EXPECT_EQ(deluxeInputs, std::vector<std::string>{"butter"});
    EXPECT_EQ(grid.GetInputSources(deluxeInputs), std::vector<FoodStall*>{level.ItemAt<FoodStall>({5, 1})});
    // FindOutputIn gives "corn" although "popcorn", which the deluxe stand also makes, comes
    // earlier in the list. When nothing matches it gives an empty string.
    EXPECT_EQ(level.ItemAt<FoodStall>({1, 1})->FindOutputIn({"tea", "popcorn", "corn"}), "corn");
    EXPECT_EQ(level.ItemAt<FoodStall>({1, 1})->FindOutputIn({"tea"}), "");
    EXPECT_TRUE(grid.GetInputSources({"tea"}).empty());
}

} // namespace
} // namespace testing_support
