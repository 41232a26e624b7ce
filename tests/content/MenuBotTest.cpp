// A bot plays the game's menus over the built content, headless, in the
// game's own application: the title screen with its loading bar and play
// button, the name entry, the main menu, the options and the player
// selection. It reaches every screen through the real scripts and buttons,
// by pointing and clicking where the buttons are drawn and typing as a
// player does, and takes a picture of each.
#include <gtest/gtest.h>

#include <string>

#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/menus/ConfirmDeleteMenu.h"
#include "game/menus/EnterNameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyTitleScreen.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/PlayerSelectMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "tests/content/GameBot.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/EditWidget.h"
#include "widgets/Slider.h"
#include "widgets/WidgetManager.h"

namespace testing_support {
namespace {

class MenuBotTest : public GameBotTest {
protected:
    // From start-up through the title screen and the name entry of a first
    // run to the main menu.
    MainMenu* EnterAsNewPlayer(const std::string& typed, const std::string& shotPrefix)
    {
        EXPECT_TRUE(mBot->StepUntil([this] { return mBot->Front<MyTitleScreen>() != nullptr; }, "the title screen"));
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "title_loading"));
        }
        EXPECT_TRUE(mBot->StepUntil(
            [this] {
                auto* title = mBot->Front<MyTitleScreen>();
                return title != nullptr && title->GetPlayButton() != nullptr;
            },
            "the title's play button once loading is done"));
        MyTitleScreen* title = mBot->Front<MyTitleScreen>();
        if (title == nullptr)
            return nullptr;
        mBot->Step(30);
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "title"));
        }
        EXPECT_TRUE(mBot->Click(*title->GetPlayButton()));

        EnterNameMenu* enterName = mBot->WaitForFront<EnterNameMenu>();
        if (enterName == nullptr)
            return nullptr;
        mBot->Step(60);
        mBot->Type(typed);
        if (!shotPrefix.empty()) {
            EXPECT_TRUE(mBot->Shoot(shotPrefix + "enter_name"));
        }
        EXPECT_TRUE(mBot->Click(*enterName->GetOkButton()));
        return mBot->WaitForFront<MainMenu>();
    }

    ProfileManager& Profiles() { return mBot->App().GetProfileManager(); }
};

TEST_F(MenuBotTest, ABotSetsTheOptionsAndManagesPlayersByTheirButtons)
{
    // Only letters, and blanks after the first, make a name.
    ASSERT_NE(EnterAsNewPlayer("4nna Lee!", "menus_"), nullptr);
    EXPECT_EQ(mBot->App().mPlayerName, "nna Lee");
    EXPECT_EQ(Profiles().GetSelectedSlot(), 0);
    ASSERT_TRUE(mBot->Shoot("menus_main_menu"));

    // The options: the music slider acts at once; the cursor box on close.
    ASSERT_TRUE(mBot->ClickButton("options"));
    OptionsMenu* options = mBot->WaitForFront<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetVariable("main-menu"), "1");
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_options"));
    const double music = mBot->App().GetMusicVolume();
    const FloatPoint track = options->GetMusicSlider()->GetAbsolutePosition();
    mBot->ClickAt(static_cast<int>(track.mX) + 20, static_cast<int>(track.mY) + 5);
    EXPECT_LT(mBot->App().GetMusicVolume(), music);
    ASSERT_TRUE(mBot->Click(*options->GetCursorsBox()));
    const bool cursors = options->GetCursorsBox()->IsChecked();
    EXPECT_NE(cursors, mBot->App().mCustomCursors) << "the box acts only when the dialog closes";
    ASSERT_TRUE(mBot->ClickButton("close"));
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Open<OptionsMenu>() == nullptr; }, "the options to close"));
    EXPECT_EQ(mBot->App().mCustomCursors, cursors);

    // The player selection: a second player, then deleted.
    ASSERT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
    ASSERT_TRUE(mBot->ClickButton("players"));
    PlayerSelectMenu* players = mBot->WaitForFront<PlayerSelectMenu>();
    ASSERT_NE(players, nullptr);
    ASSERT_TRUE(mBot->StepUntil([players] { return players->GetRow(1) != nullptr; }, "the players' rows"));
    mBot->Step(60);
    EXPECT_EQ(players->GetHighlightedRow(), 0);
    ASSERT_TRUE(mBot->Click(*players->GetRow(1)));
    mBot->Type("Bo");
    ASSERT_TRUE(mBot->Shoot("menus_player_select"));
    ASSERT_TRUE(mBot->Click(*players->GetRowOkButton(1)));
    EXPECT_EQ(Profiles().GetSelectedSlot(), 1);
    EXPECT_EQ(Profiles().GetProfile(1).name, "Bo");
    EXPECT_EQ(mBot->App().mPlayerName, "Bo");

    ASSERT_TRUE(mBot->Click(*players->GetDeleteButton()));
    ASSERT_NE(mBot->WaitForFront<ConfirmDeleteMenu>(), nullptr);
    mBot->Step(60);
    ASSERT_TRUE(mBot->Shoot("menus_delete_player"));
    ASSERT_TRUE(mBot->ClickButton("ok"));
    ASSERT_NE(mBot->WaitForFront<PlayerSelectMenu>(), nullptr);
    EXPECT_EQ(Profiles().GetProfile(1).name, "");
    EXPECT_EQ(Profiles().GetSelectedSlot(), -1);
    EXPECT_TRUE(players->GetRow(1)->IsEmpty());
    EXPECT_TRUE(players->GetCancelButton()->mDisabled) << "a player must be chosen before leaving";

    // Picking the first player again lets the screen be left.
    ASSERT_TRUE(mBot->Click(*players->GetRow(0)));
    EXPECT_EQ(mBot->App().mPlayerName, "nna Lee");
    ASSERT_TRUE(mBot->Click(*players->GetCancelButton()));
    EXPECT_NE(mBot->WaitForFront<MainMenu>(), nullptr);
}

} // namespace
} // namespace testing_support
