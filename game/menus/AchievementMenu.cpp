#include "animation/AnimatorCommands.h"
#include "game/menus/AchievementMenu.h"

#include <algorithm>

#include "game/data/ProfileState.h"
#include "game/menus/CreditsMenu.h"
#include "game/menus/LevelSelectMenu.h"
#include "menus/MenuHost.h"

namespace {

const char* const kMedalSuffixes[kTopMedalLevel + 1] = {"_outline", "_silver", "_gold"};

} // namespace

AchievementMenu::AchievementMenu(bool newAchievement) : InterpreterMenu("achievement_menu")
{
    mTransition = true;
    SetVariable("new-achievement", newAchievement ? 1 : 0);
}

int AchievementMenu::HandleCommand(const AnimationCommand& command)
{
    if (command.mName != "lookup-achievement")
        return kNotHandled;
    LookUpAchievement(GetParamString("name"));
    return kGoOn;
}

// A new tier is announced once. Looking stores nothing: a statistic the
// player never had shows as none. A tier outside the medals (only an edited
// file holds one) shows as the nearest medal. The tally lets a medal's tip
// tell how far the player is on the way to the next tier.
void AchievementMenu::LookUpAchievement(const std::string& name)
{
    if (gCurrentProfileState == nullptr)
        return;
    const auto found = gCurrentProfileState->stats.find(name);
    const ProfileStat stat = found != gCurrentProfileState->stats.end() ? found->second : ProfileStat{};
    const int tier = std::clamp(stat.medalLevel, 0, kTopMedalLevel);
    SetVariable("level", tier);
    SetVariable("tally", stat.tally);
    SetVariable("image", name + kMedalSuffixes[tier]);
    SetVariable("highlight", name + "_highlight");
    SetVariable("new", stat.isNew ? 1 : 0);
    if (found != gCurrentProfileState->stats.end())
        found->second.isNew = false;
}

void AchievementMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action == "main-menu")
        GetMenuHost().ShowMainMenu();
    else if (action == "play")
        AddMenu(new LevelSelectMenu);
    else if (action == "credits")
        AddMenu(new CreditsMenu);
    else
        return;
    RemoveFromParent();
}

void AchievementMenu::DescribeCommands(AnimatorCommands& commands)
{
    commands.Describe("lookup-achievement", {{"name"}});
}
