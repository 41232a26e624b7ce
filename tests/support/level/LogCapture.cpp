/*
 * Sends the game log into a temporary folder for as long as the capture lives. The constructor
 * points XDG_DESKTOP_DIR at a "desktop" folder inside that folder, creates it and opens the log
 * files, and the destructor closes them. Lines reads Plenova.log back from the desktop folder, and
 * LinesWith filters those lines.
 */
#include "tests/support/level/LogCapture.h"

#include <sstream>

#include "app/Log.h"

namespace testing_support {

// mDesktop is built from mFolder and is then handed to the environment variable, so these members
// depend on being set up in that order.
LogCapture::LogCapture()
    : mDesktop(mFolder.Path() / "desktop"), mDesktopVariable("XDG_DESKTOP_DIR", mDesktop.c_str())
{
    std::filesystem::create_directories(mDesktop);
    OpenLogFiles(true, "Plenova", mFolder.Slashed());
}

LogCapture::~LogCapture()
{
    CloseLogFiles();
}

std::vector<std::string> LogCapture::Lines() const
{
    // The whole file is read again on each call, so lines logged since an earlier call show up
    // too.
    std::istringstream text(TempFolder::ReadFile(mDesktop / "Plenova.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // A trailing carriage return is dropped so lines from CRLF files compare equal to plain
        // text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "[MM/DD/YY HH:MM:SS] " before a stamped line.
        if (line.starts_with("[") && line.size() > 19 && line[18] == ']')
            line = line.substr(20);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> LogCapture::LinesWith(const std::string& text) const
{
    std::vector<std::string> found;
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace testing_support
