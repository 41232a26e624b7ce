#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

struct AnimationCommand;
class Animator;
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

// The built-in commands by group and name. Each command family registers its
// commands here once (see BuiltInCommands); a name has at most one handler
// per group, and a handler that finds the command is not its own answers
// NotHandled so the engine goes on to the next group.
class AnimatorCommands {
public:
    void Register(DispatchGroup group, const std::string& name, CommandHandler handler);
    // Null when the group has no command of that name.
    const CommandHandler* Find(DispatchGroup group, const std::string& name) const;

private:
    std::array<std::map<std::string, CommandHandler, std::less<>>, static_cast<int>(DispatchGroup::Count)> mGroups;
};

// The table every Animator dispatches through, filled on first use by each
// command family's registration function.
const AnimatorCommands& BuiltInCommands();
