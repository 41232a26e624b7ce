#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace testing_support {

// Turns the game log on into a folder of its own for as long as it lives,
// so tests can read the lines the code logs.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line logged so far, the date-and-time stamp taken off.
    std::vector<std::string> Lines() const;
    // The lines that contain the text.
    std::vector<std::string> LinesWith(const std::string& text) const;

private:
    TempFolder mFolder;
    std::filesystem::path mDesktop;
    ScopedEnvironment mDesktopVariable;
};

} // namespace testing_support
