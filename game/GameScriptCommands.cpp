#include "game/GameScriptCommands.h"

#include "animation/AnimatorCommands.h"

namespace {

void DescribeScreenCommands(AnimatorCommands& commands)
{
    const ArgumentList button = {{"text"}, {"x"}, {"y"}};
    // The level result and final screens make their buttons when asked.
    commands.Describe("ok-button", button);
    commands.Describe("quit-button", button);
    commands.Describe("continue-button", button);
    // The level intro and result screens: "goal-text" (and, on the fail
    // screen, "goal-complete") of the goal at that index.
    commands.Describe("get-goal", {{"goal"}});
    // The level intro: the level's resources may load now; wait until they have.
    commands.Describe("load-assets", {});
    commands.Describe("finish-loading", {});
}

AnimatorCommands MakeGameScriptCommands()
{
    AnimatorCommands commands = BuiltInCommands();
    DescribeScreenCommands(commands);
    return commands;
}

} // namespace

const AnimatorCommands& GameScriptCommands()
{
    static const AnimatorCommands commands = MakeGameScriptCommands();
    return commands;
}
