#pragma once

#include <map>
#include <string>
#include <vector>

// One command of a script: an element inside an "animation" element. The
// guards are kept apart so they never reach the command as arguments.
struct AnimationCommand {
    std::string mName;                              // the element's tag
    std::map<std::string, std::string> mArguments;  // attributes as written, less "if" and "unless"
    std::string mIfGuard;                           // empty: no guard
    std::string mUnlessGuard;                       // empty: no guard
    std::vector<AnimationCommand> mChildren;        // the command's block, in document order
};

// One named script.
struct AnimationDefinition {
    std::string mName;
    std::vector<AnimationCommand> mBody;
};
