#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct AnimationCommand;
class Animator;
class DynamicWidget;
class Widget;

// What running one built-in command did, which tells the engine where the
// script goes next.
enum class CommandOutcome {
    NotHandled,  // not this command after all: the next dispatch group is tried
    Done,        // completed: the command's block runs next, then what follows
    SkipBlock,   // completed without its block: the command after it runs next
    Moved,       // the command set the position itself (a jump): run from there
    Suspend,     // the script waits on this command (with or without a wait state)
    Ended,       // the command ended the script itself: the run is over
};

// The groups in which the engine offers a command, in the order it tries
// them. The object and button groups and the widget group receive a target.
enum class DispatchGroup {
    Timing,    // waits and halts
    Creation,  // "add" of an object, "add-rect"
    Scripts,   // "play", "overlay", "call", "load-after", "define"
    Object,    // when "id" names a script object: that object is the target
    Button,    // when "button" names a bound button: that button is the target
    General,   // actions, layers, flow, sounds, values, "signal"
    Widget,    // widget commands on the object, the button or the layer
    Count
};

using CommandHandler = std::function<CommandOutcome(Animator&, const AnimationCommand&, Widget* target)>;

// What a command does to the script object it acts on.
using ObjectAction = void (*)(Animator&, DynamicWidget&);
// The handler of a command for script objects only: any other target
// leaves the command to the next group.
CommandHandler OnScriptObject(ObjectAction action);

// What an argument's value is, as far as checking a script goes.
enum class ArgumentKind {
    Text,        // anything
    NumberList,  // numbers separated by commas, each plain decimal or a variable
    Script,      // the name of a script
    Object,      // the name of a script object the command acts on
    NewObject,   // the name a created object is registered under
    Button,      // the name of a script button
    Variable,    // the name of a variable the command sets
    Curve,       // the name of an easing curve, or a variable holding one
    Properties,  // names of script properties separated by commas, as written
};

struct ArgumentSpec {
    // A name ending in "*" stands for every argument that begins with what
    // comes before it and is not named otherwise; kAnyArgument for all.
    std::string mName;
    ArgumentKind mKind = ArgumentKind::Text;
};
using ArgumentList = std::vector<ArgumentSpec>;

// The stand-in name for "any other argument" (each of which becomes a
// variable of the same name).
inline constexpr const char* kAnyArgument = "*";

// The arguments one command name takes, gathered over every group that
// knows the name.
struct CommandSignature {
    ArgumentList mArguments;

    const ArgumentSpec* Find(const std::string& argument) const;
};

// The built-in commands by group and name, with the arguments each takes.
// Each command family registers its commands here once (see
// BuiltInCommands); a name has at most one handler per group, and a handler
// that finds the command is not its own answers NotHandled so the engine
// goes on to the next group. The script checker reads the same table, so a
// family that registers a command teaches the checker its arguments.
class AnimatorCommands {
public:
    void Register(DispatchGroup group, const std::string& name, CommandHandler handler, ArgumentList arguments = {});
    // A command that game code answers in its own HandleCommand: known to
    // the checker, never dispatched from here.
    void Describe(const std::string& name, ArgumentList arguments);
    // Null when the group has no command of that name.
    const CommandHandler* Find(DispatchGroup group, const std::string& name) const;
    // Null for a name nothing registered or described.
    const CommandSignature* FindSignature(const std::string& name) const;
    bool IsKnown(const std::string& name) const { return FindSignature(name) != nullptr; }
    const std::map<std::string, CommandSignature>& Signatures() const { return mSignatures; }

private:
    void AddArguments(const std::string& name, ArgumentList arguments);

    std::array<std::map<std::string, CommandHandler, std::less<>>, static_cast<int>(DispatchGroup::Count)> mGroups;
    std::map<std::string, CommandSignature> mSignatures;
};

// The table every Animator dispatches through, filled on first use by each
// command family's registration function.
const AnimatorCommands& BuiltInCommands();
