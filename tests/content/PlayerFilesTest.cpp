// What a player sees of the files that keep their progress, in the game over
// the built content: a player from before each level had a medal of its own
// sees the medals of the levels they won.
#include <gtest/gtest.h>

#include <string>

#include "game/data/LevelData.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "resources/ImageTable.h"
#include "tests/content/GameBot.h"
#include "widgets/ButtonWidget.h"

namespace testing_support {
namespace {

// Each test lays the player's files out first, then starts the game.
class PlayerFilesTest : public HeadlessAppTest {
protected:
    void TearDown() override { mBot.reset(); }

    testing::AssertionResult Start()
    {
        mBot = std::make_unique<GameBot>();
        return mBot->Start();
    }
    // The title screen's play button, once loading is done, clicked.
    testing::AssertionResult ClickPlay()
    {
        auto playButton = [this] {
            auto* title = mBot->Open<MyTitleScreen>();
            return title != nullptr ? title->GetPlayButton() : nullptr;
        };
        const testing::AssertionResult shown =
            mBot->StepUntil([&playButton] { return playButton() != nullptr; }, "the title's play button");
        if (!shown)
            return shown;
        mBot->Step(30);
        return mBot->Click(*playButton());
    }

    std::unique_ptr<GameBot> mBot;
};

TEST_F(PlayerFilesTest, APlayerFromBeforeTheLevelMedalsSeesTheMedalsOfTheLevelsWon)
{
    mUserFolders.WriteFile("data/Kovatro/Plenova/profiles.xml",
                           TempFolder::ReadFile(FixturePath("game/profiles-before-level-medals.xml")));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ClickPlay());
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("achievements"));
    ASSERT_NE(mBot->WaitForFront<AchievementMenu>(), nullptr);
    mBot->Step(120);
    ASSERT_TRUE(mBot->Shoot("files_old_player_medals"));

    // Levels 1 to 7 won, 1, 3 and 6 within the expert time, level 8 not yet;
    // level 1's medal stays as kept, empty from the time its layout had more
    // levels.
    const char* const expected[] = {"village_green_outline", "maypole_green_silver", "riverside_gold",
                                    "orchard_hill_silver",   "harvest_green_silver", "lantern_quay_gold",
                                    "blossom_hill_silver",   "midsummer_green_outline"};
    ASSERT_EQ(gGrids.size(), std::size(expected));
    for (size_t level = 0; level < gGrids.size(); ++level) {
        const ButtonWidget* medal = mBot->FindButton(gGrids[level].background);
        ASSERT_NE(medal, nullptr) << gGrids[level].background;
        EXPECT_EQ(medal->mUpImage, LookupImage(expected[level]).get()) << "level " << level + 1;
    }
}

} // namespace
} // namespace testing_support
