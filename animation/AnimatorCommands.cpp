#include "animation/AnimatorCommands.h"

#include "animation/FlowCommands.h"
#include "animation/PropertyCommands.h"
#include "animation/SoundCommands.h"
#include "animation/ValueCommands.h"
#include "menus/NoticeMenu.h"

const ArgumentSpec* CommandSignature::Find(const std::string& argument) const
{
    const ArgumentSpec* any = nullptr;
    for (const ArgumentSpec& spec : mArguments) {
        if (spec.mName == argument)
            return &spec;
        if (spec.mName == kAnyArgument)
            any = &spec;
    }
    return any;
}

void AnimatorCommands::Register(DispatchGroup group, const std::string& name, CommandHandler handler,
                                ArgumentList arguments)
{
    mGroups[static_cast<int>(group)][name] = std::move(handler);
    AddArguments(name, std::move(arguments));
}

void AnimatorCommands::Describe(const std::string& name, ArgumentList arguments)
{
    AddArguments(name, std::move(arguments));
}

void AnimatorCommands::AddArguments(const std::string& name, ArgumentList arguments)
{
    CommandSignature& signature = mSignatures[name];
    for (ArgumentSpec& spec : arguments) {
        bool known = false;
        for (const ArgumentSpec& existing : signature.mArguments)
            known = known || existing.mName == spec.mName;
        if (!known)
            signature.mArguments.push_back(std::move(spec));
    }
}

const CommandHandler* AnimatorCommands::Find(DispatchGroup group, const std::string& name) const
{
    const auto& commands = mGroups[static_cast<int>(group)];
    auto found = commands.find(name);
    return found == commands.end() ? nullptr : &found->second;
}

const CommandSignature* AnimatorCommands::FindSignature(const std::string& name) const
{
    auto found = mSignatures.find(name);
    return found == mSignatures.end() ? nullptr : &found->second;
}

namespace {

AnimatorCommands MakeBuiltInCommands()
{
    AnimatorCommands commands;
    // One line per command family.
    RegisterFlowCommands(commands);
    RegisterPlayCommands(commands);
    RegisterPropertyCommands(commands);
    RegisterSoundCommands(commands);
    RegisterValueCommands(commands);
    RegisterNoticeMenuCommand(commands);
    return commands;
}

} // namespace

const AnimatorCommands& BuiltInCommands()
{
    static const AnimatorCommands commands = MakeBuiltInCommands();
    return commands;
}
