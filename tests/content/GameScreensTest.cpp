// The game's application over the built content, played headless from a
// level's intro into the level and to its complete and fail screens, with
// pictures of each for the gallery.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/MyGameApp.h"
#include "game/PlayLevelMenu.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "graphics/D3DInterface.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"
#include "menus/MenuStack.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "tests/app/HeadlessApp.h"
#include "tests/content/BuiltContent.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

class GameApplication : public testing_support::Headless<MyGameApp> {
public:
    GameApplication()
    {
        mWindowed = true;
        mShowIntro = false;
    }
};

class GameScreensTest : public testing_support::HeadlessAppTest {
protected:
    void SetUp() override
    {
        auto content = std::make_unique<testing_support::MountedContent>();
        ASSERT_TRUE(content->IsMounted());
        mContent = std::move(content);
        mApp = std::make_unique<GameApplication>();
        mApp->Init();
        ASSERT_TRUE(mApp->mRenderer);
        mApp->StartLoadingThread();
        mApp->WaitForLoadingThread();
        Step();
        ASSERT_TRUE(mApp->mLoadingDone);
        mApp->GetProfileManager().CreateProfile("Tester");
        ASSERT_NE(gCurrentProfileState, nullptr);
        gCurrentProfileState->untimed = false;
        mApp->MarkAllMenusForClose();
        mApp->CloseMarkedMenus();
        Step();
    }
    // The images and fonts go while the renderer that made them is there.
    void TearDown() override
    {
        ImageTable().TakeAll();
        FreeAllFonts();
        mApp.reset();
    }

    void Step(int steps = 1)
    {
        for (int step = 0; step < steps; ++step)
            mApp->StepOnce();
    }
    // Steps, giving the intro's thread time, until the condition holds.
    template <typename Condition>
    bool StepUntil(Condition condition)
    {
        for (int step = 0; step < 3000 && !condition(); ++step) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    template <typename Screen>
    Screen* Front() const
    {
        const std::vector<Menu*>& menus = mApp->GetMenuStack().GetMenus();
        return menus.empty() ? nullptr : dynamic_cast<Screen*>(menus.back());
    }
    void Shoot(const std::string& name)
    {
        mApp->mWidgetManager->MarkScreenDirty();
        mApp->mWidgetManager->DrawFrame();
        const std::unique_ptr<Image> frame = mApp->mRenderer->CaptureDrawBuffer();
        ASSERT_NE(frame, nullptr);
        WritePNGImage(testing_support::ContentShotPath(name + ".png"), frame->GetWidth(), frame->GetHeight(),
                      frame->GetBits());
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

    std::unique_ptr<testing_support::ContentFolder> mContent;
    std::unique_ptr<GameApplication> mApp;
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
