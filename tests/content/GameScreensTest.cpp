// The game's application over the built content, played headless from a
// level's intro into the level and to its complete and fail screens, with
// pictures of each for the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "graphics/PngFile.h"
#include "resources/ConstantTables.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/HeadlessGame.h"
#include "widgets/ButtonWidget.h"

namespace {

class GameScreensTest : public testing_support::HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure())
            return;
        mApp->GetProfileManager().CreateProfile("Tester");
        ASSERT_NE(gCurrentProfileState, nullptr);
        gCurrentProfileState->untimed = false;
        mApp->MarkAllMenusForClose();
        mApp->CloseMarkedMenus();
        Step();
    }

    void Shoot(const std::string& name)
    {
        const testing_support::Frame frame = Draw();
        ASSERT_FALSE(frame.pixels.empty());
        WritePNGImage(testing_support::ContentShotPath(name + ".png"), frame.width, frame.height, frame.pixels.data());
    }
    void Type(Menu& menu, const std::string& text)
    {
        for (char c : text)
            menu.CharInput(c);
    }
    PlayLevelMenu* PlayLevel(int levelIndex, const std::string& introShot)
    {
        AddMenu(new LevelIntroMenu(levelIndex, false));
        LevelIntroMenu* intro = Front<LevelIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (intro == nullptr)
            return nullptr;
        EXPECT_TRUE(StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; }));
        Step(60);
        if (!introShot.empty())
            Shoot(introShot);
        intro->DoAction("play", "", {});
        Step(2);
        return Front<PlayLevelMenu>();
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
    ASSERT_TRUE(StepUntil([this] { return Front<LevelCompleteMenu>() != nullptr; }));
    Step(150);
    LevelCompleteMenu* complete = Front<LevelCompleteMenu>();
    ASSERT_NE(complete, nullptr);
    EXPECT_NE(complete->GetOkButton(), nullptr) << "the script asked for its buttons";
    Shoot("game_level_complete");

    mApp->MarkAllMenusForClose();
    mApp->CloseMarkedMenus();
    Step();
    level = PlayLevel(1, "");
    ASSERT_NE(level, nullptr);
    Type(*level, PlayLevelMenu::kLoseCode);
    ASSERT_TRUE(StepUntil([this] { return Front<LevelFailMenu>() != nullptr; }));
    Step(150);
    EXPECT_NE(Front<LevelFailMenu>()->GetQuitButton(), nullptr);
    Shoot("game_level_fail");
}

} // namespace
