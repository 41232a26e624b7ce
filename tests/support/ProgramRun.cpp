#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testing_support {

ProgramRun RunProgramIn(const TempFolder& userFolders, const std::string& program, const std::string& environment,
                        const std::string& arguments)
{
    const std::string folder = userFolders.Path().string();
    const std::string errors = folder + "/stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + folder + "' XDG_RUNTIME_DIR='" + folder +
                                "' XDG_DATA_HOME='" + folder + "/data' XDG_CONFIG_HOME='" + folder + "/config' " +
                                environment + " ASAN_OPTIONS=detect_leaks=0 '" + program + "' " + arguments +
                                " > /dev/null 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::ReadFile(errors)};
}

} // namespace testing_support
