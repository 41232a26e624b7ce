#include "app/CommandLine.h"

#include "app/ZanduAppBase.h"

#include <cstdint>
#include <fstream>

namespace {

// Writes where nothing can be written, so the fault lies in the program's own
// code. The address is read at run time: nothing may prove the write invalid
// beforehand and turn it into something else.
__attribute__((noinline)) void RaiseAccessViolation()
{
    volatile uintptr_t invalidAddress = 16;
    *reinterpret_cast<volatile int*>(invalidAddress) = 0;
}

bool IsPreviewName(const std::string& name)
{
    return name.size() == 2 && name[0] == '/' && (name[1] == 'p' || name[1] == 'P');
}

// Collects one parameter at a time.
class ParamBuilder {
public:
    explicit ParamBuilder(const std::function<void(const CommandLineParam&)>& handle) : mHandle(handle) {}

    void StartValue() { mInValue = true; }
    void Append(char c) { (mInValue ? mParam.mValue : mParam.mName) += c; }
    const std::string& Name() const { return mParam.mName; }

    // A parameter without a name is not handled and keeps collecting, so
    // everything after a leading "=" lands in its value.
    void Finish()
    {
        if (mParam.mName.empty())
            return;
        mHandle(mParam);
        mParam = {};
        mInValue = false;
    }

private:
    const std::function<void(const CommandLineParam&)>& mHandle;
    CommandLineParam mParam;
    bool mInValue = false;
};

} // namespace

void SplitCommandLineArgs(std::string_view text, const std::function<bool()>& inScreenSaverMode,
                          const std::function<void(const CommandLineParam&)>& handle)
{
    ParamBuilder param(handle);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            if (!quoted)
                param.Finish();
        } else if (c == '=' || c == ':') {
            param.StartValue();
        } else if (c == ' ' && inScreenSaverMode() && IsPreviewName(param.Name())) {
            param.StartValue();
        } else if (c == ' ' && !quoted) {
            param.Finish();
        } else {
            param.Append(c);
        }
    }
    param.Finish();
}

std::string CommandLineArguments(std::string_view commandLine)
{
    size_t programEnd = 0;
    if (commandLine.starts_with('"')) {
        programEnd = commandLine.find('"', 1);
        if (programEnd == std::string_view::npos)
            return {};
    }
    const size_t blank = commandLine.find(' ', programEnd);
    return blank == std::string_view::npos ? std::string() : std::string(commandLine.substr(blank + 1));
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        const bool hasBlank = argument.find(' ') != std::string::npos;
        line += hasBlank ? '"' + argument + '"' : argument;
    }
    return line;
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

void ZanduAppBase::ParseCommandLine()
{
    ParseCommandLineArgs(CommandLineArguments(JoinCommandLine(ReadProgramArguments())));
    mCommandLineParsed = true;
}

void ZanduAppBase::ParseCommandLineArgs(const std::string& text)
{
    SplitCommandLineArgs(
        text, [this] { return mScreenSaverMode; },
        [this](const CommandLineParam& param) { HandleCommandLineParam(param.mName, param.mValue); });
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
    } else {
        ShowFatalError("Invalid command line parameter: " + name);
        DoExit(0);
    }
}
