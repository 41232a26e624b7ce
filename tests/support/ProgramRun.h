#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace testing_support {

struct ProgramRun {
    int exitCode = -1; // -1: ended by a signal
    std::string errors;
};

// Runs a program with no display, its home and user folders (runtime, data
// under "data", settings under "config") in the given folder, so it meets
// no other run of the program, not even through its single-instance lock.
// The environment adds "NAME=value" words.
ProgramRun RunProgramIn(const TempFolder& userFolders, const std::string& program, const std::string& environment,
                        const std::string& arguments);

} // namespace testing_support
