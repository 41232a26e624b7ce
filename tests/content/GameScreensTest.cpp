// The game's application over the built content, played headless from a
// level's intro into the level and to its complete and fail screens, with
// pictures of each for the gallery.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "tests/content/Frame.h"
#include "tests/content/GameBot.h"

namespace testing_support {
namespace {

class GameScreensTest : public GameBotTest {
protected:
    void SetUp() override
    {
        GameBotTest::SetUp();
        ASSERT_TRUE(mBot->StepUntil([this] { return mBot->App().mLoadingDone; }, "the loading's end"));
        mBot->App().GetProfileManager().CreateProfile("Tester");
        ASSERT_NE(gCurrentProfileState, nullptr);
        gCurrentProfileState->untimed = false;
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        mBot->Step();
    }

    void CloseEveryMenu()
    {
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        mBot->Step();
    }
    void Step(int steps = 1) { mBot->Step(steps); }
    void Shoot(const std::string& name) { ASSERT_TRUE(mBot->Shoot(name)); }
    void Type(Menu& menu, const std::string& text)
    {
        for (char c : text)
            menu.CharInput(c);
    }
    PlayLevelMenu* PlayLevel(int levelIndex, const std::string& introShot)
    {
        AddMenu(new LevelIntroMenu(levelIndex, false));
        LevelIntroMenu* intro = mBot->Front<LevelIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (intro == nullptr)
            return nullptr;
        EXPECT_TRUE(mBot->StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; }, "the intro's play"));
        Step(60);
        if (!introShot.empty())
            Shoot(introShot);
        intro->DoAction("play", "", {});
        EXPECT_TRUE(mBot->StepUntil([this] { return mBot->Front<PlayLevelMenu>() != nullptr; }, "the level"));
        return mBot->Front<PlayLevelMenu>();
    }
};

TEST_F(GameScreensTest, ALevelIsPlayedFromItsIntroToItsCompleteAndFailScreens)
{
    PlayLevelMenu* level = PlayLevel(1, "game_level_intro");
    ASSERT_NE(level, nullptr);
    level->GetHud()->StartClock();
    level->GetHud()->ReportEvent({"sell", "apple", "commodity", 3});
    Step(400);
    Shoot("game_level_play");

    // A goal reached, the clock running low and an order refused, at once.
    level->GetHud()->ReportEvent({"own", "milkcart", "stall", 2});
    level->GetHud()->SetClock(LookupIntConstant("warning_time") + 1);
    level->ShowProblems({"cannot_afford_stall", "need_to_hire_worker"});
    Step(30);
    Shoot("game_level_events");
    Step(400);
    EXPECT_TRUE(level->GetHud()->GetGoalLines()[0].highlighted) << "the reached goal is marked once its burst has played";

    Type(*level, PlayLevelMenu::kWinInTimeCode);
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelCompleteMenu>() != nullptr; }, "the complete screen"));
    Step(150);
    LevelCompleteMenu* complete = mBot->Front<LevelCompleteMenu>();
    ASSERT_NE(complete, nullptr);
    EXPECT_NE(complete->GetOkButton(), nullptr) << "the script asked for its buttons";
    Shoot("game_level_complete");

    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    Step();
    level = PlayLevel(1, "");
    ASSERT_NE(level, nullptr);
    Type(*level, PlayLevelMenu::kLoseCode);
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelFailMenu>() != nullptr; }, "the fail screen"));
    Step(150);
    EXPECT_NE(mBot->Front<LevelFailMenu>()->GetQuitButton(), nullptr);
    Shoot("game_level_fail");
}

// Whether each channel of the pixel is within a few steps of the colour's.
bool Near(uint32_t pixel, uint32_t colour)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(pixel >> shift & 0xFF) - int(colour >> shift & 0xFF)) > 12)
            return false;
    }
    return true;
}

TEST_F(GameScreensTest, EveryIntroListsEveryGoalOfItsLevelAboveItsClock)
{
    const Image* openMark = LookupImage("goal_incomplete").get();
    ASSERT_NE(openMark, nullptr);
    ASSERT_FALSE(gLevels.empty());
    for (int index = 0; index < static_cast<int>(gLevels.size()); ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const std::vector<GoalRecord>& goals = gLevels[index].goals;
        CloseEveryMenu();
        AddMenu(new LevelIntroMenu(index, false));
        LevelIntroMenu* intro = mBot->Front<LevelIntroMenu>();
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(mBot->StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; }, "the play"));
        const DynamicWidget* clock = intro->FindScriptObject("clock-icon");
        ASSERT_NE(clock, nullptr);

        int marks = 0;
        for (const Widget* child : intro->mChildren) {
            const auto* mark = dynamic_cast<const DynamicWidget*>(child);
            if (mark == nullptr || mark->mImage != openMark)
                continue;
            ++marks;
            EXPECT_LE(mark->mY + mark->mHeight, clock->mY) << "a goal line runs into the clock's line";
        }
        EXPECT_EQ(marks, static_cast<int>(goals.size())) << "one line a goal, those that show later too";
        ASSERT_FALSE(goals.empty());
        EXPECT_EQ(intro->GetVariable("goal-text"), BuildGoalText(goals.back(), false))
            << "the last line is the last goal";
    }
}

TEST_F(GameScreensTest, TheFailScreenShowsTheMoneyInTheWarningColourWhenTheMoneyGoalWasMissed)
{
    constexpr uint32_t kWarning = 0xE5484D;
    constexpr uint32_t kMoney = 0x2E9D3E;
    // Level 2 starts with $400 and asks for $900.
    struct Case {
        int addedMoney;
        uint32_t shown;
        uint32_t notShown;
    };
    const Case cases[] = {{0, kWarning, kMoney}, {600, kMoney, kWarning}};
    for (const Case& c : cases) {
        SCOPED_TRACE("money added: " + std::to_string(c.addedMoney));
        CloseEveryMenu();
        PlayLevelMenu* level = PlayLevel(1, "");
        ASSERT_NE(level, nullptr);
        level->GetHud()->AddMoney(c.addedMoney);
        Type(*level, PlayLevelMenu::kLoseCode);
        ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelFailMenu>() != nullptr; }, "the fail screen"));
        Step(150);
        LevelFailMenu* fail = mBot->Front<LevelFailMenu>();
        const DynamicWidget* money = fail->FindScriptObject("money-text");
        ASSERT_NE(money, nullptr);
        const Frame frame = CaptureFrame(mBot->App());
        ASSERT_FALSE(frame.pixels.empty());
        if (c.addedMoney == 0)
            Shoot("game_level_fail_money_missed");

        int shown = 0;
        int notShown = 0;
        const FloatPoint at = money->GetAbsolutePosition();
        for (int y = int(at.mY); y < int(at.mY) + money->mHeight && y < frame.height; ++y) {
            for (int x = int(at.mX); x < int(at.mX) + money->mWidth && x < frame.width; ++x) {
                const uint32_t pixel = frame.pixels[size_t(y) * frame.width + x];
                shown += Near(pixel, c.shown);
                notShown += Near(pixel, c.notShown);
            }
        }
        EXPECT_GT(shown, 20) << "the money is written in its colour";
        EXPECT_EQ(notShown, 0);
    }
}

} // namespace
} // namespace testing_support
