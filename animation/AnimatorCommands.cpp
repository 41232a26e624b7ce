#include "animation/AnimatorCommands.h"

#include "animation/ValueCommands.h"

void AnimatorCommands::Register(DispatchGroup group, const std::string& name, CommandHandler handler)
{
    mGroups[static_cast<int>(group)][name] = std::move(handler);
}

const CommandHandler* AnimatorCommands::Find(DispatchGroup group, const std::string& name) const
{
    const auto& commands = mGroups[static_cast<int>(group)];
    auto found = commands.find(name);
    return found == commands.end() ? nullptr : &found->second;
}

namespace {

AnimatorCommands MakeBuiltInCommands()
{
    AnimatorCommands commands;
    // One line per command family.
    RegisterValueCommands(commands);
    return commands;
}

} // namespace

const AnimatorCommands& BuiltInCommands()
{
    static const AnimatorCommands commands = MakeBuiltInCommands();
    return commands;
}
