#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one-text command line the program reads its options from: blanks
// separate parameters, double quotes group (and are dropped), and a value
// follows "=" or ":", both of which are dropped wherever they stand.
struct CommandLineParam {
    std::string mName;
    std::string mValue;

    bool operator==(const CommandLineParam&) const = default;
};

// Splits the argument text and hands each named parameter to handle, in
// order. inScreenSaverMode is asked at every blank, since a handled
// parameter may turn the mode on; in that mode a blank after "/p" (any
// case) starts its value instead of ending it.
void SplitCommandLineArgs(std::string_view text, const std::function<bool()>& inScreenSaverMode,
                          const std::function<void(const CommandLineParam&)>& handle);

// The text after the program name (quoted or not) and the blank after it;
// empty when there is none.
std::string CommandLineArguments(std::string_view commandLine);

// Joins separate arguments into one command line; an argument that holds a
// blank is quoted so that it stays one parameter.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// This process's arguments, the program first.
std::vector<std::string> ReadProgramArguments();
