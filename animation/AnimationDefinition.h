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
    int mLine = 0;                                  // where its element is, for messages; 0 unknown
};

// One named script.
struct AnimationDefinition {
    std::string mName;
    std::vector<AnimationCommand> mBody;
    std::string mFile = {};  // the file it was read from, below "properties/"; empty when made in code
    int mLine = 0;      // where its element is; 0 unknown
};
