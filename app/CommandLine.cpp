#include "app/CommandLine.h"

#include "app/ZanduAppBase.h"

#include <cstdint>
#include <fstream>
#include <utility>

namespace {

// Writes where nothing can be written, so the fault lies in the program's own
// code. The address is read at run time: nothing may prove the write invalid
// beforehand and turn it into something else.
__attribute__((noinline)) void RaiseAccessViolation()
{
    volatile uintptr_t invalidAddress = 16;
    *reinterpret_cast<volatile int*>(invalidAddress) = 0;
}

bool IsPreviewName(std::string_view name)
{
    return name.size() == 2 && name[0] == '/' && (name[1] == 'p' || name[1] == 'P');
}

// The name ends at the first "=" or ":"; in the saver "/p" also ends at the
// blank after it.
CommandLineParam ReadParam(std::string_view argument, bool inScreenSaverMode)
{
    size_t nameEnd = argument.find_first_of("=:");
    if (inScreenSaverMode && argument.size() > 2 && argument[2] == ' ' && IsPreviewName(argument.substr(0, 2)))
        nameEnd = 2;
    if (nameEnd == std::string_view::npos)
        return {std::string(argument), {}};
    return {std::string(argument.substr(0, nameEnd)), std::string(argument.substr(nameEnd + 1))};
}

} // namespace

void SplitCommandLineArgs(const std::vector<std::string>& arguments, const std::function<bool()>& inScreenSaverMode,
                          const std::function<void(const CommandLineParam&)>& handle)
{
    for (size_t index = 0; index < arguments.size(); ++index) {
        const bool screenSaver = inScreenSaverMode();
        CommandLineParam param = ReadParam(arguments[index], screenSaver);
        if (param.mName.empty())
            continue;
        if (screenSaver && IsPreviewName(arguments[index]) && index + 1 < arguments.size())
            param.mValue = arguments[++index];
        handle(param);
    }
}

std::vector<std::string> SplitArgumentText(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool quoted = false;
    bool inArgument = false;
    for (const char c : text) {
        if (c == ' ' && !quoted) {
            if (inArgument)
                arguments.push_back(std::exchange(argument, {}));
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == '"')
            quoted = !quoted;
        else
            argument += c;
    }
    if (inArgument)
        arguments.push_back(argument);
    return arguments;
}

std::vector<std::string> ReadProgramArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

// The arguments as the system handed them over, never joined into one text
// and split again: that would let a value's quotes and blanks make parameters
// of their own.
void ZanduAppBase::ParseCommandLine()
{
    std::vector<std::string> arguments = ReadProgramArguments();
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    ParseCommandLineArgs(arguments);
    mCommandLineParsed = true;
}

void ZanduAppBase::ParseCommandLineArgs(const std::vector<std::string>& arguments)
{
    SplitCommandLineArgs(
        arguments, [this] { return mScreenSaverMode; },
        [this](const CommandLineParam& param) { HandleCommandLineParam(param.mName, param.mValue); });
}

void ZanduAppBase::ParseCommandLineArgs(const std::string& text)
{
    ParseCommandLineArgs(SplitArgumentText(text));
}

void ZanduAppBase::HandleCommandLineParam(const std::string& name, const std::string& value)
{
    if (name == "-crash") {
        // Ends the process as any unhandled fault would.
        RaiseAccessViolation();
    } else if (name == "-screensaver") {
        mScreenSaverMode = true;
    } else if (mScreenSaverMode) {
        HandleScreenSaverParam(name, value);
    } else if (name == "-changedir") {
        mProgramFolder = value;
        mProgramFolderGivenAsText = true;
    } else {
        ShowFatalError("Invalid command line parameter: " + name);
        DoExit(0);
    }
}
