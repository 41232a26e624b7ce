#pragma once

#include <set>
#include <string>
#include <vector>

class AnimatorCommands;

// One fault found in the scripts, where it is.
struct ScriptProblem {
    std::string mFile;  // as the program names it: "properties/" + the file
    int mLine = 0;
    std::string mMessage;

    // "FILE:LINE: message"
    std::string ToText() const;
};

// Reads "properties/animations.xml" below the folder, and every file it
// includes, with the engine's own reader, and checks each script read
// (replaced ones too) against the command table the engine dispatches
// through: unknown commands and arguments, scripts named but never defined,
// objects and buttons used before any command makes them, number lists with
// items that are no plain decimal number, easing curves and property names
// the engine does not know, animations without a name, and
// whatever the reader itself reports. Names that some command stores a
// variable under are taken to be set at run time and are not faulted, and
// so are the object names that game code registers, given as known names.
std::vector<ScriptProblem> CheckScripts(const std::string& folder, const AnimatorCommands& commands,
                                        const std::set<std::string>& knownNames = {});

// The names of a list file: one a line, blanks around them ignored, empty
// lines and lines beginning with "#" skipped. False when it cannot be read.
bool ReadNameList(const std::string& path, std::set<std::string>* names);
