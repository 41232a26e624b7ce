// scriptcheck [--known FILE] FOLDER: checks the scripts of a data folder
// (the one holding "properties/animations.xml") and prints one line per
// problem as "FILE:LINE: message". FILE lists the object names that game
// code registers for the scripts, one a line. Exits 1 when there is any
// problem, 0 when clean, 2 when called wrongly.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "animation/AnimatorCommands.h"
#include "game/GameScriptCommands.h"
#include "tools/ScriptChecker.h"

int main(int argc, char** argv)
{
    std::set<std::string> known;
    int next = 1;
    if (argc == 4 && std::strcmp(argv[1], "--known") == 0) {
        if (!ReadNameList(argv[2], &known)) {
            std::fprintf(stderr, "scriptcheck: cannot read %s\n", argv[2]);
            return 2;
        }
        next = 3;
    }
    if (argc != next + 1) {
        std::fprintf(stderr, "usage: scriptcheck [--known FILE] FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[next];
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / "properties" / "animations.xml", error)) {
        std::printf("%s: no properties/animations.xml here\n", argv[next]);
        return 1;
    }
    const std::vector<ScriptProblem> problems = CheckScripts(folder.string(), GameScriptCommands(), known);
    for (const ScriptProblem& problem : problems)
        std::printf("%s\n", problem.ToText().c_str());
    return problems.empty() ? 0 : 1;
}
