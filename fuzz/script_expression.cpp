// Runs each input as a script of value commands on one interpreter. Each
// line is a command: its name, then blank-separated name=value arguments;
// "if" and "unless" become guards. The script runs three times so results
// feed later commands.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tests/animation/TestAnimator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<AnimationCommand> body;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name))
            continue;
        std::map<std::string, std::string> arguments;
        for (std::string word; words >> word;) {
            const auto equals = word.find('=');
            arguments[word.substr(0, equals)] = equals == std::string::npos ? "" : word.substr(equals + 1);
        }
        body.push_back(Command(name, std::move(arguments)));
    }
    TestAnimator animator;
    const ScriptRef script = Script("fuzz", std::move(body));
    for (int run = 0; run < 3; ++run)
        animator.StartScript(script);
    return 0;
}
