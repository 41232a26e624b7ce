/*
 * Writes timestamped error lines to a file kept private to the user, under a lock. The first
 * successful write of an ErrorFile object replaces the file's contents and later writes append.
 * LogError keeps a single ErrorFile for "ScrError.txt".
 */
#include "app/ErrorFile.h"

#include "app/StringUtils.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/NeverDestroyed.h"

#include <ctime>
#include <filesystem>

ErrorFile::ErrorFile(std::string path)
    : mPath(std::move(path))
{
}

void ErrorFile::Write(const std::string& message)
{
    std::lock_guard lock(mLock);
    const std::time_t now = std::time(nullptr);
    // The time stays "00:00:00" when the local time cannot be obtained.
    char timeOfDay[16] = "00:00:00";
    if (const std::tm* local = std::localtime(&now))
        std::strftime(timeOfDay, sizeof(timeOfDay), "%H:%M:%S", local);
    const std::string line = StrFormat("%s %s %u\n", message.c_str(), timeOfDay, platform::GetClock().TickCount());
    // The folder may be anyone's: the file is the user's alone, never reached through a link.
    if (platform::WritePrivateFile(mPath, line, mStarted))
        mStarted = true;
}

void LogError(const std::string& message)
{
    static platform::NeverDestroyed<ErrorFile> file("ScrError.txt");
    file->Write(message);
}

std::string ErrorFilePathInWorkingFolder()
{
    std::error_code error;
    // When the working folder cannot be read, the error_code overload gives an empty path, leaving
    // just "ScrError.txt".
    return platform::PathFromNative((std::filesystem::current_path(error) / "ScrError.txt").string());
}
