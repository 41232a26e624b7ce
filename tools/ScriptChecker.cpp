/*
 * Checks animation scripts without running them. CheckScripts lets the engine's own reader load
 * the scripts from a folder and turns each fatal report of the reader into a problem. Checker then
 * makes two passes: Gather records every script name, every variable name and where each object
 * name is first created, and Check tests each command's arguments against its signature using
 * those records. Reader problems come first in the result, then the checker's, in script and
 * command order.
 */
#include "tools/ScriptChecker.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "animation/AnimationDefinition.h"
#include "animation/AnimationStats.h"
#include "animation/AnimationTable.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/EasingCurve.h"
#include "resources/FatalErrorReport.h"

namespace {

// This folder is put in front of a script's file name in every report.
const char kPropertiesFolder[] = "properties/";

struct ReadScript {
    AnimationDefinition mScript;
    bool mNamed;
};

// The script's commands in the order they run, each with its position in
// that walk.
template <typename Visit>
void WalkCommands(const std::vector<AnimationCommand>& commands, int& position, Visit&& visit)
{
    // The walk is depth first, each command before its children, with one counter across the whole
    // tree: A with children B and C, then D, gives positions 0, 1, 2, 3.
    for (const AnimationCommand& command : commands) {
        visit(command, position++);
        WalkCommands(command.mChildren, position, visit);
    }
}

std::string Trim(const std::string& text)
{
    // Only spaces are trimmed: "  a b " becomes "a b", and a string of spaces becomes empty.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t CountDigits(const std::string& text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - from;
}

// As the engine reads list numbers: an optional "-", then digits with an
// optional "." and digits after it, or "." and digits.
bool IsPlainNumber(const std::string& text)
{
    // Examples: "-3.5", "3." and ".5" pass; "-", ".", "+1" and "1e3" fail.
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = CountDigits(text, at);
    at += whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = CountDigits(text, at + 1);
        if (whole == 0 && fraction == 0)
            return false;
        at += 1 + fraction;
    } else if (whole == 0) {
        return false;
    }
    return at == text.size();
}

// The items of a comma-separated list, trimmed, empty ones left out.
std::vector<std::string> ListItems(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The <= lets a trailing comma end the loop on an empty item: "1, ,2," gives "1" and "2".
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        std::string item = Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty())
            items.push_back(std::move(item));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

// The checker holds references to the scripts, commands and known names, so they must outlive it.
class Checker {
public:
    Checker(const std::vector<ReadScript>& scripts, const AnimatorCommands& commands,
            const std::set<std::string>& knownNames)
        : mScripts(scripts), mCommands(commands), mKnownNames(knownNames)
    {
    }

    std::vector<ScriptProblem> Run()
    {
        // Every script is gathered before any is checked, so a name defined in a later script
        // still counts.
        for (std::size_t index = 0; index < mScripts.size(); ++index)
            Gather(index);
        for (std::size_t index = 0; index < mScripts.size(); ++index)
            Check(index);
        return std::move(mProblems);
    }

private:
    // Where a name is first made: the script (by its index) and the walk
    // position there.
    using Creations = std::map<std::string, std::map<std::size_t, int>>;

    // Commands and arguments without a signature are passed over here and reported by Check. A
    // variable argument names its variable by its value, or by its own name when the signature
    // accepts any argument name. try_emplace keeps the earliest creation of each name in each
    // script.
    void Gather(std::size_t index)
    {
        const AnimationDefinition& script = mScripts[index].mScript;
        mDefinedScripts.insert(script.mName);
        int position = 0;
        WalkCommands(script.mBody, position, [&](const AnimationCommand& command, int at) {
            const CommandSignature* signature = mCommands.FindSignature(command.mName);
            if (signature == nullptr)
                return;
            for (const auto& [argument, value] : command.mArguments) {
                const ArgumentSpec* spec = signature->Find(argument);
                if (spec == nullptr)
                    continue;
                if (spec->mKind == ArgumentKind::Variable)
                    mVariables.insert(spec->mName == kAnyArgument ? argument : value);
                else if (spec->mKind == ArgumentKind::NewObject)
                    mCreations[value].try_emplace(index, at);
            }
        });
    }

    void Check(std::size_t index)
    {
        const ReadScript& read = mScripts[index];
        if (!read.mNamed)
            Report(read.mScript, read.mScript.mLine, "animation without a name");
        int position = 0;
        WalkCommands(read.mScript.mBody, position, [&](const AnimationCommand& command, int at) {
            CheckCommand(index, command, at);
        });
    }

    void CheckCommand(std::size_t index, const AnimationCommand& command, int at)
    {
        const AnimationDefinition& script = mScripts[index].mScript;
        const CommandSignature* signature = mCommands.FindSignature(command.mName);
        if (signature == nullptr) {
            Report(script, command.mLine, "unknown command \"" + command.mName + "\"");
            return;
        }
        for (const auto& [argument, value] : command.mArguments) {
            const ArgumentSpec* spec = signature->Find(argument);
            if (spec == nullptr) {
                Report(script, command.mLine, "unknown argument \"" + argument + "\" of \"" + command.mName + "\"");
                continue;
            }
            // This suffix names the argument and its command, and is added to every message about
            // this argument.
            const std::string where = " (\"" + argument + "\" of \"" + command.mName + "\")";
            switch (spec->mKind) {
            case ArgumentKind::Script:
                // A script name may also come from a variable, whose value is known only at run
                // time.
                if (!mDefinedScripts.count(value) && !mVariables.count(value))
                    Report(script, command.mLine, "script \"" + value + "\" is never defined" + where);
                break;
            case ArgumentKind::Object:
            case ArgumentKind::Button:
                if (!IsCreatedBefore(value, index, at))
                    Report(script, command.mLine, "\"" + value + "\" is used before any command creates it" + where);
                break;
            case ArgumentKind::NumberList:
                CheckNumbers(script, command, value, where);
                break;
            case ArgumentKind::Curve:
                // The engine runs a name it does not know as linear.
                if (!IsEasingCurveName(value) && !mVariables.count(value))
                    Report(script, command.mLine, "unknown easing curve \"" + value + "\"" + where);
                break;
            case ArgumentKind::Properties:
                CheckProperties(script, command, value, where);
                break;
            default:
                break;
            }
        }
    }

