/*
 * Builds and holds the tables the interpreter dispatches through: handlers by command name within
 * each dispatch group, and argument signatures per command name. Register stores a handler
 * together with its arguments, and Describe adds arguments alone. Signatures from several
 * registrations of one name are merged. BuiltInCommands builds one shared set of every built-in
 * family on first use.
 */
#include "animation/AnimatorCommands.h"

#include <string_view>

#include "animation/CreationCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/FlowCommands.h"
#include "animation/MotionCommands.h"
#include "animation/ObjectCommands.h"
#include "animation/ObjectStateCommands.h"
#include "animation/PropertyCommands.h"
#include "animation/SoundCommands.h"
#include "animation/ValueCommands.h"
#include "menus/NoticeMenu.h"

// Applies the action only when the target is a DynamicWidget; any other target, null included,
// gives NotHandled, so the dispatch can try other handlers.
CommandHandler OnScriptObject(ObjectAction action)
{
    return [action](Animator& animator, const AnimationCommand&, Widget* target) {
        auto* object = dynamic_cast<DynamicWidget*>(target);
        if (object == nullptr)
            return CommandOutcome::NotHandled;
        action(animator, *object);
        return CommandOutcome::Done;
    };
}

// The argument's own spec, else the one of the longest prefix it begins with.
const ArgumentSpec* CommandSignature::Find(const std::string& argument) const
{
    // An exact name returns at once; a spec ending in '*' matches as a prefix. For example, with
    // specs "pos*" and "posx*", the argument "posx1" matches both and takes "posx*", the longer
    // one.
    const ArgumentSpec* byPrefix = nullptr;
    for (const ArgumentSpec& spec : mArguments) {
        if (spec.mName == argument)
            return &spec;
        if (spec.mName.empty() || spec.mName.back() != '*')
            continue;
        const std::string_view prefix(spec.mName.data(), spec.mName.size() - 1);
        if (argument.starts_with(prefix) && (byPrefix == nullptr || byPrefix->mName.size() < spec.mName.size()))
            byPrefix = &spec;
    }
    return byPrefix;
}

void AnimatorCommands::Register(DispatchGroup group, const std::string& name, CommandHandler handler,
                                ArgumentList arguments)
{
    // Registering the same name in the same group again replaces the earlier handler.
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
        // An argument whose name the signature already has keeps its first spec; the later
        // duplicate is dropped.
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
    RegisterCreationCommands(commands);
    RegisterPropertyCommands(commands);
    RegisterMotionCommands(commands);
    RegisterObjectStateCommands(commands);
    RegisterAnalysisCommands(commands);
    RegisterObjectCommands(commands);
    RegisterSoundCommands(commands);
    RegisterValueCommands(commands);
    RegisterNoticeMenuCommand(commands);
    return commands;
}

} // namespace

const AnimatorCommands& BuiltInCommands()
{
    // A function-local static: built once, on the first call, and shared by every later caller.
    static const AnimatorCommands commands = MakeBuiltInCommands();
    return commands;
}
