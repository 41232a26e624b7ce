/*
 * Runs the credits script with the play time and version filled in, and goes to the achievements
 * on back.
 */
#include "game/menus/CreditsMenu.h"

#include "app/ZanduAppBase.h"
#include "game/data/GameTexts.h"
#include "game/data/ProfileState.h"
#include "game/menus/AchievementMenu.h"

CreditsMenu::CreditsMenu() : InterpreterMenu("credits")
{
    mTransition = true;
    // Without a current profile a default PlayTime is shown.
    const PlayTime played = gCurrentProfileState != nullptr ? gCurrentProfileState->playTime : PlayTime{};
    SetVariable("time", FormatLocalized("elapsed_time", played.hours, played.minutes));
    SetVariable("version", gAppBase != nullptr ? gAppBase->mProductVersion : std::string());
}

void CreditsMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action != "back")
        return;
    // The achievements are added before this menu leaves.
    AddMenu(new AchievementMenu(false));
    RemoveFromParent();
}
