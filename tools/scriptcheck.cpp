// scriptcheck FOLDER: checks the scripts of a data folder (the one holding
// "properties/animations.xml") and prints one line per problem as
// "FILE:LINE: message". Exits 1 when there is any problem, 0 when clean.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "animation/AnimatorCommands.h"
#include "tools/ScriptChecker.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scriptcheck FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / "properties" / "animations.xml", error)) {
        std::printf("%s: no properties/animations.xml here\n", argv[1]);
        return 1;
    }
    const std::vector<ScriptProblem> problems = CheckScripts(folder.string(), BuiltInCommands());
    for (const ScriptProblem& problem : problems)
        std::printf("%s\n", problem.ToText().c_str());
    return problems.empty() ? 0 : 1;
}
