#include "game/LevelCompleteMenu.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/FinalMenu.h"
#include "game/GameDataCheck.h"
#include "game/GameScreens.h"
#include "game/ScriptButton.h"
#include "menus/MenuHost.h"
#include "app/ZanduAppBase.h"
#include "menus/MenuStack.h"

namespace {

// Shown rounded up to whole seconds: a level won with time left never reads 0:00.
constexpr int kRoundUpCentiseconds = 99;

} // namespace

LevelCompleteMenu::LevelCompleteMenu(int levelIndex, const GoalLines& goalLines, int clock, bool expertResult,
                                     bool medalRose)
    : LevelResultMenu(expertResult ? "level_complete_expert" : "level_complete", levelIndex, goalLines,
                      clock + kRoundUpCentiseconds),
      mExpertResult(expertResult),
      mMedalRose(medalRose)
{
    // No level the game offers follows: "continue" leads to the end of the game.
    SetVariable("last_level", NextPlayableLevel(levelIndex) < 0 ? "1" : "0");
    SetVariable("level_text", StrFormat(expertResult ? "level%d_expert" : "level%d_complete", levelIndex));
    LogMessage(StrFormat("Beat level %d", levelIndex + 1), true);
    LogMoneyAndTime();
}

int LevelCompleteMenu::HandleCommand(const AnimationCommand& command)
{
    if (command.mName == "continue-button") {
        mContinueButton = AddScriptButton(*this);
        return kGoOn;
    }
    return LevelResultMenu::HandleCommand(command);
}

void LevelCompleteMenu::ButtonClick(int id)
{
    MenuStack& menus = GetMenuHost().GetMenuStack();
    if (!IsClickFrom(mOkButton, id) && !IsClickFrom(mQuitButton, id) && !IsClickFrom(mContinueButton, id))
        return;
    menus.MarkAllForClose();
    ShowNextScreen(id);
    // The level screen and this one go; the new screen stays.
    if (gAppBase != nullptr)
        menus.CloseMarked(*gAppBase);
}

void LevelCompleteMenu::ShowNextScreen(int id)
{
    const GameScreens& screens = GetGameScreens();
    if (IsClickFrom(mOkButton, id) && mMedalRose)
        ShowAchievements(true);
    else if (IsClickFrom(mOkButton, id))
        ShowScreen(screens.levelSelectMenu);
    else if (IsClickFrom(mQuitButton, id))
        GetMenuHost().ShowMainMenu();
    else
        AddMenu(new FinalMenu());
}
