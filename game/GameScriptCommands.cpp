#include "game/GameScriptCommands.h"

#include "animation/AnimatorCommands.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/LevelSelectMenu.h"
#include "game/toolbar/ToolbarInterface.h"
#include "game/tutorial/Tutorial.h"

namespace {

AnimatorCommands MakeGameScriptCommands()
{
    AnimatorCommands commands = BuiltInCommands();
    ToolbarInterface::DescribeCommands(commands);
    LevelSelectMenu::DescribeCommands(commands);
    AchievementMenu::DescribeCommands(commands);
    Tutorial::DescribeCommands(commands);
    return commands;
}

} // namespace

const AnimatorCommands& GameScriptCommands()
{
    static const AnimatorCommands commands = MakeGameScriptCommands();
    return commands;
}
