#include "app/Log.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"

#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<bool> gLogEnabled{false};
// Guards the file name and serialises the appends.
std::mutex gLogLock;
std::string gLogFileName;

std::string FormatStamp(const platform::LocalDateTime& time)
{
    char stamp[96];
    std::snprintf(stamp, sizeof(stamp), "[%02d/%02d/%02d %02d:%02d:%02d] ",
                  time.month, time.day, time.year % 100, time.hour, time.minute, time.second);
    return stamp;
}

} // namespace

void OpenLogFiles(bool loggingEnabled, const std::string& title, const std::string& fallbackFolder)
{
    std::lock_guard lock(gLogLock);
    gLogEnabled = loggingEnabled;
    if (!loggingEnabled)
        return;
    // The log's name stays in the system's form, as the desktop's comes.
    std::string folder = platform::GetDesktopFolder(platform::NativePath(fallbackFolder));
    // A title that is not a plain file name would put the log elsewhere.
    std::string fileName = title + ".log";
    gLogFileName = (folder.empty() || !platform::IsPlainFileName(fileName)) ? std::string() : folder + fileName;
}

void LogMessage(const std::string& text, bool stamped)
{
    if (!gLogEnabled)
        return;
    std::string line = text + "\r\n";
    if (stamped)
        line = FormatStamp(platform::GetClock().LocalTime()) + line;

    std::lock_guard lock(gLogLock);
    if (gLogFileName.empty())
        return;
    std::FILE* file = std::fopen(gLogFileName.c_str(), "ab");
    if (!file)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void CloseLogFiles()
{
    gLogEnabled = false;
}

std::string FormatAddress(const void* address)
{
    char text[2 * sizeof(uintptr_t) + 1];
    std::snprintf(text, sizeof(text), "%" PRIXPTR, reinterpret_cast<uintptr_t>(address));
    return text;
}
