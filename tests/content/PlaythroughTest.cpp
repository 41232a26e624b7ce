// A bot plays the whole game as a player would, headless, in the game's own
// application over the built content: from the title through the name
// entry, the main menu, the timed mode and the level map, into every
// level's intro and level, to the last level's final screen. It plays the
// levels through the toolbar and the field only, in the order of purchases
// the balance notes give; one level it first plays badly and loses on time,
// then retries and wins. Each level prints the time it took against its
// limit and its expert time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/FinalMenu.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/LevelData.h"
#include "game/data/StallData.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/ChooseModeMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "widgets/ButtonWidget.h"
#include "tests/content/GameBot.h"
#include "tests/content/LevelPlan.h"
#include "tests/content/LevelPlayerBot.h"
#include "tests/support/TempFolder.h"

namespace testing_support {
namespace {

// The level lost on time before it is won: the first after the lesson.
constexpr int kLevelLostFirst = 1;

class PlaythroughTest : public GameBotTest {
protected:
    void EnterAsNewPlayer()
    {
        ASSERT_TRUE(mBot->StepUntil(
            [this] {
                auto* title = mBot->Front<MyTitleScreen>();
                return title != nullptr && title->GetPlayButton() != nullptr;
            },
            "the title's play button once loading is done"));
        ASSERT_TRUE(mBot->Click(*mBot->Front<MyTitleScreen>()->GetPlayButton()));
        EnterNameMenu* enterName = mBot->WaitForFront<EnterNameMenu>();
        ASSERT_NE(enterName, nullptr);
        mBot->Type("Robin");
        ASSERT_TRUE(mBot->Click(*enterName->GetOkButton()));
        ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    }

    // From the level map through the level's intro onto its field.
    PlayLevelMenu* StartLevel(int levelIndex)
    {
        LevelSelectMenu* map = mBot->WaitForFront<LevelSelectMenu>();
        EXPECT_NE(map, nullptr);
        if (map == nullptr)
            return nullptr;
        EXPECT_TRUE(mBot->StepUntil([map, levelIndex] { return map->GetLevelButton(levelIndex) != nullptr; },
                                    "the level's point on the map"));
        // A point already chosen opens its level when clicked again.
        if (map->GetSelectedLevel() != levelIndex) {
            EXPECT_TRUE(mBot->Click(*map->GetLevelButton(levelIndex)));
        }
        EXPECT_EQ(map->GetSelectedLevel(), levelIndex);
        EXPECT_TRUE(mBot->ClickButton("play"));
        return PlayFromIntro();
    }
    PlayLevelMenu* PlayFromIntro()
    {
        EXPECT_NE(mBot->WaitForFront<LevelIntroMenu>(), nullptr);
        EXPECT_TRUE(mBot->ClickButton("play"));
        return mBot->WaitForFront<PlayLevelMenu>();
    }

    // Past the result screen (and the medals when one rose) to the map.
    void BackToTheMap()
    {
        ASSERT_TRUE(mBot->ClickButton("complete_next"));
        ASSERT_TRUE(mBot->StepUntil(
            [this] { return mBot->Front<LevelSelectMenu>() != nullptr || mBot->Front<AchievementMenu>() != nullptr; },
            "the map or the medals"));
        if (mBot->Front<AchievementMenu>() != nullptr) {
            ASSERT_TRUE(mBot->ClickButton("play"));
        }
    }

    static void Report(const LevelOutcome& outcome) { std::printf("[ playthrough ] %s\n", outcome.Summary().c_str()); }
};

TEST_F(PlaythroughTest, ABotPlaysFromTheTitleToTheFinalScreenWinningEveryLevel)
{
    EnterAsNewPlayer();
    ASSERT_TRUE(mBot->ClickButton("play"));
    ASSERT_NE(mBot->WaitForFront<ChooseModeMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("timed"));

    const int levelCount = static_cast<int>(gLevels.size());
    ASSERT_GT(levelCount, kLevelLostFirst);
    const std::vector<PurchaseOrder> plans =
        ReadLevelPlans(TempFolder::ReadFile(PLENOVA_CONTENT_SOURCE "/BALANCE.md"), levelCount);
    // A purchase the notes misname would be passed over without a word.
    for (int level = 0; level < levelCount; ++level) {
        EXPECT_FALSE(plans[level].empty()) << "no order of purchases for level " << level + 1;
        for (const std::string& stall : plans[level])
            EXPECT_TRUE(gStallNameIndex.contains(stall)) << "level " << level + 1 << " plans \"" << stall << "\"";
    }
    for (int level = 0; level < levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        PlayLevelMenu* field = StartLevel(level);
        ASSERT_NE(field, nullptr);
        if (level == kLevelLostFirst) {
            LevelPlayerBot idler(*mBot, plans[level]);
            const LevelOutcome lost = idler.PlayBadly(*field);
            Report(lost);
            ASSERT_FALSE(lost.won) << "a level played badly is lost on time";
            EXPECT_EQ(lost.timeUsed, lost.timeLimit);
            ASSERT_TRUE(mBot->ClickButton("fail_retry"));
            field = PlayFromIntro();
            ASSERT_NE(field, nullptr);
        }
        LevelPlayerBot player(*mBot, plans[level]);
        const LevelOutcome outcome = player.Play(*field);
        Report(outcome);
        ASSERT_TRUE(outcome.won) << outcome.Summary();
        // The expert time asks for play about as quick as the bot's, which
        // reacts at once: neither met by a dawdler nor out of reach. The
        // lesson's times allow for reading it.
        if (level > 0) {
            EXPECT_GE(outcome.expertTime * 10, outcome.timeUsed * 8) << "the expert time is out of reach";
            EXPECT_LE(outcome.expertTime * 10, outcome.timeUsed * 11) << "the expert time asks for nothing";
        }
        ASSERT_NE(mBot->WaitForFront<LevelCompleteMenu>(), nullptr);
        if (level + 1 < levelCount)
            BackToTheMap();
    }
    ASSERT_TRUE(mBot->ClickButton("complete_continue"));
    ASSERT_NE(mBot->WaitForFront<FinalMenu>(), nullptr);
    ASSERT_TRUE(mBot->Shoot("playthrough_final"));
    ASSERT_TRUE(mBot->ClickButton("final_ok"));
    EXPECT_NE(mBot->WaitForFront<AchievementMenu>(), nullptr);
}

} // namespace
} // namespace testing_support
