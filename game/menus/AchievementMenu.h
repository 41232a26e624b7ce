#pragma once

#include "menus/InterpreterMenu.h"

class AnimatorCommands;

// The player's statistics as medals, run by the script "achievement_menu",
// which asks for each statistic by name ("lookup-achievement") and receives
// its medal tier, images and whether the tier is new since it was last
// shown. It leads on to the main menu, the level selection or the credits.
class AchievementMenu : public InterpreterMenu {
public:
    // newAchievement: a level's end has just raised a medal tier.
    explicit AchievementMenu(bool newAchievement);

    // Teaches the script checker "lookup-achievement".
    static void DescribeCommands(AnimatorCommands& commands);

    int HandleCommand(const AnimationCommand& command) override;
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;

private:
    void LookUpAchievement(const std::string& name);
};
