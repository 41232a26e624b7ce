// The bots that play the game click a button only once a player could:
// shown, enabled and uncovered. A busy machine slows the game's own threads,
// and with them what a screen holds back until they are done; here they are
// slowed on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "game/LevelIntroMenu.h"
#include "game/MyGameApp.h"
#include "game/PlayLevelMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "tests/content/GameBot.h"
#include "widgets/ButtonWidget.h"

namespace testing_support {
namespace {

// Far longer than the steps a screen takes to show itself, far shorter
// than the bots' patience with the game's threads.
constexpr std::chrono::milliseconds kFileDelay{1500};

struct IntroButtonCase {
    const char* button;
    const char* leadsTo;
    std::function<bool(const GameBot&)> reached;

    friend void PrintTo(const IntroButtonCase& c, std::ostream* out) { *out << "the intro's " << c.button; }
};

class BusyMachineBotTest : public HeadlessAppTest, public testing::WithParamInterface<IntroButtonCase> {
protected:
    void SetUp() override
    {
        mBot = std::make_unique<GameBot>(kFileDelay);
        ASSERT_TRUE(mBot->Start());
    }
    void TearDown() override { mBot.reset(); }

    std::unique_ptr<GameBot> mBot;
};

TEST_P(BusyMachineBotTest, AnIntrosButtonIsClickedOnceTheLevelIsReady)
{
    const IntroButtonCase& c = GetParam();
    // The title's play shows once the slowed loading has ended.
    auto title = [this] { return dynamic_cast<MyTitleScreen*>(mBot->App().mLoadingScreen.load()); };
    ASSERT_TRUE(mBot->StepUntil([&title] { return title() != nullptr && title()->GetPlayButton() != nullptr; },
                                "the title's play button"));
    ASSERT_TRUE(mBot->Click(*title()->GetPlayButton()));
    EnterNameMenu* enterName = mBot->WaitForFront<EnterNameMenu>();
    ASSERT_NE(enterName, nullptr);
    mBot->Type("Robin");
    ASSERT_TRUE(mBot->Click(*enterName->GetOkButton()));
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);

    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    mBot->SlowBackgroundWork();
    ShowLevelIntro(0, false);
    LevelIntroMenu* intro = mBot->WaitForFront<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(mBot->StepUntil([intro, &c] { return intro->FindBoundButton(c.button) != nullptr; },
                                std::string("the intro's ") + c.button));
    ButtonWidget* button = intro->FindBoundButton(c.button);
    ASSERT_FALSE(mBot->IsClickable(*button)) << "the level's slowed preparation keeps the intro's buttons hidden";

    EXPECT_TRUE(mBot->Click(*button));
    EXPECT_TRUE(mBot->StepUntil([this, &c] { return c.reached(*mBot); }, c.leadsTo)) << "the click was taken";
}

INSTANTIATE_TEST_SUITE_P(
    IntroButtons, BusyMachineBotTest,
    testing::Values(
        IntroButtonCase{"play", "the level", [](const GameBot& bot) { return bot.Front<PlayLevelMenu>() != nullptr; }},
        IntroButtonCase{"quit", "the main menu", [](const GameBot& bot) { return bot.Front<MainMenu>() != nullptr; }}),
    [](const testing::TestParamInfo<IntroButtonCase>& info) { return std::string(info.param.button); });

} // namespace
} // namespace testing_support