    // Made earlier in the same script, or anywhere in another one (which may
    // run first); "self", names held in variables and names that game code
    // registers are there at run time.
    bool IsCreatedBefore(const std::string& name, std::size_t index, int at) const
    {
        if (name == "self" || mVariables.count(name) || mKnownNames.count(name))
            return true;
        auto found = mCreations.find(name);
        if (found == mCreations.end())
            return false;
        // Example: a name created only at position 5 of script 2 passes for any use in script 0,
        // fails at position 3 of script 2 and passes at position 6; a use at the creating command
        // itself fails.
        for (const auto& [creator, position] : found->second) {
            if (creator != index || position < at)
                return true;
        }
        return false;
    }

    void CheckNumbers(const AnimationDefinition& script, const AnimationCommand& command, const std::string& list,
                      const std::string& where)
    {
        for (const std::string& item : ListItems(list)) {
            // An item held in a variable is accepted whatever value it will hold.
            if (!IsPlainNumber(item) && !mVariables.count(item))
                Report(script, command.mLine, "\"" + item + "\" is no plain number" + where);
        }
    }

    // The names are taken as written: a name that is no property is
    // skipped by the engine, with its value.
    void CheckProperties(const AnimationDefinition& script, const AnimationCommand& command, const std::string& list,
                         const std::string& where)
    {
        for (const std::string& item : ListItems(list)) {
            if (!DynamicWidget::IsPropertyName(item))
                Report(script, command.mLine, "unknown property \"" + item + "\"" + where);
        }
    }

    void Report(const AnimationDefinition& script, int line, const std::string& message)
    {
        mProblems.push_back({kPropertiesFolder + script.mFile, line, message});
    }

    const std::vector<ReadScript>& mScripts;
    const AnimatorCommands& mCommands;
    const std::set<std::string>& mKnownNames;
    std::set<std::string> mDefinedScripts;
    // Variable names from every script; a value equal to one of them passes the script, object,
    // number and curve checks.
    std::set<std::string> mVariables;
    Creations mCreations;
    std::vector<ScriptProblem> mProblems;
};

// The reader's own reports end in " on Line N in File 'F'" when it knows
// where the fault is.
ScriptProblem ReaderProblem(const std::string& message)
{
    const std::string lineMark = " on Line ";
    const std::string fileMark = " in File '";
    const auto line = message.rfind(lineMark);
    const auto file = message.rfind(fileMark);
    const auto digits = line == std::string::npos ? 0 : CountDigits(message, line + lineMark.size());
    if (line == std::string::npos || file != line + lineMark.size() + digits || digits == 0 || digits > 9 ||
        message.back() != '\'')
        return {std::string(kPropertiesFolder) + "animations.xml", 0, message};
    const std::size_t nameStart = file + fileMark.size();
    return {message.substr(nameStart, message.size() - 1 - nameStart),
            std::stoi(message.substr(line + lineMark.size(), digits)), message.substr(0, line)};
}

} // namespace

std::string ScriptProblem::ToText() const
{
    // The result reads as file:line: message.
    return mFile + ":" + std::to_string(mLine) + ": " + mMessage;
}

std::vector<ScriptProblem> CheckScripts(const std::string& folder, const AnimatorCommands& commands,
                                        const std::set<std::string>& knownNames)
{
    std::vector<ScriptProblem> readerProblems;
    // Every fatal report of the reader during loading becomes a problem; the handler is cleared
    // again once reading is done.
    SetFatalErrorHandler([&readerProblems](const std::string& message) {
        readerProblems.push_back(ReaderProblem(message));
    });
    std::vector<ReadScript> scripts;
    // The reader reads from the working folder, as the program does.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    // The working folder is switched for the reading only, and switched back before the checks
    // run.
    std::filesystem::current_path(folder);
    AnimationTable table;
    // Each script the reader produces is copied, together with whether it had a name.
    AnimationStats reader(table, false, {}, [&scripts](const AnimationDefinition& script, bool named) {
        scripts.push_back({script, named});
    });
    std::filesystem::current_path(startFolder);
    SetFatalErrorHandler({});

    std::vector<ScriptProblem> problems = std::move(readerProblems);
    for (ScriptProblem& problem : Checker(scripts, commands, knownNames).Run())
        problems.push_back(std::move(problem));
    return problems;
}

bool ReadNameList(const std::string& path, std::set<std::string>* names)
{
    std::ifstream file(path);
    // The function returns false only when the file cannot be opened; the set is added to, not
    // cleared.
    if (!file)
        return false;
    std::string line;
    const char* const blanks = " \t\r";
    // Blank lines, and lines whose first non-blank character is #, are skipped; every other line
    // adds its text without leading or trailing spaces, tabs or carriage returns.
    while (std::getline(file, line)) {
        const auto first = line.find_first_not_of(blanks);
        if (first == std::string::npos || line[first] == '#')
            continue;
        names->insert(line.substr(first, line.find_last_not_of(blanks) - first + 1));
    }
    return true;
}
