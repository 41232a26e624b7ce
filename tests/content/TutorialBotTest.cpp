// A bot plays the first level's lesson over the built content, headless:
// the tutorial grid, the tutorial toolbar and the lesson "tutorial-1" as
// the level screen puts them together, and a stand-in for the level's HUD
// that hands goal events and money to the lesson as the tutorial HUD does.
// The bot follows the prompts: it clicks to dismiss a popup, clicks the
// plot the lesson points at and the toolbar button it releases, and waits
// while the fair runs, until the lesson has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>

#include "app/MersenneRandom.h"
#include "game/data/ProfileState.h"
#include "game/level/GoalTracker.h"
#include "game/level/GridManager.h"
#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/FoodStall.h"
#include "simulation/GridTransform.h"
#include "simulation/Plot.h"
#include "simulation/TutorialGrid.h"
#include "tests/content/LoadedContent.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/ButtonWidget.h"

namespace testing_support {
namespace {

constexpr int kLeftButton = 1;

// The level's HUD as far as the lesson needs it: money into the player's
// purse, and goal events and money changes told to the lesson first.
class LessonGoals : public GoalTracker {
public:
    void ReportEvent(const GoalEvent& event) override
    {
        if (Tutorial* tutorial = CurrentTutorial())
            tutorial->OnGoalEvent(event);
        if (event.kind == "sell")
            sold += event.amount;
    }
    void AddMoney(int amount) override
    {
        if (gCurrentProfileState != nullptr)
            gCurrentProfileState->money += amount;
        if (Tutorial* tutorial = CurrentTutorial())
            tutorial->OnCashChanged();
    }
    std::set<std::string>& GetWantedCommodities(std::set<std::string>& commodities) override { return commodities; }

    int sold = 0;
};

class TutorialBotTest : public LoadedContentTest {
protected:
    void SetUp() override
    {
        LoadedContentTest::SetUp();
        LoadEverything();
        LoadGameData();
        LoadGridTransform();
        const std::atomic<bool> noCancel{false};
        Grid::BuildRouteTable(0, noCancel);
        mPlayer.money = gLevels[0].cash;
        gCurrentProfileState = &mPlayer;
    }
    void TearDown() override
    {
        mHost.reset();
        gCurrentProfileState = nullptr;
        LoadedContentTest::TearDown();
    }

    // The level screen's pieces in the order it makes them.
    void StartLevel()
    {
        mHost = std::make_unique<ScriptHost>();
        auto* screen = new PassiveWidget(0, 0, nullptr, false);
        screen->ResizeWidget(0, 0, 1280, 720);
        mHost->Add(screen);
        mGrid = new TutorialGrid(&mManager, &mGoals, 0);
        mManager.SetGrid(mGrid);
        screen->AddChild(mGrid);
        mToolbar = new TutorialToolbar(*screen, &mManager, 0);
        screen->AddChild(mToolbar);
        screen->AddChild(new Tutorial("tutorial-1", mToolbar));
    }

    void ClickAt(int x, int y)
    {
        mHost->MoveMouse(x, y);
        mHost->Step();
        mHost->Manager().OnMouseDown(x, y, kLeftButton);
        mHost->Manager().OnMouseUp(x, y, kLeftButton);
        mHost->Step();
    }
    void ClickMiddleOf(Widget& widget)
    {
        const FloatPoint corner = widget.GetAbsolutePosition();
        ClickAt(static_cast<int>(corner.mX) + widget.mWidth / 2, static_cast<int>(corner.mY) + widget.mHeight / 2);
    }

    // Points at the first empty plot where its picture is.
    void ClickAPlot()
    {
        Plot* plot = mGrid->GetPlotList().front();
        DynamicWidget* sprite = plot->GetSelfSprite();
        const FloatPoint corner = sprite->GetAbsolutePosition();
        ClickAt(static_cast<int>(corner.mX + sprite->mWidth * 0.5f), static_cast<int>(corner.mY + sprite->mHeight * 0.5f));
    }

    // One prompt followed: what the lesson waits for, done.
    void FollowPrompt(Tutorial& lesson)
    {
        if (lesson.IsWaitingFor(Tutorial::kWaitPopupOk)) {
            ClickAt(20, 20);
            prompts.push_back("ok");
        } else if (lesson.IsWaitingFor(Tutorial::kWaitToolbar)) {
            ClickAPlot();
            prompts.push_back("plot");
        } else if (lesson.IsWaitingFor(Tutorial::kWaitButtonClick)) {
            const std::string button = lesson.GetParamString("id");
            ClickMiddleOf(*mToolbar->FindButton(button));
            prompts.push_back(button);
        } else {
            mHost->Step();
        }
    }

    std::unique_ptr<ScriptHost> mHost;
    GridManager mManager;
    LessonGoals mGoals;
    ProfileState mPlayer;
    TutorialGrid* mGrid = nullptr;
    TutorialToolbar* mToolbar = nullptr;
    std::vector<std::string> prompts;
};

TEST_F(TutorialBotTest, ABotCompletesTheFirstLessonByFollowingItsPrompts)
{
    SeedRandom(7);
    StartLevel();
    mHost->Step();
    ASSERT_NE(CurrentTutorial(), nullptr);
    EXPECT_TRUE(mToolbar->IsRestricted());
    for (int step = 0; step < 60000 && CurrentTutorial() != nullptr; ++step)
        FollowPrompt(*CurrentTutorial());
    EXPECT_EQ(CurrentTutorial(), nullptr) << "the lesson did not end";
    EXPECT_EQ(prompts, (std::vector<std::string>{"ok", "plot", "build-popcorncart", "ok"}));
    EXPECT_GE(mGoals.sold, 3);
    EXPECT_FALSE(mToolbar->IsRestricted());
    int popcornCarts = 0;
    for (FoodStall* stall : mGrid->GetFoodStalls())
        popcornCarts += stall->GetUpgrade().name == "popcorncart";
    EXPECT_EQ(popcornCarts, 1);
}

} // namespace
} // namespace testing_support
