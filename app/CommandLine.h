#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One parameter of the command line. Each argument the program is handed is
// one parameter, whatever it holds: its name runs to the first "=" or ":",
// and its value is every character after that one, kept as it is.
struct CommandLineParam {
    std::string mName;
    std::string mValue;

    bool operator==(const CommandLineParam&) const = default;
};

// Hands each argument to handle as one parameter, in order; an empty argument
// and one without a name (it starts with "=" or ":") are passed over.
// inScreenSaverMode is asked at every argument, since a handled parameter may
// turn the mode on; in that mode "/p" (any case) may also have its value
// after a blank or in the argument that follows it.
void SplitCommandLineArgs(const std::vector<std::string>& arguments, const std::function<bool()>& inScreenSaverMode,
                          const std::function<void(const CommandLineParam&)>& handle);

// Arguments written as one text, split as a shell splits them: blanks outside
// double quotes separate arguments, and the quotes are dropped.
std::vector<std::string> SplitArgumentText(std::string_view text);

// This process's arguments, the program first.
std::vector<std::string> ReadProgramArguments();
