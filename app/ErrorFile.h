#pragma once

#include <mutex>
#include <string>

// A text file of error lines, "message HH:MM:SS ticks" each, readable by the
// user alone. The first line written by an object empties the file; later
// lines are appended. A file that cannot be written (a link among them) is
// skipped silently. Safe from any thread.
class ErrorFile {
public:
    explicit ErrorFile(std::string path);

    void Write(const std::string& message);

private:
    std::mutex mLock;
    std::string mPath;
    bool mStarted = false;
};

// Writes the line to "ScrError.txt" in the working folder: the screen saver
// has nobody to show a box to.
void LogError(const std::string& message);

// "ScrError.txt" in the working folder as a full program path, which names
// the same file after the program has moved to another folder.
std::string ErrorFilePathInWorkingFolder();
